#pragma once
// The game's texts, one table a language, each text under a key named for the place it shows ("menu.play",
// "crow.wake", "caption.roar"). The Chinese table is the game's own texts; the English one says the same
// to a player who does not read Chinese. Texts keep the label markup ("<br>", "<sprite=N>") and the controls
// in braces that the control scheme writes ("{Interact}", menus/localText.h).
//
// The language is the stored setting "language": "zh" (the default) or "en".
#include <span>
#include <string>
#include <string_view>

namespace lw::game::texts {

enum class Language { Chinese, English };
inline constexpr int languageCount = 2;

inline constexpr std::string_view LanguageKey = "language";

struct Entry {
    std::string_view key;
    std::string_view text;
};

// The table of a language, in the order it is written.
std::span<const Entry> table(Language language);
std::span<const Entry> chineseTable(); // texts_zh.cpp
std::span<const Entry> englishTable(); // texts_en.cpp

// The stored value of a language ("zh", "en") and back; a value that is neither reads as nothing.
std::string_view code(Language language);
bool fromCode(std::string_view code, Language& language);

// The stored language; anything stored that is not a language reads as Chinese (the options panel says so
// once when its scene starts).
Language stored();

// The text under key in that language. A key in neither table is not a key: it is shown as written (numbers,
// the resolutions, a text a test sets itself).
std::string_view text(std::string_view key, Language language);
// The same in the stored language.
std::string text(std::string_view key);

} // namespace lw::game::texts
