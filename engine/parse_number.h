#pragma once
// Numbers typed by people (scripts, the command line, set values): the whole text as one number of the type
// it is used as, or nothing. Reals are read with fast_float, since the Android NDK's libc++ has no
// floating-point std::from_chars.
#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace lw::engine {

// Nothing for an empty text, leading space or '+', trailing characters, inf or nan, and a value the type cannot
// hold: too large, or a real so small that it would read as zero.
template <class T> std::optional<T> parseNumber(std::string_view text) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    const char* first = text.data();
    const char* last = first + text.size();
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        auto r = fast_float::from_chars(first, last, value);
        if (r.ec != std::errc() || r.ptr != last || !std::isfinite(value)) return std::nullopt;
        if (value == 0) {
            // An underflow reads as zero: only a mantissa of zeros may.
            for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
                if (*p >= '1' && *p <= '9') return std::nullopt;
        }
    } else {
        auto r = std::from_chars(first, last, value);
        if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    }
    return value;
}

} // namespace lw::engine
