#pragma once
// The window's stand-in of a rewarded video: a dark screen over everything, with a countdown and a skip
// button, for as long as the advertising stand-in (engine/adverts.h) shows one. While it shows, it takes
// every press: the skip button under a pointer or a finger, Return, Space, Escape and the gamepad's A, B
// and Start skip (the reward is granted either way); every other press is swallowed, so nothing reaches
// the game beneath.
#include "engine/sdl/painter.h"
#include "engine/sdl/ui_renderer.h"

#include <SDL.h>

namespace lw::engine {
class Engine;
}

namespace lw::engine::sdl {

class AdvertScreen {
public:
    explicit AdvertScreen(Engine& engine) : engine_(engine) {}

    bool showing() const;
    // Places the skip button for this screen (pixels from the bottom left) and density.
    void layout(Vec2 screen, float pixelsPerDp);
    // Whether the event is the screen's (screen: where a pointer or finger event falls, if it is one).
    bool handle(const SDL_Event& e, Vec2 screen);
    void draw(Painter& painter, UiRenderer& ui) const;

private:
    void skip() const;
    Engine& engine_;
    Vec2 screen_{1, 1};
    Rect skipButton_{};
    float dp_ = 1;
};

} // namespace lw::engine::sdl
