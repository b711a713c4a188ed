/*
 * Resolves text keys through linear searches of the language tables, with the language read from
 * the settings on each call that names none.
 */
#include "core/texts.h"

#include "platform/settings.h"

#include <algorithm>

namespace lw::game::texts {

std::span<const Entry> table(Language language) {
    return language == Language::English ? englishTable() : chineseTable();
}

std::string_view code(Language language) { return language == Language::English ? "en" : "zh"; }

bool fromCode(std::string_view stored, Language& language) {
    for (Language l : {Language::Chinese, Language::English})
        if (stored == code(l)) {
            language = l;
            return true;
        }
    // On failure the caller's language is left untouched; stored() relies on this to keep its
    // Chinese default.
    return false;
}

Language stored() {
    Language language = Language::Chinese;
    fromCode(settings::getString(LanguageKey, "zh"), language);
    return language;
}

std::string_view text(std::string_view key, Language language) {
    for (Language l : {language, Language::Chinese}) { // a text missing from a table reads as the Chinese one
        auto entries = table(l);
        auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
        if (found != entries.end()) return found->text;
    }
    // This view points into the caller's key, so it lasts only as long as that does; the overload
    // below returns a copy.
    return key;
}

std::string text(std::string_view key) { return std::string(text(key, stored())); }

} // namespace lw::game::texts
