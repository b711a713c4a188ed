#pragma once
// Texts and their inline markup. Labels (lw::TextLabel in platform/ui.h) hold UTF-8 text with these tags:
//
//   <br>                line break (a "\n" breaks too)
//   <sprite=N>          icon N of the label's icon set ("<sprite index=N>" too)
//   <color=#RRGGBB>     colour, also #RGB, #RRGGBBAA, #RGBA or a name (red, green, blue, white, black,
//   </color>            yellow, orange, purple, grey); nested colours come back when closed
//   <b> <i> <u> <s>     bold, italic, underline, strike-through, each closed by </b> ...
//   <size=N>            font size N (N% of the label's size, +N / -N relative), closed by </size>
//
// Tag names are read without regard to case. A tag that is malformed or unknown ("<sprite=>", "<br",
// "<unknown>") is shown as the plain text it is; a closing tag with nothing open does nothing.
#include <string>
#include <string_view>

namespace lw::text {

// UTF-8 to code points; every byte that is not part of a well-formed sequence gives U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view codePoints);
// UTF-8 to 16-bit units (a Chinese character of the game's texts is one unit) and back.
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

// What a reader sees of a text with markup: tags taken out, line breaks as "\n", each icon as U+FFFC.
std::string plain(std::string_view markup);

} // namespace lw::text
