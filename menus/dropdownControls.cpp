/*
 * Keeps the settings, the dropdown and the tutorial labels on one control scheme: the value shown
 * at start and each later choice pass through OnDropdownValueChanged, which saves the index and
 * rewrites the labels.
 */
#include "menus/dropdownControls.h"

#include "menus/localText.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "story/tutorialTexts.h"

#include <string>

namespace lw::game {

int dropdownControls::storedScheme() {
    int stored = settings::getInt(SelectedOptionKey, 0);
    if (stored >= 0 && stored < schemeCount) return stored;
    log("Stored control scheme " + std::to_string(stored) + " is not one of the schemes; using 0");
    return 0;
}

std::array<TextLabel*, 11> dropdownControls::slots() const {
    return {textoOpcion0, textoOpcion1, textoOpcion2, textoOpcion3, textoOpcion4, textoOpcion5,
            textoOpcion6, textoOpcion7, textoOpcion8, textoOpcion9, textoOpcion10};
}

void dropdownControls::start() {
    dropdown->onValueChanged([this](int index) { OnDropdownValueChanged(index); });
    int stored = storedScheme();
    dropdown->setValue(stored);
    // A stored 3 fails the range check in storedScheme, so this call also replaces it with 0 in
    // the settings.
    OnDropdownValueChanged(stored);
}

void dropdownControls::OnDropdownValueChanged(int index) {
    // Stored before the labels are written, because showText reads the scheme back from the
    // settings.
    settings::setInt(SelectedOptionKey, index);
    settings::save();
    auto labels = slots();
    // The size of tutorialTexts bounds the index into labels, so it must not exceed the eleven
    // slots.
    for (std::size_t i = 0; i < tutorialTexts.size(); ++i)
        if (labels[i]) showText(*labels[i], tutorialTexts[i]);
}

void dropdownControls::describe(Describe& d) {
    d.ref("dropdown", dropdown);
    auto labels = slots();
    for (std::size_t i = 0; i < labels.size(); ++i)
        d.ref("textoOpcion" + std::to_string(i), labels[i], Ref::Optional);
}

} // namespace lw::game
