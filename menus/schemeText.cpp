#include "menus/schemeText.h"

#include "menus/dropdownControls.h"
#include "platform/settings.h"

#include <array>

namespace lw::game {

namespace {

// The inline icons of the "icons" set after its own five: the keys, the gamepad's buttons, the touch buttons,
// each in the order of `controls`.
constexpr std::array<std::string_view, 7> controls{"Interact", "Plant", "Water", "Run", "Hotbar", "Start", "Lantern"};
constexpr std::array<std::array<int, 7>, dropdownControls::schemeCount> icons{{
    {19, 21, 22, 20, 23, 25, 24}, // touch: the on-screen buttons
    {12, 14, 15, 13, 16, 18, 17}, // gamepad: A, X, Y, B, left shoulder, Start, right shoulder
    {5, 6, 7, 8, 9, 10, 11},      // keyboard: E, Q, R, Shift, Tab, Return, L
}};
constexpr std::array<std::string_view, dropdownControls::schemeCount> moving{"使用左下角摇杆", "用左摇杆走路",
                                                                              "用 WASD 或方向键走路"};

// A control's icon, drawn a little larger than the text round it so that a key's letter reads.
std::string iconMarkup(int icon) { return "<size=140%><sprite=" + std::to_string(icon) + "></size>"; }

int storedScheme() { return settings::getInt(dropdownControls::SelectedOptionKey, 0); }

} // namespace

std::string controlText(std::string_view text, int scheme) {
    if (scheme < 0 || scheme >= dropdownControls::schemeCount) scheme = 0;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        std::string_view name = text.substr(i + 1, close - i - 1);
        std::string written;
        if (name == "move") written = moving[std::size_t(scheme)];
        for (std::size_t c = 0; c < controls.size(); ++c)
            if (name == controls[c]) written = iconMarkup(icons[std::size_t(scheme)][c]);
        out += written.empty() ? std::string(text.substr(i, close - i + 1)) : written; // unknown: as written
        i = close + 1;
    }
    return out;
}

std::string controlText(std::string_view text) { return controlText(text, storedScheme()); }

void schemeText::refresh() {
    int scheme = storedScheme();
    if (scheme == written_) return;
    written_ = scheme;
    label->text = controlText(text, scheme);
}

void schemeText::describe(Describe& d) {
    d.ref("label", label);
    d.field("text", text);
}

} // namespace lw::game
