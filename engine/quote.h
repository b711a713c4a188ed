#pragma once
// Text shown in a message: control bytes escaped (\n, \t, \0, \x1b) and cut after about 80 bytes, so a line of
// any length and any bytes gives a one-line message.
#include <string>
#include <string_view>

namespace lw::engine {

inline std::string printable(std::string_view text, std::size_t most = 80) {
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t shown = text.size();
    if (shown > most) {
        shown = most;
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xc0) == 0x80) --shown; // whole UTF-8 letters
    }
    std::string out;
    for (char ch : text.substr(0, shown)) {
        auto b = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (b < 0x20 || b == 0x7f) out += {'\\', 'x', hex[b >> 4], hex[b & 15]};
            else out += ch;
        }
    }
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// The same in double quotes, for a value ("abc").
inline std::string inQuotes(std::string_view text) { return '"' + printable(text) + '"'; }

} // namespace lw::engine
