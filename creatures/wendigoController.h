#pragma once
// The wendigo: the cabin switches whether it follows the player.
// So far it holds only what the survival core and the pause read and write; the rest of it comes with its
// own subsystem.
#include "platform/object.h"

namespace lw::game {

class wendigoController : public Component {
public:
    bool followPlayer = true;
    void describe(Describe& d) override { d.field("followPlayer", followPlayer); }
};

} // namespace lw::game
