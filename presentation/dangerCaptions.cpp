/*
 * Rebuilds the label on each update from the captions now playing, and shows the panel only while
 * there is text.
 */
#include "presentation/dangerCaptions.h"

#include "platform/audio.h"
#include "platform/settings.h"

namespace lw::game {

// A missing setting counts as on, and the stored choice replaces the scene's captionsOn.
void dangerCaptions::start() { captionsOn = settings::getInt("captions", 1) != 0; }

void dangerCaptions::update() {
    std::string lines;
    // With captions off the text stays empty, which also hides the panel.
    if (captionsOn)
        for (const std::string& caption : audio::playingCaptions()) lines += (lines.empty() ? "" : "<br>") + caption;
    label->text = lines;
    panel->setActive(!lines.empty());
}

void dangerCaptions::describe(Describe& d) {
    d.ref("label", label);
    d.ref("panel", panel);
    d.field("captionsOn", captionsOn);
}

} // namespace lw::game
