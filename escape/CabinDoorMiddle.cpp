/*
 * Copies the player's presence in the doorway into both door components, whose exit handlers read
 * it before closing the door.
 */
#include "escape/CabinDoorMiddle.h"

#include "core/shared.h"
#include "escape/cabinDoor.h"
#include "escape/cabinDoorInterior.h"

namespace lw::game {

void CabinDoorMiddle::setMiddle(bool value) {
    // Both objects must be linked and carry their door component.
    interior->get<cabinDoorInterior>()->middle = value;
    exterior->get<cabinDoor>()->middle = value;
}

void CabinDoorMiddle::onTriggerStay(Object& other) {
    if (isPlayer(other)) setMiddle(true);
}

void CabinDoorMiddle::onTriggerExit(Object& other) {
    if (isPlayer(other)) setMiddle(false);
}

void CabinDoorMiddle::describe(Describe& d) {
    d.ref("interior", interior);
    d.ref("exterior", exterior);
}

} // namespace lw::game
