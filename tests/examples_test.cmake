# The example scripts of examples/, played through the executable as their headers say, and the state each
# header promises read back from the dump.
#   cmake -DEXE=<lanternwood> -DWORK=<scratch folder> -DEXAMPLES=<examples folder> -P examples_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/dump.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect dump name type field want)
  read_object("${dump}" ${name} ${type} ${field} active value)
  if(NOT value EQUAL want)
    message(FATAL_ERROR "${name} ${type}.${field} is ${value}, not ${want}")
  endif()
endfunction()

# A whole loop of the economy: seed pack, crop plot, well, harvests, the shop's first upgrade.
execute_process(COMMAND ${EXE} --headless --scene 1 --seed 1 --seconds 240 --settings ${WORK}/settings.json
                        --script ${EXAMPLES}/farm-and-shop.txt --dump-state ${WORK}/farm.json
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "farm-and-shop.txt: status ${status}\n${err}")
endif()
file(READ ${WORK}/farm.json dump)
index_objects("${dump}")
expect("${dump}" GameManager moneyCount count 2)
expect("${dump}" GameManager moneyCount totalMoney 10)
expect("${dump}" GameManager moneyCount numSeeds1 6)
expect("${dump}" GameManager moneyCount maxWater 48)
expect("${dump}" Workbench shopManager numOfUpgrade1 1)

# Fishing from the jetty with Interact held: the rod built from the given materials, then four rounds.
execute_process(COMMAND ${EXE} --headless --scene 1 --seed 1 --seconds 200 --settings ${WORK}/settings.json
                        --script ${EXAMPLES}/fishing.txt --dump-state ${WORK}/fishing.json
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "fishing.txt: status ${status}\n${err}")
endif()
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
