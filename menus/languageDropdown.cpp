/*
 * Ties the dropdown to the stored language: start shows it, and later changes, NextLanguage's
 * included, reach ChangeLanguage, which saves the language's code.
 */
#include "menus/languageDropdown.h"

#include "core/texts.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace lw::game {

void languageDropdown::start() {
    texts::Language language = texts::Language::Chinese;
    // An int stored under the key is the settings' own line, and Chinese.
    if (!texts::fromCode(settings::getString(texts::LanguageKey, "zh"), language))
        log("Stored language is neither zh nor en; using zh");
    // Set without notifying and before the listener is added, so that showing the fallback does
    // not overwrite an unrecognised stored code.
    dropdown->setValueWithoutNotify(int(language));
    dropdown->refreshShownValue();
    dropdown->onValueChanged([this](int index) { ChangeLanguage(index); });
}

void languageDropdown::ChangeLanguage(int index) {
    if (index < 0 || index >= texts::languageCount) return;
    settings::setString(texts::LanguageKey, texts::code(texts::Language(index)));
    settings::save();
}

// Goes through setValue so that the listener stores the choice; the remainder wraps the last index
// to 0, as (1 + 1) % 2 = 0 with two languages.
void languageDropdown::NextLanguage() { dropdown->setValue((dropdown->value() + 1) % texts::languageCount); }

void languageDropdown::describe(Describe& d) {
    d.ref("dropdown", dropdown);
    d.operation("ChangeLanguage", [this] { ChangeLanguage(dropdown->value()); });
    d.operation("NextLanguage", [this] { NextLanguage(); });
}

} // namespace lw::game
