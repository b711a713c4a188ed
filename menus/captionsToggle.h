#pragma once
// The options' "字幕" toggle: shows the stored setting "captions" and stores each change at once, also
// switching the danger captions of a running game.
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class dangerCaptions;

class captionsToggle : public Component {
public:
    Toggle* toggle = nullptr;
    game::dangerCaptions* captions = nullptr; // the game's captions; none in the main menu

    void start() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
