/*
 * Turns SDL keyboard, wheel and gamepad events into buttons, keys and axes of the input rig, under
 * the sources Keyboard and Gamepad. handle() updates stored state first: flags for the keys that
 * make axes, and a Pad per connected controller. The axes are then worked out afresh from that
 * whole state, so they depend on what is held, not on the order of events. Return, keypad Enter
 * and a pad's A and B go through menuOrButton(), which asks the UI at the press whether a menu is
 * open. Pads are opened and closed as the device events come, and the destructor closes those
 * still open.
 */
#include "engine/sdl/sdl_input.h"

#include "engine/engine.h"
#include "engine/ui.h"

#include <cmath>
#include <string>

namespace lw::engine::sdl {

namespace {

// Shorter pushes count as rest; the range left, 0.2 to 1, is stretched back to 0 to 1.
constexpr float stickDeadZone = 0.2f;

int buttonOf(std::string_view name) { return InputRig::buttonIndex(name); }
int axisOf(std::string_view name) { return InputRig::axisIndex(name); }

// The raw range is -32768 to 32767, so a full push to the negative side gives about -1.00003 and
// is held at -1.
float stick(Sint16 raw) { return std::fmax(-1.0f, float(raw) / 32767.0f); }

// A radial dead zone, rescaled so a push just past it starts from 0.
void deadZone(float& x, float& y) {
    // Both axes are judged by their joint length, which keeps the direction: (0.36, 0.48) has
    // length 0.6, that becomes 0.4 / 0.8 = 0.5, and the result is (0.3, 0.4).
    float len = std::sqrt(x * x + y * y);
    // Returning here also keeps a length of 0 away from the divisions below.
    if (len < stickDeadZone) {
        x = y = 0;
        return;
    }
    // A corner push can be longer than 1: (1, 1) is about 1.41 long, and the cap makes it about
    // 0.71 each way.
    float scaled = std::fmin(1.0f, (len - stickDeadZone) / (1 - stickDeadZone));
    x = x / len * scaled;
    y = y / len * scaled;
}

float oneAxis(float v) {
    float a = std::fabs(v);
    if (a < stickDeadZone) return 0;
    return std::copysign(std::fmin(1.0f, (a - stickDeadZone) / (1 - stickDeadZone)), v);
}

} // namespace

SdlInput::SdlInput(InputRig& rig) : rig_(rig) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events, so nothing is opened here.
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

// Asking clears the flag, so a second ask with no input in between gives false.
bool SdlInput::usedSinceLastAsk() {
    bool u = used_;
    used_ = false;
    return u;
}

// Letters that steer or zoom only set flags, while the arrows set a flag and also send their menu
// key. A key not listed returns before the axes are refreshed.
void SdlInput::key(SDL_Scancode code, bool down) {
    auto button = [&](std::string_view name) { rig_.setButton(Source::Keyboard, buttonOf(name), down); };
    auto rigKey = [&](Key k) { rig_.setKey(Source::Keyboard, k, down); };
    switch (code) {
    case SDL_SCANCODE_A: left_ = down; break;
    case SDL_SCANCODE_D: right_ = down; break;
    case SDL_SCANCODE_W: up_ = down; break;
    case SDL_SCANCODE_S: down_ = down; break;
    case SDL_SCANCODE_LEFT: arrowLeft_ = down; rigKey(Key::Left); break;
    case SDL_SCANCODE_RIGHT: arrowRight_ = down; rigKey(Key::Right); break;
    case SDL_SCANCODE_UP: arrowUp_ = down; rigKey(Key::Up); break;
    case SDL_SCANCODE_DOWN: arrowDown_ = down; rigKey(Key::Down); break;
    case SDL_SCANCODE_Z: zoomIn_ = down; break;
    case SDL_SCANCODE_X: zoomOut_ = down; break;
    case SDL_SCANCODE_E: button("Interact"); break;
    case SDL_SCANCODE_LSHIFT: button("Run"); break;
    case SDL_SCANCODE_Q: button("Plant"); break;
    case SDL_SCANCODE_R: button("Water"); break;
    case SDL_SCANCODE_TAB: button("Hotbar"); rigKey(Key::Tab); break;
    case SDL_SCANCODE_L: button("Lantern"); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: menuOrButton(return_, down, Source::Keyboard, Key::Return, "Start"); break;
    case SDL_SCANCODE_SPACE: rigKey(Key::Space); break;
    case SDL_SCANCODE_F: rigKey(Key::F); break;
    // A phone's back key is Escape: it closes a panel or a screen, opens the pause menu in play, and on the
    // main menu with nothing open does nothing.
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: rigKey(Key::Escape); break;
    case SDL_SCANCODE_P: rigKey(Key::P); break;
    case SDL_SCANCODE_F3: rigKey(Key::F3); break; // the frame-rate readout
    case SDL_SCANCODE_BACKSPACE: rigKey(Key::Backspace); break;
    default: return;
    }
    refreshKeyboardAxes();
}

void SdlInput::menuOrButton(Shared& s, bool down, Source source, Key menuKey, std::string_view button) {
    // refreshGamepads() calls this on every pass, changed or not; only a real change may go on, or
    // a held button would be asked about the menu again.
    if (down == s.down) return;
    // Asked at the press only. If Return closes the menu it was pressed in, its release must still
    // go to the menu key; asking again at the release would lift the game button and leave the key
    // down.
    if (down) s.menu = ui::menuOpen();
    s.down = down;
    if (s.menu) rig_.setKey(source, menuKey, down);
    else rig_.setButton(source, buttonOf(button), down);
}

void SdlInput::refreshKeyboardAxes() {
    // Opposite keys held together give 1 - 1 = 0. A and Left together give -1, not -2, and letting
    // go of one of them changes nothing.
    auto both = [](bool neg, bool pos) { return float(pos) - float(neg); };
    rig_.setAxis(Source::Keyboard, axisOf("Horizontal"), both(left_ || arrowLeft_, right_ || arrowRight_));
    rig_.setAxis(Source::Keyboard, axisOf("Vertical"), both(down_ || arrowDown_, up_ || arrowUp_));
    rig_.setAxis(Source::Keyboard, axisOf("JoystickZoom"), both(zoomOut_, zoomIn_));
}

void SdlInput::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // Later events name a pad by its instance id, not by the device index it was opened with, so
    // pads_ is keyed by the id.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads_.count(id)) {
        // SDL counts the opens of a controller, so this gives back only the extra one and the pad
        // in pads_ stays open.
        SDL_GameControllerClose(c); // the same pad reported twice
        return;
    }
    pads_[id].controller = c;
    const char* name = SDL_GameControllerName(c);
    if (Engine::exists()) Engine::current().log().write(std::string("Gamepad connected: ") + (name ? name : "?"));
}

