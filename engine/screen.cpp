/*
 * Holds the screen mode, the full-screen flag and the pointer state, and passes a change on to the
 * window backend through the hooks. Both setters drop a request that changes nothing, so a hook
 * runs only for a real change. The functions in lw forward to the running engine's Display; those
 * that change one half of a pair read the other half back and pass it along.
 */
#include "engine/screen.h"

#include "engine/engine.h"
#include "platform/log.h"

#include <string>

namespace lw::engine {

void Display::setModes(std::vector<ScreenMode> modes) {
    std::erase_if(modes, [](const ScreenMode& m) { return m.width <= 0 || m.height <= 0; });
    if (modes.empty()) {
        lw::log("Display reported no usable modes; keeping " + std::to_string(current_.width) + " x " +
                std::to_string(current_.height));
        modes_ = {current_};
        return;
    }
    modes_ = std::move(modes);
}

void Display::setMode(ScreenMode mode, bool fullScreen) {
    if (mode.width <= 0 || mode.height <= 0) {
        lw::log("Screen mode " + std::to_string(mode.width) + " x " + std::to_string(mode.height) + " refused");
        return;
    }
    // The best rate is the highest one listed for exactly this size: with 1920 x 1080 at 60 and at
    // 144, a request with rate 0 gets 144. A size that is not in the list keeps the current rate.
    if (mode.refreshRate <= 0) {
        int best = 0;
        for (auto& m : modes_)
            if (m.width == mode.width && m.height == mode.height && m.refreshRate > best) best = m.refreshRate;
        mode.refreshRate = best > 0 ? best : current_.refreshRate;
    }
    // Compared after the rate is filled in, so asking again with rate 0 does not count as a
    // change.
    if (mode == current_ && fullScreen == fullScreen_) return;
    current_ = mode;
    fullScreen_ = fullScreen;
    if (onModeChange) onModeChange(current_, fullScreen_);
}

void Display::setPointer(bool visible, bool confined) {
    if (visible == pointerVisible_ && confined == pointerConfined_) return;
    pointerVisible_ = visible;
    pointerConfined_ = confined;
    if (onPointerChange) onPointerChange(visible, confined);
}

Display& display() { return Engine::current().display(); }

} // namespace lw::engine

namespace lw {

using engine::display;

std::vector<ScreenMode> screen::supportedModes() { return display().modes(); }
ScreenMode screen::currentMode() { return display().current(); }
bool screen::fullScreen() { return display().fullScreen(); }
void screen::setFullScreen(bool fullScreen) { display().setMode(display().current(), fullScreen); }
void screen::setMode(int width, int height, bool fullScreen, int refreshRate) {
    display().setMode({width, height, refreshRate}, fullScreen);
}
void screen::showPointer(bool visible) { display().setPointer(visible, display().pointerConfined()); }
bool screen::pointerVisible() { return display().pointerVisible(); }
void screen::confinePointer(bool confined) { display().setPointer(display().pointerVisible(), confined); }
bool screen::pointerConfined() { return display().pointerConfined(); }

void application::quit() { engine::Engine::current().requestQuit(); }

} // namespace lw
