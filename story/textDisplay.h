#pragma once
// The typewriter of the speech lines: each time its line is shown, the label's text is typed out again one
// character at a time, with a longer pause after a sentence's end; markup tags appear whole at once.
// Whenever it is not typing, the label holds the whole text, so a line hidden half-typed is whole again; a
// text written into the label while it is typed is shown whole at once. When the player changes the language,
// the line shown is typed again in the new one.
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <string>

namespace lw::game {

class textDisplay : public Component {
public:
    float letterDelay = 0.1f;  // seconds after each character; twelve times that after ".", "!" or "?"
    TextLabel* text = nullptr; // the label it types into

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void describe(Describe& d) override;

    Routine DisplayText();

private:
    std::string fullText; // the line's whole text
    std::string typed_;   // what the typing has put in the label so far
    int language_ = -1;   // the stored language the line was typed in
};

} // namespace lw::game
