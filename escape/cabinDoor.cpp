/*
 * Opens the door on entry to the outer trigger and closes it on the player's exit, with an
 * animator trigger and sound. The closed state, shared with the inner component, gates both moves,
 * so a door opened from one side isn't opened again from the other. Each player exit also starts a
 * delayed clearing of animator triggers.
 */
#include "escape/cabinDoor.h"

#include "core/shared.h"
#include "escape/cabinDoorInterior.h"
#include "platform/time.h"

namespace lw::game {

void playDoorSound(AudioSource& source, const std::string& clip, float quietest, float loudest, float lowest,
                   float highest) {
    source.volume = random::range(quietest, loudest);
    source.pitch = random::range(lowest, highest);
    source.playOneShot(clip);
}

void cabinDoor::setClosed(bool value) {
    closed = value;
    // Writes the field directly: two setClosed functions calling each other would never return.
    interiorTrigger->get<cabinDoorInterior>()->closed = value;
}

void cabinDoor::onTriggerEnter(Object& other) {
    if (isPlayer(other) && closed) {
        door->setTrigger("OpenFromOutside");
        playDoorSound(*source, openDoorSfx, 0.5f, 0.9f, 0.85f, 1.1f);
        setClosed(false);
    }
    // A clown at the closed door smashes it open; it comes with the clowns' visits.
    if (other.tag() == "Clown" && closed) {
        door->setTrigger("OpenFromOutside");
        playDoorSound(*source, doorSmash, 0.9f, 0.95f, 0.85f, 1.1f);
        setClosed(false);
    }
}

void cabinDoor::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    // With middle true, closed stays false, so a later exit from either trigger can still close
    // the door.
    if (!closed && !middle) {
        door->setTrigger("CloseFromInside");
        playDoorSound(*source, closeDoorSfx, 0.5f, 0.9f, 0.85f, 1.1f);
        door->setTrigger("CloseFromOutside");
        playDoorSound(*source, closeDoorSfx, 0.5f, 0.9f, 0.85f, 1.1f);
        setClosed(true);
    }
    startRoutine(ResetTrigger());
}

Routine cabinDoor::ResetTrigger() {
    // The delay leaves the animator time to act on a trigger before it is cleared.
    co_await wait(0.1);
    door->resetTrigger("CloseFromOutside");
    door->resetTrigger("CloseFromInside");
    door->resetTrigger("OpenFromOutside");
}

void cabinDoor::describe(Describe& d) {
    d.ref("door", door);
    d.ref("interiorTrigger", interiorTrigger);
    d.ref("source", source);
    d.field("openDoorSfx", openDoorSfx);
    d.field("closeDoorSfx", closeDoorSfx);
    d.field("doorSmash", doorSmash);
    d.field("closed", closed);
    d.field("middle", middle);
}

} // namespace lw::game
