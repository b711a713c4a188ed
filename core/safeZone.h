#pragma once
// The cabin's interior volume, the safe place: while the player is inside, neither the ghoul nor the wendigo
// follows, and the cabin's front, roof and door turn see-through.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"

namespace lw::game {

class safeZone : public Component {
public:
    Animator* fireplaceAnim = nullptr; // flag "Inside"
    Object* enemy = nullptr;           // the ghoul
    Object* wendigo = nullptr;
    Object* cabinFront = nullptr;
    Object* cabinRoof = nullptr;
    Object* cabinDoor = nullptr;
    Animator* cabinFrontAnim = nullptr; // flag "inside" of each part
    Animator* cabinRoofAnim = nullptr;
    Animator* cabinDoorAnim = nullptr;
    Material* cabinFrontOpaque = nullptr;
    Material* cabinRoofOpaque = nullptr;
    Material* cabinDoorOpaque = nullptr;
    Material* cabinFrontFade = nullptr;
    Material* cabinRoofFade = nullptr;
    Material* cabinDoorFade = nullptr;
    Animator* clownNoteAnim = nullptr; // may be unset; flag "outside"

    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;

    void describe(Describe& d) override;

    Routine leaveHouse();

private:
    void setFollow(bool follow);
};

} // namespace lw::game
