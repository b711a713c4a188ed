#include "engine/log.h"

#include "engine/engine.h"
#include "platform/log.h"

#include <cstdio>

namespace lw::engine {

void Log::keep(std::string_view line) {
    // A long run logs a few lines a minute; keep the newest few thousand for tests and the inspector.
    constexpr std::size_t most = 4096;
    if (lines_.size() >= most) lines_.erase(lines_.begin(), lines_.begin() + most / 2);
    lines_.emplace_back(line);
}

void Log::write(std::string_view line) {
    keep(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void Log::say(std::string_view line) {
    keep(line);
    std::fprintf(stderr, "lanternwood: %.*s\n", int(line.size()), line.data());
}

bool Log::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace lw::engine

void lw::log(std::string_view line) { engine::Engine::current().log().write(line); }
