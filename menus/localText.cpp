#include "menus/localText.h"

#include "core/texts.h"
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
// The words that say how to walk, by scheme.
constexpr std::array<std::string_view, dropdownControls::schemeCount> moving{"controls.move.touch", "controls.move.gamepad",
                                                                              "controls.move.keyboard"};

// A control's icon, drawn a little larger than the text round it so that a key's letter reads.
std::string iconMarkup(int icon) { return "<size=140%><sprite=" + std::to_string(icon) + "></size>"; }

int storedScheme() { return settings::getInt(dropdownControls::SelectedOptionKey, 0); }

} // namespace

std::string controlText(std::string_view text, int scheme, texts::Language language) {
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
        if (name == "move") written = texts::text(moving[std::size_t(scheme)], language);
        for (std::size_t c = 0; c < controls.size(); ++c)
            if (name == controls[c]) written = iconMarkup(icons[std::size_t(scheme)][c]);
        out += written.empty() ? std::string(text.substr(i, close - i + 1)) : written; // unknown: as written
        i = close + 1;
    }
    return out;
}

std::string controlText(std::string_view text, int scheme) { return controlText(text, scheme, texts::stored()); }

std::string controlText(std::string_view text) { return controlText(text, storedScheme()); }

void localText::show(std::string_view shown) {
    key = shown;
    refresh();
}

void localText::refresh() {
    int scheme = storedScheme();
    int language = int(texts::stored());
    if (scheme == scheme_ && language == language_ && key == written_) return;
    scheme_ = scheme;
    language_ = language;
    written_ = key;
    label->text = key.empty() ? std::string() : controlText(texts::text(key), scheme);
}

void showText(TextLabel& label, std::string_view key) {
    if (auto* shown = label.object().get<localText>(); shown && shown->label == &label)
        shown->show(key);
    else
        label.text = controlText(texts::text(key));
}

void localText::describe(Describe& d) {
    d.ref("label", label);
    d.field("key", key);
}

void localOptions::refresh() {
    int language = int(texts::stored());
    if (language == language_) return;
    language_ = language;
    dropdown->options.clear();
    for (const std::string& k : keys) dropdown->options.push_back(texts::text(k));
    dropdown->refreshShownValue();
}

void localOptions::describe(Describe& d) {
    d.ref("dropdown", dropdown);
}

} // namespace lw::game
