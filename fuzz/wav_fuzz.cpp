// The bytes of a sound file from the asset folder (LANTERNWOOD_ASSETS may point anywhere): any bytes at all.
// The reader either says in one line why it cannot use them and hands back no clip, or hands back a clip whose
// samples are all there: whole frames of one or two channels, at a rate a device can play.
#include "fuzz/clip_check.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = lw::engine::loadWav(std::span(reinterpret_cast<const std::byte*>(data), size), error);
    lw::fuzz::checkClip("sound file reader", clip, error);
    if (clip && clip->samples.size() > size) lw::fuzz::fail("sound file reader", "more samples than the file has bytes");
    return 0;
}
