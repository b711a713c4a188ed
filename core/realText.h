#pragma once
// A real number as the debug log writes it: the shortest digits that read back as the same value ("173.4521").
#include <charconv>
#include <string>

namespace lw::game {

inline std::string realText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace lw::game
