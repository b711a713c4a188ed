#!/usr/bin/env bash
# Compiles the engine and the game with clang and libc++, the compiler and C++ library of the Android NDK, so
# that code the Android build cannot take shows up on Linux first. Compile only: Debian's C++ libraries (Box2D,
# GoogleTest) are built against libstdc++, so nothing built here can be linked. No optimisation and no debug
# information keep it quick; warnings are errors. Run by ./test; on its own: scripts/check-libcxx.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
dir="${1:-build-libcxx}"
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-stdlib=libc++ -O0" \
  -DLW_WERROR=ON >/dev/null
cmake --build "$dir" -j "$(lw_jobs)" --target lw_engine lw_sound_device lw_window lw_game lw_autoplay
