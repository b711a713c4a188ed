#pragma once
// The options' "语言 / Language" dropdown: shows the stored setting "language" and stores each change at once;
// every text on screen follows it (menus/localText.h). A stored value that is not a language is said once when
// the scene starts and read as Chinese; it stays stored until the player chooses.
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class languageDropdown : public Component {
public:
    Dropdown* dropdown = nullptr; // its options in the order of texts::Language: "中文", "English"

    void start() override;
    void describe(Describe& d) override;

    void ChangeLanguage(int index);
    // Chooses the language after the one chosen, in the dropdown too (the first-launch question's button).
    void NextLanguage();
};

} // namespace lw::game
