#pragma once
// The danger captions: while a sound that warns of a creature plays, its short line shows at the screen's
// edge, so a player without sound is warned too. The stored setting "captions" (1 on, 0 off) switches them.
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class dangerCaptions : public Component {
public:
    TextLabel* label = nullptr; // the caption lines, one a playing sound
    Object* panel = nullptr;    // the dark strip behind them, shown while a caption shows
    bool captionsOn = true;     // the stored setting "captions", read when the component starts

    void start() override;
    void update() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
