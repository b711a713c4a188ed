#pragma once
// Keeps an object's x scale as it was, whatever its animation does (a label under a turning figure reads the
// right way round).
#include "platform/object.h"

namespace lw::game {

class keepXscale : public Component {
public:
    void start() override;
    void update() override;

private:
    Vec3 originalScale{1, 1, 1};
};

} // namespace lw::game
