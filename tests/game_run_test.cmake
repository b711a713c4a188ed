# Two scripted runs of the game scene, end to end through the executable: a player who walks out of the cabin
# into the run-start trigger and waits there is caught on the ghoul's first visit (dead, game over panel
# shown); one who goes back inside just before the ghoul comes is alive at 200 s (the candles in the cabin
# have not burned down by then). Each run opens as a first run does: Interact held through the opening gets the
# player up and through the crow's two lines, and play begins at about 19.9 s; the rest starts at 20 s.
#   cmake -DEXE=<lanternwood> -DWORK=<scratch folder> -P game_run_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game script dump)
  execute_process(COMMAND ${EXE} --headless --scene 1 --seed 1 --seconds 220 --settings ${dump}.settings
                          --script ${script} --dump-state ${dump}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lanternwood with ${script}: status ${status}\n${out}\n${err}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/dump.cmake)

# Out through the door (down the screen) into the run-start trigger, and stand there.
file(WRITE ${WORK}/wait_outside.txt
  "# take the seed pack by the door, walk out of the cabin into the run-start trigger and wait there\n"
  "0.1 hold Interact\n20 release Interact\n"
  "20.5 teleport SeedPack\n20.6 hold Interact\n20.7 release Interact\n"
  "21 axis Vertical -1\n"
  "22.5 axis Vertical 0\n")
run_game(${WORK}/wait_outside.txt ${WORK}/outside.json)
file(READ ${WORK}/outside.json dump)
index_objects("${dump}")
string(JSON run_time GET "${dump}" time)
read_object("${dump}" Player playerController isDead player_active dead)
read_object("${dump}" GameOverPanel gameOverActiveButtons time panel_active lock_time)
if(NOT run_time EQUAL 220 OR NOT dead OR NOT panel_active)
  message(FATAL_ERROR "waiting outside: at ${run_time} s dead=${dead}, game over panel active=${panel_active}")
endif()

# The same, then back inside the cabin just before the ghoul comes.
file(WRITE ${WORK}/back_inside.txt
  "# take the seed pack by the door, walk out of the cabin into the run-start trigger, then back inside\n"
  "0.1 hold Interact\n20 release Interact\n"
  "20.5 teleport SeedPack\n20.6 hold Interact\n20.7 release Interact\n"
  "21 axis Vertical -1\n"
  "22.5 axis Vertical 0\n"
  "170 axis Vertical 1\n"
  "171.5 axis Vertical 0\n")
run_game(${WORK}/back_inside.txt ${WORK}/inside.json)
file(READ ${WORK}/inside.json dump)
index_objects("${dump}")
string(JSON run_time GET "${dump}" time)
read_object("${dump}" Player playerController isDead player_active dead)
read_object("${dump}" Player playerController timeAlive player_active alive_for)
read_object("${dump}" GameOverPanel gameOverActiveButtons time panel_active lock_time)
read_object("${dump}" Ghoul enemyController goHome ghoul_active gone_home)
if(NOT run_time EQUAL 220 OR dead OR panel_active)
  message(FATAL_ERROR "back inside: at ${run_time} s dead=${dead}, game over panel active=${panel_active}")
endif()
# The run did start, and the ghoul did come and go without a kill.
if(alive_for LESS 190 OR NOT gone_home)
  message(FATAL_ERROR "back inside: survival clock at ${alive_for} s, ghoul sent home=${gone_home}")
endif()
