#pragma once
// The display behind platform/screen.h. It belongs to the engine, not to a scene: the mode and the pointer
// stay as they are across scene loads. Headless it has one mode, 1280 x 720 at 60 Hz, or the modes given in
// Engine::Options::displayModes; the window backend replaces the list with setModes() and hears every change
// through the hooks.
#include "platform/screen.h"

#include <functional>
#include <vector>

namespace lw::engine {

class Display {
public:
    const std::vector<ScreenMode>& modes() const { return modes_; }
    // The display's modes in its own order; an empty list keeps the current one. The current mode stays.
    void setModes(std::vector<ScreenMode> modes);

    ScreenMode current() const { return current_; }
    bool fullScreen() const { return fullScreen_; }
    void setMode(ScreenMode mode, bool fullScreen); // refreshRate 0: the best for that size
    bool pointerVisible() const { return pointerVisible_; }
    bool pointerConfined() const { return pointerConfined_; }
    void setPointer(bool visible, bool confined);

    // The window backend applies what the game asks for.
    std::function<void(ScreenMode, bool fullScreen)> onModeChange;
    std::function<void(bool visible, bool confined)> onPointerChange;

private:
    std::vector<ScreenMode> modes_{{1280, 720, 60}};
    ScreenMode current_{1280, 720, 60};
    bool fullScreen_ = false;
    bool pointerVisible_ = true;
    bool pointerConfined_ = false;
};

// The running engine's display.
Display& display();

} // namespace lw::engine
