// The bytes of a sound file from the asset folder (LANTERNWOOD_ASSETS may point anywhere): any bytes at all.
// The reader either says in one line why it cannot use them and hands back no clip, or hands back a clip whose
// samples are all there: whole frames of one or two channels, at a rate a device can play.
#include "engine/audio.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "sound file reader: %s %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = lw::engine::loadWav(std::span(reinterpret_cast<const std::byte*>(data), size), error);
    if (!clip) {
        if (error.empty() || error.find('\n') != std::string::npos) fail("no clip and no one-line reason", error);
        return 0;
    }
    if (!error.empty()) fail("a clip and a reason", error);
    if (clip->channels != 1 && clip->channels != 2) fail("a clip of neither one nor two channels");
    if (clip->sampleRate < 1000 || clip->sampleRate > 384000) fail("a rate no device plays");
    if (clip->samples.size() != clip->frames * std::size_t(clip->channels)) fail("samples that are not whole frames");
    if (clip->samples.size() > size) fail("more samples than the file has bytes");
    return 0;
}
