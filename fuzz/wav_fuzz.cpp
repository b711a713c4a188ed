// A sound file from the asset folder (LANTERNWOOD_ASSETS may point anywhere): any bytes at all. The reader
// either says in one line why it cannot use the file and hands back no clip, or hands back a clip whose
// samples are all there: whole frames of one or two channels, at a rate a device can play.
#include "engine/audio.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "sound file reader: %s %s\n", what, detail.c_str());
    std::abort();
}

// The one scratch file of this process, removed when the fuzzer exits. Never destroyed, so that it is still
// there for the exit handler.
const fs::path& scratch() {
    static const fs::path& file = *[] {
        const char* base = std::getenv("TMPDIR");
        const fs::path under = base && *base ? base : "/tmp";
        auto* made = new fs::path(under / ("lw-fuzz-wav-" + std::to_string(::getpid()) + ".wav"));
        std::atexit([] {
            std::error_code ec;
            fs::remove(scratch(), ec);
        });
        return made;
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& file = scratch();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string error;
    const auto clip = lw::engine::loadWav(file, error);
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
