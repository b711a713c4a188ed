#!/usr/bin/env bash
# Installs the Debian packages the game needs, or says how to.
# Sourced by ./play and ./test; returns non-zero when something is missing and we cannot install it.
lw_packages=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev librecast-dev libopenal-dev
  libstb-dev libvorbis-dev libglm-dev nlohmann-json3-dev fonts-wqy-microhei
  libgtest-dev libbenchmark-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libfast-float-dev clang libc++-dev libc++abi-dev
  libclang-rt-14-dev) # libFuzzer and the sanitizers' runtime, for fuzz/run

# The cross build for the phones' processor (scripts/cross-aarch64.sh) needs these as well: the cross compiler,
# qemu to run what it builds, and the arm64 builds of the libraries (Debian multiarch, the same versions).
lw_cross_packages=(g++-aarch64-linux-gnu qemu-user
  libbox2d-dev:arm64 librecast-dev:arm64 libopenal-dev:arm64 libsdl2-dev:arm64 libsdl2-ttf-dev:arm64
  libsdl2-image-dev:arm64 libstb-dev:arm64 libgtest-dev:arm64 libbenchmark-dev:arm64 libgles-dev:arm64
  libegl-dev:arm64 libvorbis-dev:arm64)

lw_install_deps() { lw_install_packages "${lw_packages[@]}"; }

lw_install_cross_deps() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "The cross build needs Debian's arm64 packages. Run this, then try again:" >&2
      echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update" >&2
      return 1
    fi
    echo "Adding the arm64 architecture to dpkg"
    dpkg --add-architecture arm64 || return 1
  fi
  lw_install_packages "${lw_cross_packages[@]}"
}

# Installs the named packages that are not installed yet.
lw_install_packages() {
  local missing=() p
  for p in "$@"; do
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

# Debian's Android packaging tools, for scripts/pack-apk.sh (./test packs the package; ./play does not need
# them), and a Java runtime for keytool and apksigner where none is installed.
lw_install_apk_tools() {
  local tools=(aapt android-framework-res zipalign apksigner)
  command -v keytool >/dev/null || tools+=(openjdk-17-jre-headless)
  lw_install_packages "${tools[@]}"
}
