# The game's button and axis names are checked as it is built: each line below is compiled alone against the
# game's include path; the names of the lists compile, a misspelled one stops the build at the name check (and
# not for some other reason, so a failure means what it says).
#   cmake -DWORK=<scratch folder> -DCXX=<compiler> -DINCLUDES=<the game's include folders, separated by |>
#         -P button_names_test.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${includes})
  list(APPEND flags -I${dir})
endforeach()
file(REMOVE_RECURSE ${WORK})
set(failures "")
set(n 0)

function(try line compiles)
  math(EXPR i "${n} + 1")
  set(n ${i} PARENT_SCOPE)
  file(WRITE ${WORK}/${i}.cpp "#include \"platform/input.h\"\nauto tried() { return ${line}; }\n")
  execute_process(COMMAND ${CXX} ${flags} ${WORK}/${i}.cpp RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(compiles AND NOT status EQUAL 0)
    set(failures "${failures}\n  ${line}: it did not compile:\n${err}" PARENT_SCOPE)
  elseif(NOT compiles AND status EQUAL 0)
    set(failures "${failures}\n  ${line}: it compiled" PARENT_SCOPE)
  elseif(NOT compiles AND NOT err MATCHES "unknownButtonOrAxisName")
    set(failures "${failures}\n  ${line}: it failed, but not at the name check:\n${err}" PARENT_SCOPE)
  endif()
endfunction()

try([[lw::input::button("Interact")]] TRUE)
try([[lw::input::buttonPressed("Start")]] TRUE)
try([[lw::input::axis("JoystickZoom")]] TRUE)
try([[lw::input::button("Intreact")]] FALSE)
try([[lw::input::buttonReleased("interact")]] FALSE)
try([[lw::input::axis("Horizontal ")]] FALSE)
try([[lw::input::button("Horizontal")]] FALSE)
if(failures)
  message(FATAL_ERROR "The name check does not hold:${failures}")
endif()
message(STATUS "${n} names tried")
