#pragma once
// Text shown in a message, escaped wherever a terminal would not show it as it is (\n, \t, \0, \x1b; each byte
// that is not part of well-formed UTF-8; the invisible letters that hide or turn round a line, as a byte-order
// mark) and cut after about 80 bytes, so a line of any length and any bytes gives a one-line message.
#include <cstddef>
#include <string>
#include <string_view>

namespace lw::engine {

namespace quote_detail {

// The length of the well-formed UTF-8 letter at the start of `text` (no overlong forms, no surrogates, nothing
// past U+10FFFF) and its code point; 0 when the first byte starts none.
inline std::size_t letterAt(std::string_view text, char32_t& code) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b = byte(0);
    std::size_t n = b < 0x80                ? 1
                    : b >= 0xc2 && b <= 0xdf ? 2
                    : b >= 0xe0 && b <= 0xef ? 3
                    : b >= 0xf0 && b <= 0xf4 ? 4
                                             : 0;
    if (n == 0 || n > text.size()) return 0;
    code = n == 1 ? b : b & (0x7f >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
    if (overlong || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    return n;
}

// Letters a terminal shows as nothing, or that turn the rest of the line around.
inline bool invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xad || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff;
}

} // namespace quote_detail

inline std::string printable(std::string_view text, std::size_t most = 80) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        std::size_t n = quote_detail::letterAt(text.substr(i), code);
        std::size_t bytes = n == 0 ? 1 : n; // a byte that starts no letter is shown alone
        if (i + bytes > most) break;       // whole letters only
        bool letter = n > 0;
        if (letter && (code == '"' || code == '\\')) {
            out += {'\\', char(code)};
        } else if (letter && (code == '\n' || code == '\r' || code == '\t' || code == 0)) {
            out += {'\\', code == '\n' ? 'n' : code == '\r' ? 'r' : code == '\t' ? 't' : '0'};
        } else if (!letter || quote_detail::invisible(code)) {
            for (std::size_t k = i; k < i + bytes; ++k) {
                auto b = static_cast<unsigned char>(text[k]);
                out += {'\\', 'x', hex[b >> 4], hex[b & 15]};
            }
        } else {
            out.append(text, i, n);
        }
        i += bytes;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// The same in double quotes, for a value ("abc").
inline std::string inQuotes(std::string_view text) { return '"' + printable(text) + '"'; }

} // namespace lw::engine
