#pragma once
// What a sound reader must hand back for any bytes at all: no clip with a one-line reason, or a clip whose samples
// are all there, whole frames of one or two channels at a rate a device can play. A fault aborts the fuzz run.
#include "engine/audio.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace lw::fuzz {

[[noreturn]] inline void fail(const char* reader, const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s: %s %s\n", reader, what, detail.c_str());
    std::abort();
}

inline void checkClip(const char* reader, const std::shared_ptr<engine::ClipData>& clip, const std::string& error) {
    if (!clip) {
        if (error.empty() || error.find('\n') != std::string::npos) fail(reader, "no clip and no one-line reason", error);
        return;
    }
    if (!error.empty()) fail(reader, "a clip and a reason", error);
    if (clip->channels != 1 && clip->channels != 2) fail(reader, "a clip of neither one nor two channels");
    if (clip->sampleRate < 1000 || clip->sampleRate > 384000) fail(reader, "a rate no device plays");
    if (clip->samples.size() != clip->frames * std::size_t(clip->channels))
        fail(reader, "samples that are not whole frames");
}

} // namespace lw::fuzz
