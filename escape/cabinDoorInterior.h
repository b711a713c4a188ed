#pragma once
// The cabin door, seen from its inner trigger: it opens when the player walks up to it from the room and
// closes behind the player leaving the trigger, unless the player stands in the doorway.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class cabinDoorInterior : public Component {
public:
    Animator* door = nullptr;          // triggers "OpenFromInside", "CloseFromOutside", "CloseFromInside"
    Object* exteriorTrigger = nullptr; // carries the door's cabinDoor
    AudioSource* source = nullptr;     // the door's sounds
    std::string openDoorSfx = "door_open";   // the creak of the opening
    std::string closeDoorSfx = "door_close"; // the knock of the closing, played twice at two pitches
    bool closed = true;  // the door is closed; kept equal in both triggers
    bool middle = false; // the player stands in the doorway

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine resetTriggers();

private:
    void setClosed(bool value);
};

} // namespace lw::game
