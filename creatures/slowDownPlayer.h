#pragma once
// The candle monster's slowing volume: while it attacks, the end of a dash keeps the player slow.
// So far it holds only what the survival core and the pause read and write; the rest of it comes with its
// own subsystem.
#include "platform/object.h"

namespace lw::game {

class slowDownPlayer : public Component {
public:
    bool attacking = false;
    void describe(Describe& d) override { d.field("attacking", attacking); }
};

} // namespace lw::game
