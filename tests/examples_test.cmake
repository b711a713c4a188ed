# The example scripts of examples/, played through the executable as their headers say, and the state each
# header promises read back from the dump.
#   cmake -DEXE=<lanternwood> -DWORK=<scratch folder> -DEXAMPLES=<examples folder> -P examples_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/dump.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Plays an example script headless from the game scene with seed 1, to the given run-clock seconds, with a
# settings file of its own (fresh, so the run opens as a first run does); the dump goes to <name>.json.
function(play script seconds name)
  execute_process(COMMAND ${EXE} --headless --scene 1 --seed 1 --seconds ${seconds} --settings ${WORK}/${name}.settings
                          --script ${EXAMPLES}/${script} --dump-state ${WORK}/${name}.json
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: status ${status}\n${err}")
  endif()
endfunction()

function(expect dump name type field want)
  read_object("${dump}" ${name} ${type} ${field} active value)
  if(NOT value EQUAL want)
    message(FATAL_ERROR "${name} ${type}.${field} is ${value}, not ${want}")
  endif()
endfunction()

# A whole loop of the economy: seed pack, crop plot, well, harvests, the shop's first upgrade.
play(farm-and-shop.txt 260 farm)
file(READ ${WORK}/farm.json dump)
index_objects("${dump}")
expect("${dump}" GameManager moneyCount count 2)
expect("${dump}" GameManager moneyCount totalMoney 10)
expect("${dump}" GameManager moneyCount numSeeds1 6)
expect("${dump}" GameManager moneyCount maxWater 48)
expect("${dump}" Workbench shopManager numOfUpgrade1 1)

# Fishing from the jetty with Interact held: the rod built from the given materials, then four rounds.
play(fishing.txt 220 fishing)
file(READ ${WORK}/fishing.json dump)
index_objects("${dump}")
expect("${dump}" GameManager moneyCount count 880)
expect("${dump}" GameManager moneyCount totalMoney 0)
expect("${dump}" GameManager moneyCount numStick 0)
expect("${dump}" GameManager moneyCount numFiber 0)
foreach(flag bigCatched midCatched smallCatched)
  read_object("${dump}" FishingSite fishingSite ${flag} active value)
  if(NOT value)
    message(FATAL_ERROR "FishingSite fishingSite.${flag} is ${value}, not true")
  endif()
endforeach()

# The night creatures' runs: a player who hides in the cabin for good is killed by the shadow; one who steps
# out each time the candles die and back in as the shadow hides lives through 400 s.
play(shadow-in-the-cabin.txt 220 shadow)
file(READ ${WORK}/shadow.json dump)
index_objects("${dump}")
read_object("${dump}" Player playerController isDead active dead)
read_object("${dump}" Player playerController killedBy active killer)
if(NOT dead OR NOT killer STREQUAL "ShadowMonster")
  message(FATAL_ERROR "shadow-in-the-cabin.txt: isDead ${dead}, killedBy '${killer}'")
endif()

play(out-when-the-candles-die.txt 420 candles)
file(READ ${WORK}/candles.json dump)
index_objects("${dump}")
read_object("${dump}" Player playerController isDead active dead)
read_object("${dump}" Player playerController timeAlive active alive_for)
read_object("${dump}" CabinInterior candleMonster insideHouse active inside)
if(dead OR alive_for LESS 390 OR NOT inside)
  message(FATAL_ERROR "out-when-the-candles-die.txt: isDead ${dead}, timeAlive ${alive_for}, insideHouse ${inside}")
endif()

# The way out: four engine pieces bought two at a time, four repairs, the boat; the cinematic shows the run's
# totals and has deleted the stored keys; its button then ends the run in the main menu.
function(expect_text dump name want)
  read_object("${dump}" ${name} TextLabel text active value)
  if(NOT value STREQUAL want)
    message(FATAL_ERROR "${name} shows '${value}', not '${want}'")
  endif()
endfunction()
function(expect_scene file want)
  file(READ ${file} dump)
  string(JSON index GET "${dump}" scene index)
  if(NOT index EQUAL want)
    message(FATAL_ERROR "${file} ends in scene ${index}, not ${want}")
  endif()
endfunction()
play(escape.txt 60 cinematic)
expect_scene(${WORK}/cinematic.json 2)
file(READ ${WORK}/cinematic.json dump)
index_objects("${dump}")
expect_text("${dump}" TotalMoney 100)
expect_text("${dump}" SurvivedTime 00:00:28)
file(READ ${WORK}/cinematic.settings stored)
if(stored MATCHES "totalMoney|totalTime")
  message(FATAL_ERROR "the run's totals are still stored after the cinematic:\n${stored}")
endif()
play(escape.txt 68 menu)
expect_scene(${WORK}/menu.json 0)

# The look and sound: F3 shows the frame rate of the headless frames; on a crop plot the steps hear tilled soil.
play(look-and-listen.txt 24 look)
file(READ ${WORK}/look.json dump)
expect_text("${dump}" FpsText "FPS: 60")
foreach(check "FpsCanvas;fpsCounter;shown;ON" "PlayerSprite;footSteps;onCropDirt;ON" "PlayerSprite;footSteps;onWood;OFF")
  list(GET check 0 name)
  list(GET check 1 type)
  list(GET check 2 field)
  list(GET check 3 want)
  read_object("${dump}" ${name} ${type} ${field} active value)
  if((want AND NOT value) OR (NOT want AND value))
    message(FATAL_ERROR "look-and-listen.txt: ${name} ${type}.${field} is ${value}")
  endif()
endforeach()
