/*
 * Places the on-screen joystick and buttons, tracks which finger holds which control, and feeds
 * the rig as Source::Touch. layout() sets each control's home and place() works out its centre
 * from there, moving it off the rectangles to keep clear. Drawing, hit testing and the list of
 * shown controls all ask reachable(), so what is seen and what can be pressed agree. fingers_
 * stores indices into controls_, so the fingers must be released before that list is rebuilt, and
 * the joystick must stay first in it because setStick() reads the front.
 */
#include "engine/sdl/touch_controls.h"

#include "engine/sdl/painter.h"
#include "engine/sdl/textures.h"

#include <algorithm>
#include <cmath>

namespace lw::engine::sdl {

namespace {
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Whether a disc overlaps a rectangle.
bool overlaps(Vec2 center, float radius, const Rect& r) {
    // The nearest point of the rectangle to the centre; a centre inside gives distance 0. Touching
    // at exactly the radius is no overlap. Width and height must not be negative, as std::clamp
    // needs its bounds in order.
    Vec2 nearest{std::clamp(center.x, r.x, r.x + r.width), std::clamp(center.y, r.y, r.y + r.height)};
    return length(center - nearest) < radius;
}
} // namespace

float pixelsPerDp(float dpi, Vec2 screen) {
    // 320 dots per inch give 2 pixels per dp; without a usable figure, a short side of 720 pixels
    // gives 2 as well.
    if (dpi > 0 && std::isfinite(dpi)) return dpi / 160;
    return std::max(std::min(screen.x, screen.y), 1.0f) / 360;
}

void TouchControls::layout(Vec2 screen, float pixelsPerDp) {
    // Unchanged sizes return early, so a repeated call does not make the player's fingers lose
    // their controls.
    if (screen == screen_ && pixelsPerDp == pixelsPerDp_ && !controls_.empty()) return;
    // Has to come before the list is cleared, since the held indices would otherwise point into
    // the new one.
    releaseAll();
    screen_ = screen;
    pixelsPerDp_ = pixelsPerDp;
    // One unit is a 720th of the shorter side, so the controls keep their size in the hand on any screen; a
    // button is never under 48 dp across.
    float u = std::max(std::min(screen.x, screen.y), 1.0f) / 720.0f;
    // On a 1280 x 720 screen u is 1, so 44 units are 44 pixels; at 2 pixels per dp the minimum of
    // 48 wins.
    auto radius = [&](float units) { return std::max(units * u, 24 * pixelsPerDp); };
    float m = 40 * u;
    controls_.clear();
    // The joystick, known by its empty button name. With u at 1 its centre is (160, 160) and its
    // radius 120.
    controls_.push_back({"", "", {m + 120 * u, m + 120 * u}, 120 * u});
    Vec2 a{screen.x - m - 90 * u, m + 90 * u}; // the main button, bottom right
    controls_.push_back({"Run", "touch/glyph_run", a, radius(62)});
    controls_.push_back({"Lantern", "touch/glyph_lantern", {a.x - 10 * u, a.y + 160 * u}, radius(50)});
    controls_.push_back({"Interact", "touch/glyph_interact", {a.x - 170 * u, a.y - 10 * u}, radius(56)});
    controls_.push_back({"Hotbar", "touch/glyph_hotbar", {a.x - 150 * u, a.y + 150 * u}, radius(44)});
    controls_.push_back({"Plant", "touch/glyph_plant", {a.x - 150 * u, a.y + 250 * u}, radius(46)});
    controls_.push_back({"Water", "touch/glyph_water", {a.x - 20 * u, a.y + 290 * u}, radius(46)});
    controls_.push_back({"Start", "touch/glyph_pause", {screen.x - m - 50 * u, screen.y - m - 50 * u}, radius(50)});
    controls_.back().always = true;
    for (Control& c : controls_) c.center = c.home;
    place();
}

// Unchanged rectangles cost nothing; changed ones place everything anew from home, so controls
// return once the space is free.
void TouchControls::setKeepClear(std::vector<Rect> rects) {
    if (rects == keepClear_) return;
    keepClear_ = std::move(rects);
    place();
}

bool TouchControls::clearAt(const Control& c, Vec2 at) const {
    if (at.x - c.radius < 0 || at.y - c.radius < 0 || at.x + c.radius > screen_.x || at.y + c.radius > screen_.y)
        return false;
    for (const Rect& r : keepClear_)
        if (overlaps(at, c.radius, r)) return false;
    // Compares with where the others are now, and skips those left out, since they take up no
    // room.
    for (const Control& o : controls_)
        if (&o != &c && !o.pushedOut && length(at - o.center) < c.radius + o.radius) return false;
    return true;
}

void TouchControls::place() {
    float gap = 8 * std::max(std::min(screen_.x, screen_.y), 1.0f) / 720.0f;
    std::vector<bool> held(controls_.size(), false);
    for (auto& [finger, index] : fingers_) held[index] = true;
    // All free controls go home before any is moved, so that clearAt() below does not measure
    // against places left from the last pass.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (held[i]) continue;
        controls_[i].center = controls_[i].home;
        controls_[i].pushedOut = false;
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Control& c = controls_[i];
        auto covers = [&](const Rect& r) { return overlaps(c.home, c.radius, r); };
        // Controls are moved in list order, so a later one has to find room around those already
        // pushed aside.
        if (held[i] || std::none_of(keepClear_.begin(), keepClear_.end(), covers)) continue;
        // The least push off each rectangle it covers, along each of the four ways.
        std::vector<Vec2> tries;
        for (const Rect& r : keepClear_) {
            if (!covers(r)) continue;
            // The gap goes on top of the radius. With a rectangle's top at 100, a radius of 62 and
            // a gap of 8, the new centre is at y 170.
            tries.push_back({c.home.x, r.y + r.height + c.radius + gap});
            tries.push_back({c.home.x, r.y - c.radius - gap});
            tries.push_back({r.x - c.radius - gap, c.home.y});
            tries.push_back({r.x + r.width + c.radius + gap, c.home.y});
        }
        // Sorted by distance from home, so the first clear place is also the shortest push.
        std::sort(tries.begin(), tries.end(), [&](Vec2 a, Vec2 b) { return length(a - c.home) < length(b - c.home); });
        auto clear = std::find_if(tries.begin(), tries.end(), [&](Vec2 at) { return clearAt(c, at); });
        // With no clear place the centre stays at home, but reachable() turns the control down, so
        // it is neither drawn nor pressed.
        c.pushedOut = clear == tries.end();
        if (!c.pushedOut) c.center = *clear;
    }
}