void SdlInput::closePad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    if (Engine::exists()) Engine::current().log().write("Gamepad disconnected");
    // With the pad gone from pads_, this pass no longer finds its pushes and buttons and lets go
    // of them in the rig. Without it, a button held while unplugging would stay down.
    refreshGamepads();
}

// Several pads act as one: the strongest push of any stick, any button held on any pad.
void SdlInput::refreshGamepads() {
    float h = 0, v = 0, zoom = 0;
    // Pushes are not added up, and a tie keeps the earlier one: 0.5 followed by -0.5 stays 0.5.
    auto stronger = [](float& best, float value) {
        if (std::fabs(value) > std::fabs(best)) best = value;
    };
    struct Map {
        SDL_GameControllerButton button;
        std::string_view name;
    };
    // The d-pad is not in this table because it feeds the axes and the four arrow keys instead.
    // held[] uses the same indices as the table.
    static constexpr Map buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "Interact"},       {SDL_CONTROLLER_BUTTON_B, "Run"},
        {SDL_CONTROLLER_BUTTON_X, "Plant"},          {SDL_CONTROLLER_BUTTON_Y, "Water"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Hotbar"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Lantern"},
        {SDL_CONTROLLER_BUTTON_START, "Start"},
    };
    bool held[std::size(buttons)]{};
    bool dpad[4]{};
    for (auto& [id, pad] : pads_) {
        float lx = pad.leftX, ly = pad.leftY;
        deadZone(lx, ly);
        stronger(h, lx);
        // SDL counts stick y downward, while the rig's "Vertical" is positive for up, as W makes
        // it. The zoom below is turned for the same reason: right stick up zooms as Z does.
        stronger(v, -ly);
        stronger(zoom, -oneAxis(pad.rightY));
        // Opposite directions cancel out; one alone counts as a full push and so wins over a
        // half-pushed stick.
        if (pad.dpad[2] != pad.dpad[3]) stronger(h, pad.dpad[3] ? 1.0f : -1.0f);
        if (pad.dpad[0] != pad.dpad[1]) stronger(v, pad.dpad[0] ? 1.0f : -1.0f);
        // Buttons are read live from SDL, unlike the sticks and the d-pad, which come from the
        // values handle() stored.
        for (std::size_t b = 0; b < std::size(buttons); ++b)
            held[b] = held[b] || SDL_GameControllerGetButton(pad.controller, buttons[b].button);
        for (int d = 0; d < 4; ++d) dpad[d] = dpad[d] || pad.dpad[d];
    }
    rig_.setAxis(Source::Gamepad, axisOf("Horizontal"), h);
    rig_.setAxis(Source::Gamepad, axisOf("Vertical"), v);
    rig_.setAxis(Source::Gamepad, axisOf("JoystickZoom"), zoom);
    // In a menu A picks and B goes back, as Return and Escape do, and nothing else; the d-pad moves as the
    // arrow keys do.
    for (std::size_t b = 0; b < std::size(buttons); ++b) {
        if (buttons[b].button == SDL_CONTROLLER_BUTTON_A)
            menuOrButton(padA_, held[b], Source::Gamepad, Key::Return, buttons[b].name);
        else if (buttons[b].button == SDL_CONTROLLER_BUTTON_B)
            menuOrButton(padB_, held[b], Source::Gamepad, Key::Escape, buttons[b].name);
        else
            rig_.setButton(Source::Gamepad, buttonOf(buttons[b].name), held[b]);
    }
    rig_.setKey(Source::Gamepad, Key::Up, dpad[0]);
    rig_.setKey(Source::Gamepad, Key::Down, dpad[1]);
    rig_.setKey(Source::Gamepad, Key::Left, dpad[2]);
    rig_.setKey(Source::Gamepad, Key::Right, dpad[3]);
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is taken but dropped, so the rig sees one press and one release per key.
        if (e.key.repeat) return true;
        used_ = true;
        key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEWHEEL: {
        // preciseY carries fractions of a step; whole steps are used when it is 0.
        float steps = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
        // A flipped wheel reports the opposite sign, which is turned back here.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        rig_.addScroll(steps);
        return true;
    }
    // `which` is a device index in this event, but an instance id in the removal and in the axis
    // and button events.
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); return true;
    case SDL_CONTROLLERAXISMOTION: {
        auto it = pads_.find(e.caxis.which);
        if (it == pads_.end()) return true;
        Pad& p = it->second;
        float value = stick(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p.leftX = value;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p.leftY = value;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) p.rightY = value;
        else return true;
        // Small pushes still reach the rig, but only one past half way marks the pad as used, so a
        // drifting stick does not.
        if (std::fabs(value) > 0.5f) used_ = true;
        refreshGamepads();
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto it = pads_.find(e.cbutton.which);
        if (it == pads_.end()) return true;
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // The index follows the order of Pad::dpad; -1 stands for the other buttons, which need no
        // storing here.
        int d = -1;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: d = 0; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: d = 1; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: d = 2; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: d = 3; break;
        default: break;
        }
        if (d >= 0) it->second.dpad[d] = down;
        used_ = true;
        refreshGamepads();
        return true;
    }
    default: return false;
    }
}

void SdlInput::releaseAll() {
    // The stored state has to go along with the rig's, or the next refresh would bring the old
    // pushes back.
    left_ = right_ = up_ = down_ = zoomIn_ = zoomOut_ = false;
    arrowLeft_ = arrowRight_ = arrowUp_ = arrowDown_ = false;
    // With these emptied, a release that arrives later matches the stored state and menuOrButton()
    // ignores it.
    return_ = padA_ = padB_ = {};
    rig_.releaseAll(Source::Keyboard);
    for (auto& [id, pad] : pads_) {
        pad.leftX = pad.leftY = pad.rightY = 0;
        for (bool& d : pad.dpad) d = false;
    }
    rig_.releaseAll(Source::Gamepad);
}

} // namespace lw::engine::sdl
