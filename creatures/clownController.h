#pragma once
// The clown visits: a clown on the map holds the ghoul back; the day and night cycle clears clownCalled.
// So far it holds only what the survival core and the pause read and write; the rest of it comes with its
// own subsystem.
#include "platform/object.h"

namespace lw::game {

class clownController : public Component {
public:
    bool clownOnMap = false;
    bool clownCalled = false;
    void describe(Describe& d) override {
        d.field("clownOnMap", clownOnMap);
        d.field("clownCalled", clownCalled);
    }
};

} // namespace lw::game