std::vector<TouchControls::Shown> TouchControls::shownControls() const {
    std::vector<Shown> out;
    if (!shown_) return out;
    for (const Control& c : controls_)
        if (reachable(c)) out.push_back({c.button, c.center, c.radius});
    return out;
}

bool TouchControls::reachable(const Control& c) const {
    if (!shown_ || (!all_ && !c.always) || c.pushedOut) return false;
    // Left out when any of it overlaps the panel.
    return !covered_ || !overlaps(c.center, c.radius, *covered_);
}

void TouchControls::setCovered(const std::optional<Rect>& opaque) {
    // Only a screen over the middle counts: a box along an edge, such as the crow's speech box, leaves the
    // controls where they are, since the player still needs them while it shows.
    Vec2 middle = screen_ * 0.5f;
    std::optional<Rect> panel = opaque;
    if (panel && !(panel->x <= middle.x && middle.x <= panel->x + panel->width && panel->y <= middle.y &&
                   middle.y <= panel->y + panel->height))
        panel.reset();
    // Compared after the test for the middle, so a box along an edge counts as no panel and
    // changes nothing.
    if (panel == covered_) return;
    covered_ = panel;
    // A finger on a control that a panel now covers lets go of it.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Control& c = controls_[it->second];
        if (reachable(c)) {
            ++it;
            continue;
        }
        // Taken out of the map first, with erase() giving the next entry; `c` lives in controls_
        // and stays valid for letGo().
        it = fingers_.erase(it);
        letGo(c);
    }
}

void TouchControls::setShown(bool shown, bool all) {
    if (shown == shown_ && all == all_) return;
    shown_ = shown;
    all_ = all;
    // A finger may hold a control that has just gone, so every hold ends when the set changes.
    releaseAll();
}

TouchControls::Control* TouchControls::hit(Vec2 p) {
    if (!shown_) return nullptr;
    Control* best = nullptr;
    float bestDist = 0;
    for (Control& c : controls_) {
        if (!reachable(c)) continue;
        // The joystick takes a wide ring around its base; buttons a little more than they show.
        float reach = c.button.empty() ? c.radius * 1.6f : c.radius * 1.15f;
        float d = length(p - c.center);
        // Distance is measured as a share of each control's reach, so large and small ones compare
        // fairly. 96 pixels from a joystick reaching 192 is 0.5 and wins over 46 from a button
        // reaching 57.5, which is 0.8.
        if (d <= reach && (!best || d / reach < bestDist)) {
            best = &c;
            bestDist = d / reach;
        }
    }
    return best;
}

