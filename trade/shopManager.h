#pragma once
// The workbench shop: pausing is refused while it is open.
// So far it holds only what the survival core and the pause read and write; the rest of it comes with its
// own subsystem.
#include "platform/object.h"

namespace lw::game {

class shopManager : public Component {
public:
    bool isOpen = false;
    int numOfUpgrade4 = 0; // levels of the crop-yield upgrade, read by the crop plots
    int numOfMotor = 0;    // engine pieces held, used by the boat engine
    void describe(Describe& d) override {
        d.field("isOpen", isOpen);
        d.field("numOfUpgrade4", numOfUpgrade4);
        d.field("numOfMotor", numOfMotor);
    }
};

} // namespace lw::game
