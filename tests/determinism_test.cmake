# The same seed and the same input give the same run, byte for byte: an example script of examples/ played
# headless twice with one seed (from the scene and to the time of its header's command line), and the recording (--record) of the first run replayed with that seed, end in
# three identical state dumps (--dump-state) and the same exit status. A recording of the autoplayer's run
# replays to the same dump too.
#
#   cmake -P tests/determinism_test.cmake                 one trial (a ctest, determinism.same_seed_same_run)
#   cmake -DTRIALS=100 -P tests/determinism_test.cmake    the long form: 100 trials, the example scripts in
#                                                         turn with a seed each, cut at different run-clock times
# Each trial prints nothing when it holds; the end prints "determinism: N of N trials identical" (status 0), or
# names the trials whose dumps differ and the first differing line (status 1). EXE (default
# build/app/lanternwood), EXAMPLES (default examples/) and WORK (a scratch folder, default build/determinism)
# may be given with -D.
cmake_minimum_required(VERSION 3.20)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT EXE)
  set(EXE ${root}/build/app/lanternwood)
endif()
if(NOT EXAMPLES)
  set(EXAMPLES ${root}/examples)
endif()
if(NOT WORK)
  set(WORK ${root}/build/determinism)
endif()
if(NOT TRIALS)
  set(TRIALS 1)
endif()
if(NOT EXISTS ${EXE})
  message(FATAL_ERROR "no game at ${EXE}: build it first")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The example scripts, each with the scene and run-clock seconds of its header's command line. The first is
# the one trial of the short form: it crosses the ghoul's first visit, which the seed times, and the shadow's
# three hunts.
file(GLOB all_scripts RELATIVE ${EXAMPLES} ${EXAMPLES}/*.txt)
list(SORT all_scripts)
list(REMOVE_ITEM all_scripts out-when-the-candles-die.txt)
set(scripts "")
set(scenes "")
set(lengths "")
foreach(script out-when-the-candles-die.txt ${all_scripts})
  file(STRINGS ${EXAMPLES}/${script} command REGEX "^#   lanternwood .*--script examples/${script}")
  list(GET command 0 command)
  if(NOT command MATCHES "--scene ([0-9]+)")
    message(FATAL_ERROR "${script}: its header has no command line with --scene")
  endif()
  set(scene ${CMAKE_MATCH_1})
  if(NOT command MATCHES "--seconds ([0-9]+)")
    message(FATAL_ERROR "${script}: its header has no command line with --seconds")
  endif()
  list(APPEND scripts ${script})
  list(APPEND scenes ${scene})
  list(APPEND lengths ${CMAKE_MATCH_1})
endforeach()
list(LENGTH scripts script_count)

# One headless run with a settings file of its own (every run starts from no settings), dumped to
# ${base}-<tag>.json; sets status_<tag>.
function(run tag seed seconds script)
  set(out ${base}-${tag})
  execute_process(COMMAND ${EXE} --headless --scene ${scene} --seed ${seed} --seconds ${seconds} --settings ${out}.settings
                          --script ${script} --dump-state ${out}.json ${ARGN}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status MATCHES "^[02]$") # 2: a script line that cannot be played with this seed; still dumped
    message(FATAL_ERROR "${script} with seed ${seed}: status ${status}\n${err}")
  endif()
  set(status_${tag} ${status} PARENT_SCOPE)
endfunction()

# Where two dumps differ, for the message: the start of what diff says.
function(first_difference a b out)
  execute_process(COMMAND diff ${a} ${b} OUTPUT_VARIABLE text)
  string(SUBSTRING "${text}" 0 400 text)
  string(REPLACE "\n" "\n    " text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(identical 0)
set(failed "")
math(EXPR last_trial "${TRIALS} - 1")
foreach(trial RANGE 0 ${last_trial})
  math(EXPR which "${trial} % ${script_count}")
  list(GET scripts ${which} script)
  list(GET lengths ${which} length)
  list(GET scenes ${which} scene)
  # Seeds far apart, and from the second round of scripts on the run is cut short at 7/8, 6/8 or 5/8 of it.
  math(EXPR seed "1 + ${trial} * 7919")
  math(EXPR cut "(${trial} / ${script_count}) % 4")
  math(EXPR seconds "${length} - ${cut} * ${length} / 8")
  set(base ${WORK}/trial${trial})
  run(a ${seed} ${seconds} ${EXAMPLES}/${script} --record ${base}-a.rec)
  run(b ${seed} ${seconds} ${EXAMPLES}/${script})
  run(replay ${seed} ${seconds} ${base}-a.rec)

  set(why "")
  foreach(other b replay)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${base}-a.json ${base}-${other}.json
                    RESULT_VARIABLE differ)
    if(differ)
      first_difference(${base}-a.json ${base}-${other}.json where)
      string(APPEND why "\n  the ${other} run's dump differs:\n    ${where}")
    elseif(NOT status_a EQUAL status_${other})
      string(APPEND why "\n  the ${other} run ended with status ${status_${other}}, not ${status_a}")
    endif()
  endforeach()
  if(why STREQUAL "")
    math(EXPR identical "${identical} + 1")
    file(REMOVE ${base}-a.json ${base}-b.json ${base}-replay.json) # a megabyte each
  else()
    string(APPEND failed "\ntrial ${trial}: ${script}, seed ${seed}, ${seconds} s:${why}")
  endif()
endforeach()

# The autoplayer's run from the main menu to its end, recorded, and the recording replayed with that seed to the
# run clock where the bot stopped: the buttons it pressed on the menus and the panels are in the recording as
# their click lines, so the replay buys what the bot bought and ends in the same dump.
set(base ${WORK}/autoplay)
execute_process(COMMAND ${EXE} --headless --autoplay --seed 1 --seconds 900 --settings ${base}-a.settings
                        --record ${base}.rec --dump-state ${base}-a.json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status MATCHES "^[013]$") # escaped, killed or out of time
  message(FATAL_ERROR "autoplay with seed 1: status ${status}\n${out}${err}")
endif()
file(READ ${base}-a.json dump)
string(JSON ended GET "${dump}" time)
execute_process(COMMAND ${EXE} --headless --seed 1 --seconds ${ended} --settings ${base}-replay.settings
                        --script ${base}.rec --dump-state ${base}-replay.json
                RESULT_VARIABLE status ERROR_VARIABLE err)
file(READ ${base}.rec recording)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${base}-a.json ${base}-replay.json RESULT_VARIABLE differ)
if(NOT status EQUAL 0)
  string(APPEND failed "\nautoplay, seed 1: the replay of its recording ended with status ${status}\n${err}")
elseif(differ)
  first_difference(${base}-a.json ${base}-replay.json where)
  string(APPEND failed "\nautoplay, seed 1: the replay of its recording ends in another dump:\n    ${where}")
elseif(NOT recording MATCHES "\n[0-9.]+ click [^\n]+\n")
  string(APPEND failed "\nautoplay, seed 1: the recording has no click line")
else()
  file(REMOVE ${base}-a.json ${base}-replay.json)
endif()

if(NOT failed STREQUAL "")
  message(FATAL_ERROR "determinism: ${identical} of ${TRIALS} trials identical${failed}")
endif()
message(STATUS "determinism: ${identical} of ${TRIALS} trials identical, and an autoplay recording replayed")