void TouchControls::press(Control& c, bool down) {
    c.pressed = down;
    if (!c.button.empty()) rig_.setButton(Source::Touch, InputRig::buttonIndex(c.button), down);
}

void TouchControls::setStick(Vec2 p) {
    const Control& j = controls_.front();
    // The offset in radii, capped at length 1. With the base at (160, 160) and radius 120, a
    // finger at (220, 160) gives (0.5, 0), and one at (400, 160) gives (1, 0).
    Vec2 d = (p - j.center) * (1 / j.radius);
    float l = length(d);
    if (l > 1) d = d * (1 / l);
    stick_ = d;
    rig_.setAxis(Source::Touch, input::AxisName("Horizontal").index(), d.x);
    rig_.setAxis(Source::Touch, input::AxisName("Vertical").index(), d.y);
}

bool TouchControls::fingerDown(std::int64_t id, Vec2 p) {
    Control* c = hit(p);
    if (!c) return false;
    // The place in controls_ serves as the key, as the fingers_ map stores indices and not
    // pointers.
    auto index = std::size_t(c - controls_.data());
    // One finger per control: a second finger on a held control passes through to the UI.
    for (auto& [f, i] : fingers_)
        if (i == index) return false;
    fingers_[id] = index;
    if (c->button.empty()) {
        c->pressed = true;
        setStick(p);
    } else {
        press(*c, true);
    }
    return true;
}

// No hit test here: a finger keeps its control wherever it slides, so the joystick still steers
// far outside its ring.
bool TouchControls::fingerMove(std::int64_t id, Vec2 p) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return false;
    Control& c = controls_[it->second];
    if (c.button.empty()) setStick(p);
    return true;
}

bool TouchControls::fingerUp(std::int64_t id) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return false;
    Control& c = controls_[it->second];
    // Must come before place(), which leaves any control still listed in fingers_ where it is.
    fingers_.erase(it);
    letGo(c);
    place(); // a control held while something came up over it stands aside now
    return true;
}

void TouchControls::letGo(Control& c) {
    if (c.button.empty()) {
        c.pressed = false;
        // A finger at the centre is an offset of 0, so this sets both axes back to rest.
        setStick(c.center);
    } else {
        press(c, false);
    }
}

// Clears the state on this side and lets the rig drop the whole source at once, instead of
// releasing control by control.
void TouchControls::releaseAll() {
    for (Control& c : controls_) c.pressed = false;
    fingers_.clear();
    stick_ = {};
    rig_.releaseAll(Source::Touch);
}

void TouchControls::draw(Painter& painter, Textures& textures) const {
    if (!shown_) return;
    auto image = [&](std::string_view name, Vec2 center, float radius, Color color) {
        const SpriteRef* ref = textures.sprite(name);
        // Without the image a square of the same extent at half the opacity is drawn, so the
        // control can still be found.
        if (!ref) {
            painter.fill(center.x - radius, center.y - radius, radius * 2, radius * 2, {color.r, color.g, color.b, color.a * 0.5f});
            return;
        }
        painter.rect(ref->texture.id, center.x - radius, center.y - radius, radius * 2, radius * 2,
                     {ref->u0, ref->v0, ref->u1, ref->v1}, color);
    };
    for (const Control& c : controls_) {
        if (!reachable(c)) continue;
        if (c.button.empty()) {
            image("touch/joystick_base", c.center, c.radius, {1, 1, 1, 0.55f});
            // At a full push the knob's centre sits on the rim of the base: (1, 0) with radius 120
            // moves it 120 pixels to the right.
            Vec2 knob = c.center + stick_ * c.radius;
            image("touch/joystick_knob", knob, c.radius * 0.45f, {1, 1, 1, c.pressed ? 0.9f : 0.7f});
            continue;
        }
        image(c.pressed ? "touch/touch_button_pressed" : "touch/touch_button", c.center, c.radius,
              {1, 1, 1, c.pressed ? 0.85f : 0.6f});
        image(c.glyph, c.center, c.radius * 0.6f, {1, 1, 1, c.pressed ? 1.0f : 0.85f});
    }
}

} // namespace lw::engine::sdl
