#pragma once
// Texts on screen in the stored language (core/texts.h), with the controls they name written for the stored
// control scheme ("SelectedOption": 0 touch, 1 gamepad, 2 keyboard). In a text "{Interact}", "{Run}",
// "{Plant}", "{Water}", "{Hotbar}", "{Lantern}" and "{Start}" stand for the control that does it, shown as its
// inline icon: the key's cap, the gamepad's button in its colour, or the picture of the on-screen button;
// "{move}" stands for the words that say how to walk.
#include "core/texts.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <string>
#include <string_view>
#include <vector>

namespace lw::game {

// The text with its controls written for the scheme (a scheme out of range reads as 0), the words in the
// language given or the stored one.
std::string controlText(std::string_view text, int scheme, texts::Language language);
std::string controlText(std::string_view text, int scheme);
// The same for the stored scheme.
std::string controlText(std::string_view text);

// A label whose text is a key of the text tables: written in the stored language, its controls for the stored
// scheme, when it is shown and again whenever either changes.
class localText : public Component {
public:
    TextLabel* label = nullptr;
    std::string key; // the text's key; an empty key leaves the label empty

    // Shows the text of another key at once.
    void show(std::string_view key);

    // Writes the label when its key, the scheme or the language changed since it was last written.
    void refresh();

    void onEnable() override { refresh(); }
    void update() override { refresh(); }
    void describe(Describe& d) override;

private:
    std::string written_; // the key the label was last written for
    int scheme_ = -1;     // and the scheme and language
    int language_ = -1;
};

// Writes the text under key into the label, in the stored language for the stored scheme; a label that follows
// its key (a localText) follows this key from now on, whenever the language or the scheme changes.
void showText(TextLabel& label, std::string_view key);

// A dropdown whose options are keys of the text tables, written in the stored language when it starts and
// whenever the language changes, keeping the option chosen.
class localOptions : public Component {
public:
    Dropdown* dropdown = nullptr;
    std::vector<std::string> keys; // one an option, in the dropdown's order

    void start() override { refresh(); }
    void update() override { refresh(); }
    void describe(Describe& d) override;

private:
    void refresh();
    int language_ = -1;
};

} // namespace lw::game
