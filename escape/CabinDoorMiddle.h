#pragma once
// The cabin's doorway: while the player stands in it, the door stays open whichever trigger the player leaves.
#include "platform/object.h"

namespace lw::game {

class CabinDoorMiddle : public Component {
public:
    Object* interior = nullptr; // carries the door's cabinDoorInterior
    Object* exterior = nullptr; // carries the door's cabinDoor

    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

private:
    void setMiddle(bool value);
};

} // namespace lw::game
