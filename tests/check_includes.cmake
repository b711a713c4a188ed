# Fails when a game folder includes the engine, the autoplayer or a library the engine owns, or includes by a path
# with ".." in it (a relative path reaches past the game's include root: "../engine/world.h" from core/ finds the
# engine's header next to the including file). Run over the source tree: cmake -DROOT=<tree> -P check_includes.cmake
set(bad "")
foreach(dir core creatures trade fishing farming escape story menus presentation scenes)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX
      "^[ \t]*#[ \t]*include[ \t]*[<\"]((engine/|autoplay/|SDL|box2d|Recast|Detour|AL/|GLES|nlohmann)|[^\">]*\\.\\.)")
    if(lines)
      list(APPEND bad "${f}: ${lines}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Game code must include platform/ headers only, by paths without \"..\":\n${bad}")
endif()
