#pragma once
// The well: the only source of water for the crops.
// So far it holds only what the shop raises; the rest of it comes with the farming.
#include "platform/object.h"

namespace lw::game {

class getWater : public Component {
public:
    int refillSpeed = 8; // units of water a second while drawing
    void describe(Describe& d) override { d.field("refillSpeed", refillSpeed); }
};

} // namespace lw::game
