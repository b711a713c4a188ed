#pragma once
// A texture that scrolls across its surface (the lake's ripples), by its renderer's own material's offset.
#include "platform/object.h"

namespace lw::game {

class matScroll : public Component {
public:
    float ScrollX = 0; // texture units a second
    float ScrollY = 0;

    void update() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
