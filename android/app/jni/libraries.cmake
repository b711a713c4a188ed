# The libraries of the phone build, each compiled by the NDK's toolchain from a source tree the builder names
# (android/local.properties; app/build.gradle passes them on as LW_*_SOURCE). Included by the root CMakeLists.txt
# in its if(ANDROID) branch: it makes the same targets the desktop build finds installed, so that the engine and
# the game are set up there exactly as on the desktop.
foreach(tree SDL2 SDL2_TTF BOX2D RECAST OPENAL JSON STB FAST_FLOAT)
  if(NOT IS_DIRECTORY "${LW_${tree}_SOURCE}")
    message(FATAL_ERROR "LW_${tree}_SOURCE is not a folder (\"${LW_${tree}_SOURCE}\"): set its path in "
      "android/local.properties, as the README's Android section says")
  endif()
endforeach()

# The libraries are not ours: they compile without our warnings (and -Werror), which come back for our code below.
get_directory_property(lw_our_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")

# Box2D, Recast/Detour, OpenAL Soft and stb are built static into libmain.so. SDL2 and SDL2_ttf are shared
# libraries of the package (and built in full for it), as SDL's Java activity loads them by name before the game
# (LanternwoodActivity.getLibraries).
set(BUILD_SHARED_LIBS OFF)

# SDL2 2.26.5: libSDL2.so, SDL2::SDL2.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${LW_SDL2_SOURCE} sdl2)

# SDL2_ttf 2.20.1 with its own FreeType and HarfBuzz (external/), as Debian builds it: libSDL2_ttf.so,
# SDL2_ttf::SDL2_ttf.
set(BUILD_SHARED_LIBS ON)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory(${LW_SDL2_TTF_SOURCE} sdl2_ttf)
set(BUILD_SHARED_LIBS OFF)

# Box2D 2.4.1: box2d::box2d.
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
add_subdirectory(${LW_BOX2D_SOURCE} box2d EXCLUDE_FROM_ALL)
add_library(box2d::box2d ALIAS box2d)

# Recast/Detour (the commit Debian's 1.5.1+git20210215 is built from): the targets Recast, Detour, DetourCrowd
# carry their own include folders.
set(RECASTNAVIGATION_DEMO OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_TESTS OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_EXAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${LW_RECAST_SOURCE} recast EXCLUDE_FROM_ALL)
set(RECAST_INCLUDE_DIR ${LW_RECAST_SOURCE}/Recast/Include)
set(RECAST_LIBRARY Recast)
set(DETOUR_LIBRARY Detour)
set(DETOUR_CROWD_LIBRARY DetourCrowd)

# OpenAL Soft 1.19.1, static, playing through OpenSL ES: OpenAL::OpenAL.
set(LIBTYPE STATIC)
set(ALSOFT_UTILS OFF CACHE BOOL "" FORCE)
set(ALSOFT_EXAMPLES OFF CACHE BOOL "" FORCE)
set(ALSOFT_TESTS OFF CACHE BOOL "" FORCE)
set(ALSOFT_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory(${LW_OPENAL_SOURCE} openal EXCLUDE_FROM_ALL)
target_include_directories(OpenAL INTERFACE ${LW_OPENAL_SOURCE}/include)
add_library(OpenAL::OpenAL ALIAS OpenAL)

# nlohmann/json 3.11.2 (header only): nlohmann_json::nlohmann_json.
add_subdirectory(${LW_JSON_SOURCE} json EXCLUDE_FROM_ALL)

# stb (header only): on Debian libstb holds the compiled readers and writers; here stb.c compiles them.
add_library(lw_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb.c)
target_include_directories(lw_stb PUBLIC ${LW_STB_SOURCE})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE lw_stb)

set_directory_properties(PROPERTIES COMPILE_OPTIONS "${lw_our_compile_options}")

# fast_float 3.9.0 (header only), found on the include path as on Debian.
include_directories(SYSTEM ${LW_FAST_FLOAT_SOURCE}/include)

# The window backend names SDL2_image among its libraries, but draws every picture through stb: nothing of
# SDL2_image is called, so the phone build has no use for it.
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
