#pragma once
// The on-screen controls of a touch screen: a joystick for "Horizontal" / "Vertical" at the bottom left,
// "Run" and "Lantern" at the bottom right, the pause ("Start") button at the top right. Only buttons the
// game reads are shown: "Interact", "Plant", "Water" and "Hotbar" join them with the trade and the farming.
// Fingers (or the mouse, when asked) that land on a control hold it; the rest go on to the UI. They feed the
// rig as Source::Touch.
#include "engine/input_rig.h"
#include "platform/math.h"
#include "platform/ui.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace lw::engine::sdl {

class Painter;
class Textures;

// Screen pixels per dp: from the display's dots per inch when the system reports them (0 when not), else
// from the screen's short side taken as 360 dp, the narrowest of phones.
float pixelsPerDp(float dpi, Vec2 screen);

class TouchControls {
public:
    explicit TouchControls(InputRig& rig) : rig_(rig) {}

    // Lays the controls out for a screen of this many pixels; every button is at least 48 dp across.
    void layout(Vec2 screen, float pixelsPerDp);
    // Which controls are there: `all` the joystick and buttons, else only the pause button.
    void setShown(bool shown, bool all);
    bool shown() const { return shown_; }
    // The opaque panel over the screen now (the shop's, the wardrobe's), if any: controls it overlaps are neither
    // drawn over it nor take fingers, so its own buttons stay in reach. A panel clear of the screen's middle
    // (a box along an edge) is not a screen of its own and covers nothing.
    void setCovered(const std::optional<Rect>& panel);
    // What no control may cover (the buttons on show, a box the player reads): a control that would is pushed
    // aside, up, down, left or right by the least way that clears them, the screen's edges and the other
    // controls; one with no such place is left out. A held control stays where it is until it is let go.
    void setKeepClear(std::vector<Rect> rects);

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
    // What is on show: each control's button (empty: the joystick), centre and radius in pixels.
    struct Shown {
        std::string_view button;
        Vec2 center;
        float radius;
    };
    std::vector<Shown> shownControls() const;

private:
    struct Control {
        std::string_view button; // empty: the joystick
        std::string_view glyph;
        Vec2 home;   // where the layout puts it
        float radius;
        Vec2 center{}; // where it is now: home, or pushed aside
        bool pressed = false;
        bool always = false; // the pause button shows even when the others do not
        bool pushedOut = false; // no place clear of what must be kept clear
    };
    void place();
    bool clearAt(const Control& c, Vec2 at) const;
    bool reachable(const Control& c) const;
    Control* hit(Vec2 p);
    void setStick(Vec2 p);
    void press(Control& c, bool down);
    void letGo(Control& c);

    InputRig& rig_;
    std::vector<Control> controls_;
    std::map<std::int64_t, std::size_t> fingers_; // finger -> control index
    Vec2 stick_{};
    Vec2 screen_{1280, 720};
    float pixelsPerDp_ = 0;
    bool shown_ = false, all_ = true;
    std::optional<Rect> covered_;
    std::vector<Rect> keepClear_;
};

} // namespace lw::engine::sdl
