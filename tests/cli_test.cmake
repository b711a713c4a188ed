# End to end through the executable: a headless run writes valid JSON; a script and its recording replay to
# the same state; a click on the main menu's play button starts the game; bad flags and scripts exit with
# status 2 and one message, and a script line that cannot be played stops the run there.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expect_status)
  execute_process(COMMAND ${EXE} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL ${expect_status})
    message(FATAL_ERROR "lanternwood ${ARGN}: status ${status}, wanted ${expect_status}\n${out}\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

# The last run's standard error was exactly one line matching the pattern.
function(expect_one_line pattern)
  string(REGEX MATCHALL "\n" newlines "${last_err}")
  list(LENGTH newlines lines)
  if(NOT last_err MATCHES "${pattern}" OR NOT lines EQUAL 1)
    message(FATAL_ERROR "wanted one line matching ${pattern}, got:\n${last_err}")
  endif()
endfunction()

run(0 --headless --scene 1 --seconds 5 --settings ${WORK}/s.json --dump-state ${WORK}/out.json)
file(READ ${WORK}/out.json dump)
string(JSON scene_index GET "${dump}" scene index)
string(JSON run_time GET "${dump}" time)
string(JSON object_count LENGTH "${dump}" objects)
if(NOT scene_index EQUAL 1 OR NOT run_time EQUAL 5 OR object_count LESS 1)
  message(FATAL_ERROR "unexpected dump: scene ${scene_index}, time ${run_time}, ${object_count} objects")
endif()

# A call brings the night on; Start pauses and the resume button's click goes on; a slow walk at the end replays only if the recording
# keeps the axis's value to the full precision of a float.
# Interact held through the opening first: play (and so the pause) is on from about 19.9 s.
file(WRITE ${WORK}/walk.txt "# through the opening, walk right, then up\n0.1 hold Interact\n20 release Interact\n20.2 axis Horizontal 1\n20.5 call lightCycle.goNight\n21 axis Horizontal 0\n21 axis Vertical 1\n21.5 key F\n21.6 hold Start\n21.65 release Start\n21.8 click ResumeButton\n22 hold Interact\n22.2 axis Horizontal 0.123456789\n22.5 release Interact\n")
run(0 --headless --scene 1 --seed 7 --seconds 23 --settings ${WORK}/walk.json --script ${WORK}/walk.txt
    --record ${WORK}/rec.txt --dump-state ${WORK}/a.json)
run(0 --headless --scene 1 --seed 7 --seconds 23 --settings ${WORK}/replay.json --script ${WORK}/rec.txt
    --dump-state ${WORK}/b.json)
file(READ ${WORK}/a.json a)
file(READ ${WORK}/b.json b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the recording did not replay to the same state")
endif()
file(READ ${WORK}/rec.txt recording)
if(NOT recording MATCHES "\n[0-9.]+ click ResumeButton\n" OR NOT recording MATCHES "axis Horizontal 0.12345679\n"
   OR NOT recording MATCHES "\n[0-9.]+ call lightCycle.goNight\n")
  message(FATAL_ERROR "the recording lost the call, the click or the axis's precision:\n${recording}")
endif()

# The main menu's play button, clicked by a script, fades out and loads the game scene.
file(WRITE ${WORK}/play.txt "# press play on the main menu\n1 click PlayButton\n")
run(0 --headless --scene 0 --seconds 5 --settings ${WORK}/s.json --script ${WORK}/play.txt --dump-state ${WORK}/play.json)
file(READ ${WORK}/play.json dump)
string(JSON scene_index GET "${dump}" scene index)
if(NOT scene_index EQUAL 1)
  message(FATAL_ERROR "play did not start the game: scene ${scene_index}")
endif()

# A line that cannot be played stops the run at its time, with one message; the state is still written.
set(bad_lines
  "teleport Nowhere|no object named Nowhere"
  "click Nowhere|no object named Nowhere"
  "set moneyCount.count abc|not a whole number: \"abc\""
  "set lightCycle.isNight maybe|not true or false: \"maybe\""
  "set noSuchType.count 5|no component of type noSuchType"
  "set VirtualCamera.follow Nothing|follow is shown only: setting it changes nothing"
  "call lightCycle.goDawn|lightCycle has no operation goDawn"
  "call noSuchType.goNight|no component of type noSuchType")
foreach(row IN LISTS bad_lines)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 line)
  list(GET row 1 why)
  file(WRITE ${WORK}/stop.txt "0.5 hold Run\n1 ${line}\n")
  run(2 --headless --scene 1 --seconds 5 --settings ${WORK}/s.json --script ${WORK}/stop.txt
      --dump-state ${WORK}/stop.json)
  expect_one_line("^lanternwood: [^\n]*stop.txt:2: ${why}\n$")
  file(READ ${WORK}/stop.json dump)
  string(JSON run_time GET "${dump}" time)
  if(NOT run_time EQUAL 1)
    message(FATAL_ERROR "${line}: the run went on to ${run_time} s")
  endif()
endforeach()

# A click on a button that is not on show does nothing, and says so in one line even without --log.
file(WRITE ${WORK}/hidden.txt "1 click ResumeButton\n")
run(0 --headless --scene 1 --seconds 2 --settings ${WORK}/s.json --script ${WORK}/hidden.txt)
expect_one_line("^lanternwood: [^\n]*hidden.txt:1: ResumeButton is hidden or not interactable; the click does nothing\n$")

run(2 --headless --speed 3)
if(NOT last_err MATCHES "unknown option --speed")
  message(FATAL_ERROR "bad flag message: ${last_err}")
endif()
run(2 --headless --seconds)
file(WRITE ${WORK}/bad.txt "1 hold Interact\n2 jump\n")
run(2 --headless --script ${WORK}/bad.txt)
if(NOT last_err MATCHES "bad.txt:2: unknown action")
  message(FATAL_ERROR "bad script message: ${last_err}")
endif()
run(2 --headless --script ${WORK}/missing.txt)
# Numbers a float cannot hold are bad lines, not a crash.
file(WRITE ${WORK}/huge.txt "1 scroll 1e39\n")
run(2 --headless --script ${WORK}/huge.txt)
expect_one_line("huge.txt:1: scroll needs a number of steps a float can hold, got \"1e39\"")
# A pipe would wait for a writer for ever: only a regular file is a script.
execute_process(COMMAND mkfifo ${WORK}/pipe.txt)
run(2 --headless --script ${WORK}/pipe.txt)
expect_one_line("pipe.txt: not a regular file")
# What only a window makes is refused without one.
run(2 --headless --screenshot ${WORK}/shot.png)
expect_one_line("--screenshot needs the window: it cannot go with --headless")
run(2 --bench --headless)
expect_one_line("--bench measures the window's frames: it cannot go with --headless")
# The autoplayer plays the run itself: no script beside it; a run clock that runs out first is status 3.
file(WRITE ${WORK}/autoplay_script.txt "1 hold Interact\n")
run(2 --headless --autoplay --script ${WORK}/autoplay_script.txt)
expect_one_line("--autoplay plays the run itself: it cannot go with --script")
execute_process(COMMAND ${EXE} --headless --autoplay --seconds 3 --settings ${WORK}/autoplay.json
                RESULT_VARIABLE status OUTPUT_VARIABLE out TIMEOUT 60)
if(NOT status EQUAL 3 OR NOT out MATCHES "^autoplay: out of time at 3.0 s")
  message(FATAL_ERROR "autoplay out of time: status ${status}, stdout:\n${out}")
endif()
