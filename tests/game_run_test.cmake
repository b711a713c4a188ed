# Two scripted runs of the game scene, end to end through the executable: a player who walks out of the cabin
# into the run-start trigger and waits there is caught on the ghoul's first visit (dead, game over panel
# shown); one who goes back inside is alive at 200 s.
#   cmake -DEXE=<lanternwood> -DWORK=<scratch folder> -P game_run_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game script dump)
  execute_process(COMMAND ${EXE} --headless --scene 1 --seed 1 --seconds 200 --settings ${WORK}/settings.json
                          --script ${script} --dump-state ${dump}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lanternwood with ${script}: status ${status}\n${out}\n${err}")
  endif()
endfunction()

# Notes the index of the first object of each name in the dump (index_<name>), once per dump.
function(index_objects dump)
  string(JSON count LENGTH "${dump}" objects)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last} 0 -1)
    string(JSON object_name GET "${dump}" objects ${i} name)
    set(index_${object_name} ${i} PARENT_SCOPE)
  endforeach()
endfunction()

# Reads from the dump whether the named object is active, and a field of one of its components.
function(read_object dump name type field active_out value_out)
  if(NOT DEFINED index_${name})
    message(FATAL_ERROR "the dump has no object ${name}")
  endif()
  set(i ${index_${name}})
  string(JSON object GET "${dump}" objects ${i})
  string(JSON active GET "${object}" active)
  set(${active_out} ${active} PARENT_SCOPE)
  string(JSON components LENGTH "${object}" components)
  math(EXPR last_component "${components} - 1")
  foreach(j RANGE ${last_component})
    string(JSON component_type GET "${object}" components ${j} type)
    if(component_type STREQUAL type)
      string(JSON value GET "${object}" components ${j} fields ${field})
      set(${value_out} ${value} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} has no ${type}")
endfunction()

# Out through the door (down the screen) into the run-start trigger, and stand there.
file(WRITE ${WORK}/wait_outside.txt
  "# take the seed pack by the door, walk out of the cabin into the run-start trigger and wait there\n"
  "0.5 teleport SeedPack\n0.6 hold Interact\n0.7 release Interact\n"
  "1 axis Vertical -1\n"
  "2.5 axis Vertical 0\n")
run_game(${WORK}/wait_outside.txt ${WORK}/outside.json)
file(READ ${WORK}/outside.json dump)
index_objects("${dump}")
string(JSON run_time GET "${dump}" time)
read_object("${dump}" Player playerController isDead player_active dead)
read_object("${dump}" GameOverPanel gameOverActiveButtons time panel_active lock_time)
if(NOT run_time EQUAL 200 OR NOT dead OR NOT panel_active)
  message(FATAL_ERROR "waiting outside: at ${run_time} s dead=${dead}, game over panel active=${panel_active}")
endif()

# The same, then back inside the cabin before the ghoul comes.
file(WRITE ${WORK}/back_inside.txt
  "# take the seed pack by the door, walk out of the cabin into the run-start trigger, then back inside\n"
  "0.5 teleport SeedPack\n0.6 hold Interact\n0.7 release Interact\n"
  "1 axis Vertical -1\n"
  "2.5 axis Vertical 0\n"
  "5 axis Vertical 1\n"
  "6.5 axis Vertical 0\n")
run_game(${WORK}/back_inside.txt ${WORK}/inside.json)
file(READ ${WORK}/inside.json dump)
index_objects("${dump}")
string(JSON run_time GET "${dump}" time)
read_object("${dump}" Player playerController isDead player_active dead)
read_object("${dump}" Player playerController timeAlive player_active alive_for)
read_object("${dump}" GameOverPanel gameOverActiveButtons time panel_active lock_time)
read_object("${dump}" Ghoul enemyController goHome ghoul_active gone_home)
if(NOT run_time EQUAL 200 OR dead OR panel_active)
  message(FATAL_ERROR "back inside: at ${run_time} s dead=${dead}, game over panel active=${panel_active}")
endif()
# The run did start, and the ghoul did come and go without a kill.
if(alive_for LESS 190 OR NOT gone_home)
  message(FATAL_ERROR "back inside: survival clock at ${alive_for} s, ghoul sent home=${gone_home}")
endif()
