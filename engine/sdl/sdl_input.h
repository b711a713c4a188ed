#pragma once
// Keyboard, mouse wheel and gamepads (SDL's game controller API, plugged and unplugged while the game runs)
// into the input rig, with the default map of the README's "Controls" table. Touch goes through the touch
// controls (engine/sdl/touch_controls.h), the pointer through the UI.
#include "engine/input_rig.h"

#include <SDL.h>

#include <map>
#include <string_view>

namespace lw::engine::sdl {

class SdlInput {
public:
    explicit SdlInput(InputRig& rig);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Takes an event; true when it was a keyboard, wheel or gamepad event.
    bool handle(const SDL_Event& e);
    // Lets go of everything held (the window lost focus): no key stays down while nobody is there.
    void releaseAll();
    int gamepadCount() const { return int(pads_.size()); }
    // A gamepad or the keyboard was used last (the touch controls hide then).
    bool usedSinceLastAsk();

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        float leftX = 0, leftY = 0, rightY = 0;
        bool dpad[4]{}; // up, down, left, right
    };
    // A key that is a menu's key while a menu is open (engine/ui.h) and a game button otherwise; which of the
    // two a press is, is decided as it goes down, so one press does one thing to its end.
    struct Shared {
        bool down = false, menu = false;
    };
    void menuOrButton(Shared& s, bool down, Source source, Key menuKey, std::string_view button);
    void key(SDL_Scancode code, bool down);
    void refreshKeyboardAxes();
    void refreshGamepads();
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);

    InputRig& rig_;
    std::map<SDL_JoystickID, Pad> pads_;
    // Keyboard state of the keys that make axes: A D Left Right, W S Up Down, Z X.
    bool left_ = false, right_ = false, up_ = false, down_ = false, zoomIn_ = false, zoomOut_ = false;
    bool arrowLeft_ = false, arrowRight_ = false, arrowUp_ = false, arrowDown_ = false;
    // Return or "Start"; the phone's back key: Escape or "Start"; A: Return or "Interact"; B: Escape or "Run"
    Shared return_, padA_, padB_;
    bool used_ = false;
};

} // namespace lw::engine::sdl
