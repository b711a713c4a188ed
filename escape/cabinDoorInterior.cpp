/*
 * Handles the door from the room side: the player's entry opens it, the exit closes it, and both
 * moves write the closed state through to the outer component, which reads and writes the same
 * pair of flags.
 */
#include "escape/cabinDoorInterior.h"

#include "core/shared.h"
#include "escape/cabinDoor.h"

namespace lw::game {

void cabinDoorInterior::setClosed(bool value) {
    closed = value;
    exteriorTrigger->get<cabinDoor>()->closed = value;
}

void cabinDoorInterior::onTriggerEnter(Object& other) {
    // An opening from outside has already set closed to false here, so entering this trigger then
    // plays no second opening.
    if (!isPlayer(other) || !closed) return;
    door->setTrigger("OpenFromInside");
    playDoorSound(*source, openDoorSfx, 0.5f, 0.9f, 0.85f, 1.1f);
    setClosed(false);
}

void cabinDoorInterior::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    if (!closed && !middle) {
        door->setTrigger("CloseFromOutside");
        playDoorSound(*source, closeDoorSfx, 0.5f, 0.9f, 0.8f, 1.05f);
        door->setTrigger("CloseFromInside");
        playDoorSound(*source, closeDoorSfx, 0.5f, 0.9f, 0.85f, 1.1f);
        setClosed(true);
    }
    startRoutine(resetTriggers());
}

Routine cabinDoorInterior::resetTriggers() {
    co_await wait(0.1);
    door->resetTrigger("CloseFromInside");
    door->resetTrigger("CloseFromOutside");
    // OpenFromInside is cleared only here; the outer component's routine clears OpenFromOutside
    // instead.
    door->resetTrigger("OpenFromInside");
}

void cabinDoorInterior::describe(Describe& d) {
    d.ref("door", door);
    d.ref("exteriorTrigger", exteriorTrigger);
    d.ref("source", source);
    d.field("openDoorSfx", openDoorSfx);
    d.field("closeDoorSfx", closeDoorSfx);
    d.field("closed", closed);
    d.field("middle", middle);
}

} // namespace lw::game
