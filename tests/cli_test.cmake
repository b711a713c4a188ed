# End to end through the executable: a headless run writes valid JSON; a script and its recording replay to
# the same state; bad flags and scripts exit with status 2 and one message.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expect_status)
  execute_process(COMMAND ${EXE} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL ${expect_status})
    message(FATAL_ERROR "lanternwood ${ARGN}: status ${status}, wanted ${expect_status}\n${out}\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

run(0 --headless --scene 1 --seconds 5 --settings ${WORK}/s.json --dump-state ${WORK}/out.json)
file(READ ${WORK}/out.json dump)
string(JSON scene_index GET "${dump}" scene index)
string(JSON run_time GET "${dump}" time)
string(JSON object_count LENGTH "${dump}" objects)
if(NOT scene_index EQUAL 1 OR NOT run_time EQUAL 5 OR object_count LESS 1)
  message(FATAL_ERROR "unexpected dump: scene ${scene_index}, time ${run_time}, ${object_count} objects")
endif()

file(WRITE ${WORK}/walk.txt "# walk right, then up\n0.2 axis Horizontal 1\n1 axis Horizontal 0\n1 axis Vertical 1\n1.5 key Escape\n2 hold Interact\n2.5 release Interact\n")
run(0 --headless --scene 1 --seed 7 --seconds 3 --settings ${WORK}/s.json --script ${WORK}/walk.txt
    --record ${WORK}/rec.txt --dump-state ${WORK}/a.json)
run(0 --headless --scene 1 --seed 7 --seconds 3 --settings ${WORK}/s.json --script ${WORK}/rec.txt
    --dump-state ${WORK}/b.json)
file(READ ${WORK}/a.json a)
file(READ ${WORK}/b.json b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the recording did not replay to the same state")
endif()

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
