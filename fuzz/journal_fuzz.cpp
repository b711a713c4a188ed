// The run's journal as a killed game, a full disk or a stray program may leave it: any bytes at all. Whatever
// the file holds, the reader neither crashes nor reads past it; a journal it accepts reads back the same from
// its whole part alone, and every frame of it holds only input the game can play.
#include "engine/journal.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = lw::engine::parseJournal(bytes);
    if (!read.journal) {
        if (read.error.empty()) std::abort(); // turned away without a reason to log
        return 0;
    }
    const auto& j = *read.journal;
    if (j.goodBytes > size) std::abort();
    auto again = lw::engine::parseJournal(bytes.substr(0, j.goodBytes));
    if (!again.journal || again.journal->frames.size() != j.frames.size() || again.journal->goodBytes != j.goodBytes)
        std::abort();
    for (const auto& f : j.frames)
        for (const auto& e : f.events)
            if (e.source >= lw::engine::Source::Count || e.action.empty()) std::abort();
    return 0;
}
