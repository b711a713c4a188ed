#!/usr/bin/env bash
# Installs the Debian packages the game needs, or says how to.
# Sourced by ./play and ./test; returns non-zero when something is missing and we cannot install it.
lw_packages=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev librecast-dev libopenal-dev
  libstb-dev libvorbis-dev libglm-dev nlohmann-json3-dev fonts-wqy-microhei
  libgtest-dev libbenchmark-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libfast-float-dev clang libc++-dev libc++abi-dev
  libclang-rt-14-dev) # libFuzzer and the sanitizers' runtime, for fuzz/run

lw_install_deps() {
  local missing=() p
  for p in "${lw_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "apt-get could not install the packages above." >&2; return 1; }
  else
    echo "Some packages are missing. Run this, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

lw_jobs() { nproc 2>/dev/null || echo 2; }
