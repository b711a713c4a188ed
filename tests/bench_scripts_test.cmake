# The bench scripts of bench/, played headless as the window's --bench plays them, and the scene they promise
# read back from the dump: a script that no longer sets its scene up would measure something else.
#   cmake -DEXE=<lanternwood> -DWORK=<scratch folder> -DBENCH=<bench folder> -P bench_scripts_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/dump.cmake)
set(SCRIPTS ${BENCH})
include(${CMAKE_CURRENT_LIST_DIR}/play.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A flag of an active object, as wanted (true or false).
function(expect dump name type field want)
  read_object("${dump}" ${name} ${type} ${field} active value)
  if(NOT active OR (value AND NOT want) OR (NOT value AND want))
    message(FATAL_ERROR "${name} (active ${active}) ${type}.${field} is ${value}, not ${want}")
  endif()
endfunction()

# Night with every creature out and hunting a player it cannot kill, to the end of the window's 20 s.
play(night_creatures.txt 20 night)
file(READ ${WORK}/night.json dump)
expect("${dump}" GameManager lightCycle isNight true)
expect("${dump}" Player playerController isDead false)
expect("${dump}" Ghoul enemyController followPlayer true)
expect("${dump}" Wendigo wendigoController followPlayer true)
expect("${dump}" ShadowMonster shadowMonsterController followPlayer true)
expect("${dump}" Clown clown1 timerRunning true)
expect("${dump}" Clownie clown2 killerMode true)
# The pale figure has screamed and gone with its screamer.
object_text("${dump}" ScreamerNight screamer)
if(NOT screamer STREQUAL "")
  message(FATAL_ERROR "night_creatures.txt: the night's screamer has not screamed")
endif()

# The shop's screen open from the first second of play on.
play(shop_open.txt 15 shop)
file(READ ${WORK}/shop.json dump)
expect("${dump}" Workbench shopManager isOpen true)

# Night with every creature out, and the shop's screen open over it from 8 s to the end.
play(night_creatures_shop.txt 20 nightshop)
file(READ ${WORK}/nightshop.json dump)
expect("${dump}" GameManager lightCycle isNight true)
expect("${dump}" Ghoul enemyController followPlayer true)
expect("${dump}" Wendigo wendigoController followPlayer true)
expect("${dump}" Workbench shopManager isOpen true)
