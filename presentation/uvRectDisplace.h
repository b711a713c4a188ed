#pragma once
// A raw image that scrolls upwards through its texture (rising bubbles, drifting mist).
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class uvRectDisplace : public Component {
public:
    float speed = 0; // texture heights a second

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    RawImage* bubbles = nullptr;
};

} // namespace lw::game
