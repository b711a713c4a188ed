#pragma once
// The game over panel: asks for the death advert each time it is shown and keeps its retry and menu buttons
// locked for a while after it first appears.
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace lw::game {

class gameOverActiveButtons : public Component {
public:
    Button* retry = nullptr;
    Button* menu = nullptr;
    Object* retryButton = nullptr; // selected once the buttons unlock
    float time = 0;                // seconds of game time both buttons stay locked

    void onEnable() override;
    void start() override;
    void describe(Describe& d) override;

    Routine activeButtons();
};

} // namespace lw::game
