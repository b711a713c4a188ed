#pragma once
// The workbench shop: pausing is refused while it is open.
// So far it holds only what the survival core and the pause read and write; the rest of it comes with its
// own subsystem.
#include "platform/object.h"

namespace lw::game {

class shopManager : public Component {
public:
    bool isOpen = false;
    void describe(Describe& d) override { d.field("isOpen", isOpen); }
};

} // namespace lw::game
