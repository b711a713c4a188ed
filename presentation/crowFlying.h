#pragma once
// A crow that is always on the wing: it starts flying as soon as it is shown.
#include "platform/animation.h"
#include "platform/object.h"

namespace lw::game {

class crowFlying : public Component {
public:
    void start() override;

private:
    Animator* animator_ = nullptr;
};

} // namespace lw::game
