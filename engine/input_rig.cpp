/*
 * Turns the hold, release, axis and scroll events of several sources into one steady state per
 * frame. The set calls store what a source holds at once and pass changes on to the recorder and
 * the journal, while readers keep seeing the last frame until beginFrame() folds in what happened
 * since. A button or key is down as long as at least one source holds it. The lw::input functions
 * at the end read that state from the current engine, so an Engine must exist when they are
 * called.
 */
#include "engine/input_rig.h"

#include "engine/engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lw::engine {

namespace {
template <std::size_t N> int indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}
// to_chars picks the shortest text that reads back as the same float, so a recorded value loses
// nothing: 0.3f becomes 0.3.
std::string number(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace

int InputRig::buttonIndex(std::string_view name) { return indexOf(buttonNames, name); }
int InputRig::axisIndex(std::string_view name) { return indexOf(axisNames, name); }
int InputRig::keyIndex(std::string_view name) { return indexOf(keyNames, name); }

// Edges are taken over all sources together: if keyboard and gamepad both hold a button and one
// lets go, before and after are both true and no release is noted.
void InputRig::change(Switch& s, Source src, bool down) {
    bool before = std::any_of(s.bySource.begin(), s.bySource.end(), [](bool b) { return b; });
    s.bySource[std::size_t(src)] = down;
    bool after = std::any_of(s.bySource.begin(), s.bySource.end(), [](bool b) { return b; });
    if (!before && after) s.wentDown = true;
    if (before && !after) s.wentUp = true;
}

void InputRig::tell(Source s, const std::string& action) const {
    if (recorder_) recorder_(action);
    note(s, action);
}

void InputRig::setButton(Source s, int button, bool down) {
    if (button < 0 || button >= int(buttons_.size())) return;
    // A repeat of the same state stops here, so the recorder and the journal get changes only.
    if (buttons_[button].bySource[std::size_t(s)] == down) return;
    change(buttons_[button], s, down);
    tell(s, std::string(down ? "hold " : "release ") + std::string(buttonNames[button]));
}

void InputRig::setKey(Source s, Key k, bool down) {
    auto i = std::size_t(k);
    if (i >= keys_.size() || keys_[i].bySource[std::size_t(s)] == down) return;
    change(keys_[i], s, down);
    tell(s, std::string(down ? "hold " : "release ") + std::string(keyNames[i]));
}

void InputRig::setAxis(Source s, int axis, float value) {
    if (axis < 0 || axis >= int(axes_.size())) return;
    // clamp would let a NaN through, and as NaN equals nothing, the test for an unchanged value
    // below would not stop repeats. An infinity becomes 0 too, not 1.
    if (!std::isfinite(value)) value = 0;
    value = std::clamp(value, -1.0f, 1.0f);
    if (axes_[axis][std::size_t(s)] == value) return;
    axes_[axis][std::size_t(s)] = value;
    tell(s, "axis " + std::string(axisNames[axis]) + " " + number(value));
}

void InputRig::addScroll(float steps) {
    if (!std::isfinite(steps) || steps == 0) return;
    scrollPending_ += steps;
    tell(Source::Script, "scroll " + number(steps));
}

// Going through the set calls reports just what this source held; what other sources hold stays
// down.
void InputRig::releaseAll(Source s) {
    for (std::size_t b = 0; b < buttons_.size(); ++b) setButton(s, int(b), false);
    for (std::size_t k = 0; k < keys_.size(); ++k) setKey(s, Key(k), false);
    for (std::size_t a = 0; a < axes_.size(); ++a) setAxis(s, int(a), 0);
}

void InputRig::clear() {
    buttons_ = {};
    keys_ = {};
    axes_ = {};
    axisNow_ = {};
    scrollPending_ = scroll_ = 0;
}

void InputRig::beginFrame() {
    // A press that went down and up again since the last frame (a quick tap on a slow frame) is held for this
    // one frame and let go in the next, so that whoever reads "held" sees it as well as whoever reads "pressed".
    auto fold = [](Switch& s) {
        bool now = std::any_of(s.bySource.begin(), s.bySource.end(), [](bool b) { return b; });
        bool tapped = s.wentDown && !now;
        s.held = now || tapped;
        s.pressed = s.wentDown;
        // A tap before frame 5 is held and pressed in 5, and releaseNext makes it released in 6. A
        // held button let go and pressed again between two frames is pressed and released at once,
        // and stays held.
        s.released = s.releaseNext || (s.wentUp && !tapped);
        s.releaseNext = tapped;
        s.wentDown = s.wentUp = false;
    };
    for (auto& b : buttons_) fold(b);
    for (auto& k : keys_) fold(k);
    // Where several sources push one axis, the strongest push wins.
    for (std::size_t a = 0; a < axes_.size(); ++a) {
        // Pushes of 0.4 and -0.9 give -0.9; at equal strength the source listed first in Source
        // wins.
        float best = 0;
        for (float v : axes_[a])
            if (std::fabs(v) > std::fabs(best)) best = v;
        axisNow_[a] = best;
    }
    scroll_ = scrollPending_;
    scrollPending_ = 0;
}

float InputRig::axis(int a) const { return a >= 0 && a < int(axisNow_.size()) ? axisNow_[a] : 0; }

} // namespace lw::engine

namespace lw::input {

using engine::Engine;
using engine::InputRig;

float axis(AxisName name) { return Engine::current().input().axis(name.index()); }
bool button(ButtonName name) { return Engine::current().input().button(name.index()); }
bool buttonPressed(ButtonName name) { return Engine::current().input().buttonPressed(name.index()); }
bool buttonReleased(ButtonName name) { return Engine::current().input().buttonReleased(name.index()); }
bool key(Key k) { return Engine::current().input().key(k); }
bool keyPressed(Key k) { return Engine::current().input().keyPressed(k); }
bool keyReleased(Key k) { return Engine::current().input().keyReleased(k); }
float scrollDelta() { return Engine::current().input().scroll(); }

} // namespace lw::input
