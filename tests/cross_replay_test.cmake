# A recording made on this machine's processor replays on another (aarch64, the phones', under qemu) to the same
# state, byte for byte: each example script of examples/ is played by HOST (a build of the game for the machine
# that runs the test) with the scene, seed and run-clock seconds of its header's command line and recorded
# (--record), the recording is replayed by EXE (the other build, started through its emulator) with the same
# scene, seed and seconds, and the two state dumps (--dump-state) are compared.
#
#   cmake -DHOST=<lanternwood> -DEXE=<lanternwood, other processor> -DEXAMPLES=<examples folder>
#         -DWORK=<scratch folder> -P cross_replay_test.cmake
#
# Three scripts walk the night creatures over the navigation mesh long enough for the crowd of Detour (Debian's
# build of it, whose aarch64 code fuses multiply-adds and the x86-64 code does not) to put a creature a float's
# last bit apart on the two processors; from there the paths can part. Those three must agree up to a little
# before that frame (the seconds below); at the end their differences are shown, not failed. Prints
# "cross-replay: N of M example scripts end in identical dumps".
cmake_minimum_required(VERSION 3.20)
foreach(var HOST EXE EXAMPLES WORK)
  if(NOT ${var})
    message(FATAL_ERROR "cross_replay_test.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Script and run-clock seconds to which its dumps agree. The first dump that differs is of the frame named: each
# time the ShadowMonster's x, one float's last bit apart as the crowd moves it on the shadow's first hunt.
set(apart_scripts out-when-the-candles-die.txt shadow-in-the-cabin.txt tutorial.txt)
set(apart_agree 128.35 89.75 132.35) # frames 7703, 5388 and 7943

# One run with a fresh settings file, dumped to ${stem}.json; sets status_out.
function(play exe stem scene seed seconds script)
  execute_process(COMMAND ${exe} --headless --scene ${scene} --seed ${seed} --seconds ${seconds} --settings ${stem}.settings
                          --script ${script} --dump-state ${stem}.json ${ARGN}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${script}: ${status}\n${err}")
  endif()
  set(status_out ${status} PARENT_SCOPE)
endfunction()

# Records on the host and replays on the other processor; sets same_out (TRUE when the dumps and the exit
# statuses agree) and where_out (the start of what diff says).
function(compare stem scene seed seconds script)
  play(${HOST} ${stem}-host ${scene} ${seed} ${seconds} ${script} --record ${stem}.rec)
  set(host_status ${status_out})
  play(${EXE} ${stem}-other ${scene} ${seed} ${seconds} ${stem}.rec)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${stem}-host.json ${stem}-other.json RESULT_VARIABLE differ)
  set(where "")
  if(differ)
    execute_process(COMMAND diff ${stem}-host.json ${stem}-other.json OUTPUT_VARIABLE where)
  elseif(NOT host_status EQUAL status_out)
    set(where "exit status ${host_status} here, ${status_out} there")
  endif()
  if(where STREQUAL "")
    set(same_out TRUE PARENT_SCOPE)
  else()
    set(same_out FALSE PARENT_SCOPE)
  endif()
  set(where_out "${where}" PARENT_SCOPE)
endfunction()

file(GLOB scripts RELATIVE ${EXAMPLES} ${EXAMPLES}/*.txt)
list(SORT scripts)
list(LENGTH scripts count)
set(identical 0)
set(failed "")
set(report "")
foreach(script ${scripts})
  file(STRINGS ${EXAMPLES}/${script} command REGEX "^#   lanternwood .*--script examples/${script}")
  list(GET command 0 command)
  foreach(option scene seed seconds)
    if(NOT command MATCHES "--${option} ([0-9]+)")
      message(FATAL_ERROR "${script}: its header's command line has no --${option}")
    endif()
    set(${option} ${CMAKE_MATCH_1})
  endforeach()
  compare(${WORK}/${script} ${scene} ${seed} ${seconds} ${EXAMPLES}/${script})
  string(SUBSTRING "${where_out}" 0 300 shown)
  string(REPLACE "\n" "\n    " shown "${shown}")
  list(FIND apart_scripts ${script} apart)
  if(same_out)
    math(EXPR identical "${identical} + 1")
  elseif(apart EQUAL -1)
    string(APPEND failed "\n  ${script} differs at ${seconds} s:\n    ${shown}")
  else()
    string(APPEND report "\n  ${script} differs at ${seconds} s, as Detour's crowd makes it:\n    ${shown}")
  endif()
  if(apart GREATER -1)
    list(GET apart_agree ${apart} agree)
    compare(${WORK}/${script}-to-${agree} ${scene} ${seed} ${agree} ${EXAMPLES}/${script})
    string(SUBSTRING "${where_out}" 0 300 shown)
    string(REPLACE "\n" "\n    " shown "${shown}")
    if(NOT same_out)
      string(APPEND failed "\n  ${script} differs already at ${agree} s:\n    ${shown}")
    endif()
  endif()
endforeach()

message(STATUS "cross-replay: ${identical} of ${count} example scripts end in identical dumps${report}")
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "cross-replay: the dumps differ where they should not:${failed}")
endif()
