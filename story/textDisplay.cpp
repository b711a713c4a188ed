#include "story/textDisplay.h"

#include "core/texts.h"
#include "menus/localText.h"
#include "platform/text.h"

namespace lw::game {

namespace {

bool endsSentence(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }
bool highSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

} // namespace

void textDisplay::onEnable() {
    language_ = int(texts::stored());
    fullText = text->text;
    typed_.clear();
    text->text.clear();
    startRoutine(DisplayText());
}

void textDisplay::update() {
    if (int(texts::stored()) == language_) return;
    // The label's own text follows the language; it is written now, so that the new line is the one typed.
    if (text->text == typed_) text->text = fullText;
    if (auto* shown = object().get<localText>()) shown->refresh();
    stopAllRoutines();
    onEnable();
}

// Hidden in the middle of typing, the line goes back to its whole text, unless something else has written
// the label since (a new text is the one to type next time).
void textDisplay::onDisable() {
    if (text->text == typed_) text->text = fullText;
}

Routine textDisplay::DisplayText() {
    const std::u16string units = text::toUtf16(fullText);
    std::u16string shown;
    std::size_t i = 0;
    while (i < units.size()) {
        // Something else wrote the label while it was being typed (the control scheme's texts): that text is
        // the line now, shown whole.
        if (text->text != typed_) {
            fullText = text->text;
            co_return;
        }
        char16_t c = units[i];
        if (std::size_t close = units.find(u'>', i); c == u'<' && close != std::u16string::npos) {
            shown.append(units, i, close - i + 1);
            i = close + 1;
            text->text = typed_ = text::fromUtf16(shown);
            continue;
        }
        // A character outside the first plane is two units: they are typed together.
        std::size_t n = highSurrogate(c) && i + 1 < units.size() ? 2 : 1;
        shown.append(units, i, n);
        text->text = typed_ = text::fromUtf16(shown);
        co_await wait(endsSentence(c) ? 12 * letterDelay : letterDelay);
        i += n;
    }
}

void textDisplay::describe(Describe& d) {
    d.field("letterDelay", letterDelay);
    d.ref("text", text);
}

} // namespace lw::game
