#pragma once
// The bot's hands: buttons, axes and keys through the input rig's script source, as a pad or a keyboard
// gives them. A tap goes down now and up before the next frame after, so the game sees one press.
#include "engine/engine.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"


namespace lw::autoplay {

class Controls {
public:
    explicit Controls(engine::Engine& engine) : engine_(engine) {}

    // Lets go of what was tapped for the last frame; called before each frame.
    void beforeFrame();

    void hold(input::ButtonName button);
    void release(input::ButtonName button);
    void tap(input::ButtonName button);
    void tapKey(Key key);
    // The walk, on the ground: X along Horizontal, Z along Vertical, at most 1 long.
    void walk(Vec3 direction);
    void stop() { walk({}); }
    // Presses a UI button as a tap does: it takes the selection and the coming frame submits it. A recording
    // has it as the button's click line.
    void submit(Object& element);

private:
    engine::Engine& engine_;
    int tappedButton_ = -1;
    bool tappedKey_ = false;
    Key key_ = Key::Return;
};

} // namespace lw::autoplay
