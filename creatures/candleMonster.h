#pragma once
// The candle monster: its timer is switched on by the run start.
// So far it holds only what the survival core and the pause read and write; the rest of it comes with its
// own subsystem.
#include "platform/object.h"

namespace lw::game {

class candleMonster : public Component {};

} // namespace lw::game
