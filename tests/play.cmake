# Plays a script of the folder SCRIPTS headless through the executable EXE, from the game scene (or the scene
# given after the name) with seed 1, to the given run-clock seconds, with a settings file of its own,
# WORK/<name>.settings (fresh, so the run opens as a first run does); the dump goes to WORK/<name>.json.
function(play script seconds name)
  set(scene 1)
  if(ARGC GREATER 3)
    set(scene ${ARGV3})
  endif()
  execute_process(COMMAND ${EXE} --headless --scene ${scene} --seed 1 --seconds ${seconds} --settings ${WORK}/${name}.settings
                          --script ${SCRIPTS}/${script} --dump-state ${WORK}/${name}.json
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: status ${status}\n${err}")
  endif()
endfunction()
