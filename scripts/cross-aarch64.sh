#!/usr/bin/env bash
# Builds the engine, the game and the headless tests for aarch64 (the phones' processor) with Debian's cross
# compiler and the arm64 builds of our libraries, in build-aarch64/, and runs the tests under qemu-aarch64.
#   scripts/cross-aarch64.sh          the short form (./test runs it): the tests where the processor can make a
#                                     difference (our maths, physics, navigation, sound decoding, the readers of
#                                     files, the journal) and the whole runs: the examples, the determinism test and
#                                     the recordings made on x86-64 replayed there
#   scripts/cross-aarch64.sh --long   the whole headless suite and the replays
# The window backend's tests (lw_window_tests) play in real time against a wall clock, too fast for an emulated
# processor, and the soak restarts itself through /proc/self/exe, which qemu cannot follow: neither runs here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lw_install_deps
lw_install_cross_deps
long=0
case "${1:-}" in
  --long) long=1 ;;
  "") ;;
  *) echo "cross-aarch64.sh: unknown option $1 (only --long)" >&2; exit 2 ;;
esac
jobs=$(lw_jobs)
export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$PWD/build/mesa-cache}"

echo "== the game on this machine's processor, whose recordings the aarch64 build replays"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target lanternwood

echo "== build for aarch64"
cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLW_HOST_GAME="$PWD/build/app/lanternwood" >/dev/null
cmake --build build-aarch64 -j "$jobs" --target lanternwood lw_tests lw_save_trials

echo "== tests under qemu-aarch64$([ $long = 1 ] && echo ", the long form")"
skip='^soak\.'
# The short form's part of the suite; the long form runs it all.
part='.'
[ $long = 1 ] || part='^(Maths|Navigation|Physics[A-Za-z]*|Audio[A-Za-z]*|ScriptLoad|SettingsStoreTest|Journal|AssetDoor)\.|^(cross|examples|determinism|journal|settings\.kill_during_save)'
ctest --test-dir build-aarch64 --output-on-failure -j "$jobs" -LE '^lw_window_tests$' -E "$skip" -R "$part"
