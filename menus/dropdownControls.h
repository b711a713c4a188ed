#pragma once
// The options' control-scheme dropdown: the chosen scheme is stored as "SelectedOption" (saved at once) and
// the tutorial texts, their controls named for the scheme, are written into their labels in the stored
// language. A scene without tutorial labels leaves the slots empty.
#include "platform/object.h"
#include "platform/ui.h"

#include <array>
#include <string_view>

namespace lw::game {

class dropdownControls : public Component {
public:
    static constexpr std::string_view SelectedOptionKey = "SelectedOption";
    static constexpr int schemeCount = 3; // the schemes the dropdown and the first-launch chooser offer

    Dropdown* dropdown = nullptr;
    TextLabel* textoOpcion0 = nullptr;
    TextLabel* textoOpcion1 = nullptr;
    TextLabel* textoOpcion2 = nullptr;
    TextLabel* textoOpcion3 = nullptr;
    TextLabel* textoOpcion4 = nullptr;
    TextLabel* textoOpcion5 = nullptr;
    TextLabel* textoOpcion6 = nullptr;
    TextLabel* textoOpcion7 = nullptr;
    TextLabel* textoOpcion8 = nullptr;
    TextLabel* textoOpcion9 = nullptr;
    TextLabel* textoOpcion10 = nullptr;

    void start() override;
    void describe(Describe& d) override;

    // Stores the scheme and writes the texts. The slots' labels must live as long as the scene: a label
    // that is removed earlier (as the opening removes its get-up prompt) is not to be given to a slot.
    void OnDropdownValueChanged(int index);

    // The stored scheme, or 0 (with a log line) when what is stored is not one of the schemes.
    static int storedScheme();

private:
    std::array<TextLabel*, 11> slots() const;
};

} // namespace lw::game
