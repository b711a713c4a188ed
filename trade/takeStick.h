#pragma once
// A stick lying in the world from the start of the run: holding "Interact" at it takes it once, as a stick
// the crow brought.
#include "platform/object.h"

namespace lw::game {

class moneyCount;
class recycler;

class takeStick : public Component {
public:
    game::moneyCount* moneyCount = nullptr;
    Object* outlineStick = nullptr;  // highlight, shown while the player stands at it
    Object* stickItem = nullptr;     // the stick, hidden once taken
    Object* stickIcon = nullptr;     // its hotbar icon
    Object* stickRecycler = nullptr; // the recycler's stick slot
    game::recycler* recycler = nullptr;

    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;
};

} // namespace lw::game
