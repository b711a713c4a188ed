#pragma once
// The cabin door, seen from its outer trigger: it opens when the player walks up to it from outside and
// closes behind the player leaving the trigger, unless the player stands in the doorway. A clown that reaches
// the closed door smashes it open.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

// One of the door's sounds, at a volume and a pitch drawn from their ranges.
void playDoorSound(AudioSource& source, const std::string& clip, float quietest, float loudest, float lowest,
                   float highest);

class cabinDoor : public Component {
public:
    Animator* door = nullptr;          // triggers "OpenFromOutside", "CloseFromInside", "CloseFromOutside"
    Object* interiorTrigger = nullptr; // carries the door's cabinDoorInterior
    AudioSource* source = nullptr;     // the door's sounds
    std::string openDoorSfx = "door_open";   // the creak of the opening
    std::string closeDoorSfx = "door_close"; // the knock of the closing, played twice at two pitches
    std::string doorSmash = "door_smash";    // a clown bursting the door open
    bool closed = true;  // the door is closed; kept equal in both triggers
    bool middle = false; // the player stands in the doorway

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine ResetTrigger();

private:
    void setClosed(bool value);
};

} // namespace lw::game
