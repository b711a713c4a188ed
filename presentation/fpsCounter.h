#pragma once
// The frame-rate readout, twice a second from the real frame time smoothed over a few frames; it stands still
// while the game is paused. Off until F3 shows it; F3 hides it again, and the choice is kept in the stored
// setting "showFps" (1 shown).
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class fpsCounter : public Component {
public:
    TextLabel* fpsText = nullptr; // shown and hidden with its object
    bool shown = false;           // the stored setting "showFps", read when the component starts

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    float deltaTime = 0; // the smoothed real frame time, seconds
    float timer = 0;     // game time since the readout changed
};

} // namespace lw::game
