#!/usr/bin/env bash
# Packs what this machine can make of the Android package with Debian's own Android tools: the compiled manifest,
# the resources with the launcher icon, and the game's assets with its font; signed with a throwaway debug key.
# It leaves out what needs the NDK and the Android platform jar (libmain.so, SDL's and our Java classes), so the
# package installs nowhere; android/ builds the whole one where the SDK and NDK exist (see the README).
#
#   scripts/pack-apk.sh [BUILD [OUT]]
#
# BUILD is a build folder of the game (default build) holding the generated assets/ and android-res/; OUT
# (default BUILD/apk) receives lanternwood-nocode.apk, its debug key and the staged assets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$build/apk}")
source "$root/scripts/deps.sh"
lw_install_apk_tools

framework=/usr/share/android-framework-res/framework-res.apk
manifest=$root/android/app/src/main/AndroidManifest.xml
for need in "$build/assets/index.json" "$build/android-res/mipmap-mdpi/ic_launcher.png" "$build/assets/fonts/wqy-microhei.ttc" "$framework"; do
  if [ ! -f "$need" ]; then
    echo "pack-apk: $need is missing (build the game first: cmake --build $build)" >&2
    exit 1
  fi
done

mkdir -p "$out"
# The package's assets: what the build made, the font and its licence under fonts/ among them.
rm -rf "$out/assets"
cp -r "$build/assets" "$out/assets"

# A debug key of this folder's own, made once; it signs nothing that leaves the machine.
key=$out/debug.keystore
if [ ! -f "$key" ]; then
  keytool -genkeypair -keystore "$key" -storepass android -keypass android -alias lanternwood-debug \
    -keyalg RSA -keysize 2048 -validity 10000 -dname "CN=Lanternwood debug" >/dev/null 2>&1
fi

apk=$out/lanternwood-nocode.apk
rm -f "$out/unaligned.apk" "$out/aligned.apk" "$apk"
aapt package -f -M "$manifest" -S "$root/android/app/src/main/res" -S "$build/android-res" --auto-add-overlay \
  -A "$out/assets" -I "$framework" --min-sdk-version 21 --target-sdk-version 33 -F "$out/unaligned.apk"
zipalign -f -p 4 "$out/unaligned.apk" "$out/aligned.apk"
apksigner sign --ks "$key" --ks-pass pass:android --key-pass pass:android --out "$apk" "$out/aligned.apk"
apksigner verify "$apk"
rm -f "$out/unaligned.apk" "$out/aligned.apk"
echo "$apk"
