#pragma once
// An endless scrolling background: it drifts along its own left and jumps back once it has gone a repeat.
#include "platform/object.h"

namespace lw::game {

class MoveBackground : public Component {
public:
    float speed = 0;       // world units a second
    float repeatWidth = 0; // how far it drifts before it starts over

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    Vec3 startPos{};
};

} // namespace lw::game
