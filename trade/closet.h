#pragma once
// The wardrobe: pausing is refused while it is open.
// So far it holds only what the survival core and the pause read and write; the rest of it comes with its
// own subsystem.
#include "platform/object.h"

namespace lw::game {

class closet : public Component {
public:
    bool closetOpen = false;
    void describe(Describe& d) override { d.field("closetOpen", closetOpen); }
};

} // namespace lw::game
