# Plants one include at a time in a game folder of a scratch tree and checks that it is caught: the include check
# fails on each bad one, and the engine's and the autoplayer's headers cannot even be compiled with the game's
# include path. A good include passes both, so that a failure means what it says.
#   cmake -DCHECK=<check_includes.cmake> -DSRC=<source tree> -DWORK=<scratch folder> -DCXX=<compiler>
#         -DINCLUDES=<the game's include folders, separated by |> -P planted_include_test.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${includes})
  list(APPEND flags -I${dir})
endforeach()
file(REMOVE_RECURSE ${WORK})
set(failures "")
set(n 0)

# compiles: YES, NO, or ANY where the compiler's answer proves nothing (a library installed on the system): then
# it is not asked.
function(plant line good compiles)
  math(EXPR i "${n} + 1")
  set(n ${i} PARENT_SCOPE)
  set(root ${WORK}/${i})
  file(WRITE ${root}/core/planted.cpp "${line}\nint planted = 0;\n")
  # The engine's folder beside the game's, as in the source tree: a relative path can reach it.
  file(CREATE_LINK ${SRC}/engine ${root}/engine SYMBOLIC)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK} RESULT_VARIABLE check OUTPUT_QUIET ERROR_QUIET)
  if(NOT compiles STREQUAL "ANY")
    execute_process(COMMAND ${CXX} ${flags} ${root}/core/planted.cpp RESULT_VARIABLE compile OUTPUT_QUIET ERROR_QUIET)
  endif()
  set(why "")
  if(good AND NOT check EQUAL 0)
    string(APPEND why " the check refused it;")
  elseif(NOT good AND check EQUAL 0)
    string(APPEND why " the check let it pass;")
  endif()
  if(compiles STREQUAL "YES" AND NOT compile EQUAL 0)
    string(APPEND why " it did not compile;")
  elseif(compiles STREQUAL "NO" AND compile EQUAL 0)
    string(APPEND why " it compiled with the game's include path;")
  endif()
  if(why)
    set(failures "${failures}\n  ${line}:${why}" PARENT_SCOPE)
  endif()
endfunction()

plant("#include \"platform/object.h\"" TRUE YES)
plant("#include \"core/lantern.h\"" TRUE YES)
plant("#include \"engine/world.h\"" FALSE NO)
plant("#include <engine/world.h>" FALSE NO)
plant("  #  include \"engine/engine.h\"" FALSE NO)
plant("#include \"autoplay/bot.h\"" FALSE NO)
# These reach the engine all the same: only the check stops them.
plant("#include \"../engine/world.h\"" FALSE YES)
plant("#include \"core/../engine/world.h\"" FALSE YES)
plant("#include \"platform/../engine/world.h\"" FALSE YES)
plant("#include <SDL2/SDL.h>" FALSE ANY)
plant("#include <box2d/box2d.h>" FALSE ANY)
plant("#include <nlohmann/json.hpp>" FALSE ANY)

if(failures)
  message(FATAL_ERROR "Planted includes not caught as they should be:${failures}")
endif()
