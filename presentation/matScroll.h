#pragma once
// A texture that scrolls across its surface (the lake's ripples), by its renderer's own material's offset.
#include "platform/object.h"
#include "platform/render.h"

namespace lw::game {

class matScroll : public Component {
public:
    float ScrollX = 0; // texture units a second
    float ScrollY = 0;

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    MeshRenderer* renderer_ = nullptr;
};

} // namespace lw::game
