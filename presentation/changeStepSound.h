#pragma once
// A ground zone: while the player stands in its volume the footsteps sound of its ground. Leaving it puts
// the footsteps back on grass.
#include "platform/object.h"

namespace lw::game {

class footSteps;

class changeStepSound : public Component {
public:
    game::footSteps* footSteps = nullptr; // the player's
    bool isWood = false;
    bool isCropDirt = false;
    bool isStone = false;

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;
};

} // namespace lw::game
