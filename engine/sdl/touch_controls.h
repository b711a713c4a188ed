#pragma once
// The on-screen controls of a touch screen: a joystick for "Horizontal" / "Vertical" at the bottom left and
// the rig's buttons at the bottom right, the pause ("Start") button at the top right. Fingers (or the mouse,
// when asked) that land on a control hold it; the rest go on to the UI. They feed the rig as Source::Touch.
#include "engine/input_rig.h"
#include "platform/math.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace lw::engine::sdl {

class Painter;
class Textures;

class TouchControls {
public:
    explicit TouchControls(InputRig& rig) : rig_(rig) {}

    // Lays the controls out for a screen of this many pixels.
    void layout(Vec2 screen);
    // Which controls are there: `all` the joystick and buttons, else only the pause button.
    void setShown(bool shown, bool all);
    bool shown() const { return shown_; }

    // A finger (or the mouse, id -1) at a screen point (pixels, origin bottom left). down: true when a
    // control took it; the same finger's moves and lift then go to it as well.
    bool fingerDown(std::int64_t id, Vec2 p);
    bool fingerMove(std::int64_t id, Vec2 p);
    bool fingerUp(std::int64_t id);
    bool holds(std::int64_t id) const { return fingers_.count(id) > 0; }
    // Lets go of every control.
    void releaseAll();

    void draw(Painter& painter, Textures& textures) const;

    // The joystick's current push (-1..1 each way, up positive), for tests.
    Vec2 stick() const { return stick_; }

private:
    struct Control {
        std::string_view button; // empty: the joystick
        std::string_view glyph;
        Vec2 center;
        float radius;
        bool pressed = false;
        bool always = false; // the pause button shows even when the others do not
    };
    Control* hit(Vec2 p);
    void setStick(Vec2 p);
    void press(Control& c, bool down);

    InputRig& rig_;
    std::vector<Control> controls_;
    std::map<std::int64_t, std::size_t> fingers_; // finger -> control index
    Vec2 stick_{};
    Vec2 screen_{1280, 720};
    bool shown_ = false, all_ = true;
};

} // namespace lw::engine::sdl
