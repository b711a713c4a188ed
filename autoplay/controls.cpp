/*
 * Turns the bot's decisions into input under the script source. A hold lasts until its release,
 * while a tap is remembered and let go by the next beforeFrame(), so that must run once before
 * each engine frame.
 */
#include "autoplay/controls.h"

#include "engine/input_rig.h"
#include "engine/ui.h"
#include "platform/ui.h"

namespace lw::autoplay {

using engine::InputRig;
using engine::Source;

void Controls::beforeFrame() {
    if (tappedButton_ >= 0) engine_.input().setButton(Source::Script, tappedButton_, false);
    if (tappedKey_) engine_.input().setKey(Source::Script, key_, false);
    tappedButton_ = -1;
    tappedKey_ = false;
}

void Controls::hold(input::ButtonName button) {
    engine_.input().setButton(Source::Script, button.index(), true);
}

void Controls::release(input::ButtonName button) {
    engine_.input().setButton(Source::Script, button.index(), false);
}

void Controls::tap(input::ButtonName button) {
    hold(button);
    // There is one slot for buttons: a second, different tap before the next beforeFrame() would
    // leave the first button down.
    tappedButton_ = button.index();
}

void Controls::tapKey(Key key) {
    engine_.input().setKey(Source::Script, key, true);
    key_ = key;
    tappedKey_ = true;
}

void Controls::walk(Vec3 direction) {
    Vec3 d = direction.clampedTo(1);
    engine_.input().setAxis(Source::Script, input::AxisName("Horizontal").index(), d.x);
    engine_.input().setAxis(Source::Script, input::AxisName("Vertical").index(), d.z);
}

void Controls::submit(Object& element) {
    // Selecting comes first, since submit() is given no element.
    ui::select(&element);
    engine::ui::submit();
    // What the selection amounts to, so that a recording of the bot's run replays it.
    engine_.input().record("click " + element.name());
}

} // namespace lw::autoplay
