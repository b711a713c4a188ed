#pragma once
// Texts that name the player's controls follow the control scheme ("SelectedOption": 0 touch, 1 gamepad,
// 2 keyboard). In a text "{Interact}", "{Run}", "{Plant}", "{Water}", "{Hotbar}", "{Lantern}" and "{Start}"
// stand for the control that does it, shown as its inline icon: the key's cap, the gamepad's button in its
// colour, or the picture of the on-screen button; "{move}" stands for the words that say how to walk.
#include "platform/object.h"
#include "platform/ui.h"

#include <string>
#include <string_view>

namespace lw::game {

// The text with its controls written for the scheme (a scheme out of range reads as 0).
std::string controlText(std::string_view text, int scheme);
// The same for the stored scheme.
std::string controlText(std::string_view text);

// A label whose text names controls: written for the stored scheme when it is shown, and again whenever the
// scheme changes.
class schemeText : public Component {
public:
    TextLabel* label = nullptr;
    std::string text; // the label's text with its controls in braces

    void onEnable() override { refresh(); }
    void update() override { refresh(); }
    void describe(Describe& d) override;

private:
    void refresh();
    int written_ = -1; // the stored scheme the label was last written for
};

} // namespace lw::game
