#pragma once
// The seed pack the crow drops: picking it up gives five seeds of the first crop kind and brings the cabin
// door to life (until then its triggers are hidden and the doorway is blocked).
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class firstSeed : public Component {
public:
    Object* gameManager = nullptr;    // carries the ledger
    Object* seed1Icon = nullptr;      // the hotbar icon of the first seed kind; shown at the pick-up
    Object* outlineObj = nullptr;     // carries the pack's highlight outline, on while the player is in reach
    Object* thisOne = nullptr;        // the pack: this component, its box volume and its pick-up sound
    Object* sprite = nullptr;         // the pack's picture and its shadow; hidden at the pick-up
    Object* shadow = nullptr;
    Object* doorTriggerExt = nullptr; // the cabin door's outer and inner triggers; shown at the pick-up
    Object* doorTriggerInt = nullptr;
    Object* doorColl = nullptr;       // blocks the cabin's doorway; hidden at the pick-up

    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine deleteTime();

private:
    void pickUp();
};

} // namespace lw::game
