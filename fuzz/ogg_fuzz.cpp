// The bytes of an Ogg Vorbis clip from the asset folder (LANTERNWOOD_ASSETS may point anywhere): any bytes at all,
// held to what fuzz/clip_check.h asks of every sound reader. Only the long form runs this target: stb_vorbis,
// which does the decoding, still has faults on hostile streams past the header checks the game makes.
#include "fuzz/clip_check.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = lw::engine::decodeOgg(std::span(reinterpret_cast<const std::byte*>(data), size), error);
    lw::fuzz::checkClip("Ogg Vorbis reader", clip, error);
    return 0;
}
