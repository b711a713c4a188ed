# The Android package as far as this machine can make it: scripts/pack-apk.sh packs the manifest, the resources
# with the launcher icon and the game's assets; aapt reads it back as a landscape OpenGL ES 3.0 game with its
# launcher activity; and the game plays the first 30 s of the game scene reading its assets out of the package.
#   cmake -DPACK=<scripts/pack-apk.sh> -DBUILD=<build folder> -DEXE=<lanternwood> -DSCRIPT=<examples/tutorial.txt>
#         -DWORK=<scratch folder> -P apk_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/dump.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked ${WORK}/elsewhere)

execute_process(COMMAND ${PACK} ${BUILD} ${WORK}/pack RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pack-apk.sh: status ${status}\n${out}\n${err}")
endif()
set(apk ${WORK}/pack/lanternwood-nocode.apk)

execute_process(COMMAND aapt dump badging ${apk} RESULT_VARIABLE status OUTPUT_VARIABLE badging ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "aapt dump badging: status ${status}\n${err}")
endif()
execute_process(COMMAND aapt dump xmltree ${apk} AndroidManifest.xml OUTPUT_VARIABLE manifest)
foreach(pair
    "badging|package: name='com.lanternwood.game'"
    "badging|launchable-activity: name='com.lanternwood.game.LanternwoodActivity'"
    "badging|uses-gl-es: '0x30000'"
    "badging|uses-feature: name='android.hardware.touchscreen'"
    "badging|uses-feature: name='android.hardware.screen.landscape'"
    "badging|application-icon-640:'res/mipmap-xxxhdpi-v4/ic_launcher.png'"
    # sensorLandscape is orientation 6: either landscape, turned by the sensor.
    "manifest|android:screenOrientation(0x0101001e)=(type 0x10)0x6")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 text)
  list(GET pair 1 want)
  string(FIND "${${text}}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's ${text} lacks ${want}:\n${${text}}")
  endif()
endforeach()
# The launcher icon at each density, as big as the launcher draws it (a PNG's width and height lie at bytes 16-23).
file(ARCHIVE_EXTRACT INPUT ${apk} DESTINATION ${WORK}/unpacked PATTERNS res/*)
foreach(pair mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 density)
  list(GET pair 1 size)
  file(READ ${WORK}/unpacked/res/mipmap-${density}-v4/ic_launcher.png header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width_hex)
  string(SUBSTRING "${header}" 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "the ${density} icon is ${width}x${height}, not ${size}x${size}")
  endif()
endforeach()

# No permission at all: the game goes on line for nothing.
if(badging MATCHES "uses-permission")
  message(FATAL_ERROR "the package asks for a permission:\n${badging}")
endif()

# Every generated asset is in the package (aapt drops some names on its own, such as those starting with a dot),
# and the font beside them.
file(ARCHIVE_EXTRACT INPUT ${apk} DESTINATION ${WORK}/unpacked PATTERNS assets/*)
set(packed ${WORK}/unpacked/assets)
file(GLOB_RECURSE generated RELATIVE ${BUILD}/assets ${BUILD}/assets/*)
file(GLOB_RECURSE unpacked RELATIVE ${packed} ${packed}/*)
foreach(file ${generated})
  if(NOT file IN_LIST unpacked)
    message(FATAL_ERROR "the package's assets lack ${file}")
  endif()
endforeach()
if(NOT unpacked MATCHES "\\.tt[cf]")
  message(FATAL_ERROR "the package's assets hold no font: ${unpacked}")
endif()

# The game from another folder, with the package's assets only: through the opening and into play.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANTERNWOOD_ASSETS=${packed}
                  ${EXE} --headless --scene 1 --seed 1 --seconds 30 --settings ${WORK}/settings.json
                  --script ${SCRIPT} --dump-state ${WORK}/dump.json --log
                WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game on the package's assets: status ${status}\n${out}\n${err}")
endif()
if("${out}${err}" MATCHES "not found|cannot read|is broken")
  message(FATAL_ERROR "the game missed an asset of the package:\n${out}\n${err}")
endif()
file(READ ${WORK}/dump.json dump)
read_object("${dump}" GameManager moneyCount numSeeds1 active seeds)
if(NOT seeds GREATER 0)
  message(FATAL_ERROR "the opening was not played through: the seed pack was not taken (numSeeds1 ${seeds})")
endif()
