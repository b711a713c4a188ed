#pragma once
// Keeps an object at the height of a target (the bobbing deck) while the player is in the boat.
#include "platform/math.h"
#include "platform/object.h"

namespace lw::game {

class boatAxis : public Component {
public:
    Object* target = nullptr;         // whose height is followed
    Object* objectToModify = nullptr; // the object that is moved
    Vec3 altura{};                    // offset from the target; its y is the height kept above it
    bool inBoat = false;              // the player is inside the boat's volume

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

private:
    float originalY = 0; // the height of objectToModify when the component started
};

} // namespace lw::game
