/*
 * Ties the toggle to the stored setting: start shows it, on when nothing is stored, without firing
 * the handler; captions may be null, so each change tests it.
 */
#include "menus/captionsToggle.h"

#include "platform/settings.h"
#include "presentation/dangerCaptions.h"

namespace lw::game {

void captionsToggle::start() {
    toggle->setIsOnWithoutNotify(settings::getInt("captions", 1) != 0);
    toggle->onValueChanged([this](bool on) {
        settings::setInt("captions", on ? 1 : 0);
        settings::save();
        if (captions) captions->captionsOn = on;
    });
}

void captionsToggle::describe(Describe& d) {
    d.ref("toggle", toggle);
    d.ref("captions", captions, Ref::Optional);
}

} // namespace lw::game
