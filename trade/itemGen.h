#pragma once
// An item spot: once the survival clock runs it draws a stick, a fibre or an iris coin on a fixed period and
// rolls for it; on success the crow brings the item, and it lies there until the player holds "Interact" at
// the spot, which adds it to the ledger, reveals its recycler slot and its hotbar icon.
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class moneyCount;
class playerController;
class recycler;

class itemGen : public Component {
public:
    Object* obj = nullptr;                  // shown at every successful delivery (the spot's marker)
    game::moneyCount* moneyCount = nullptr; // the ledger; a pick-up raises numStick, numFiber or numIrisCoin
    game::playerController* playerController = nullptr; // its timeIsRunning starts the spot
    Object* crowGiveEntity = nullptr;       // the delivering crow, shown at a delivery and hidden 6 s later
    Object* stickItem = nullptr;            // the item lying at the spot, shown 3 s after a successful roll
    Object* fiberItem = nullptr;
    Object* irisCoinItem = nullptr;
    Object* stickCrow = nullptr;            // the item in the crow's beak, shown until it is dropped
    Object* fiberCrow = nullptr;
    Object* irisCrow = nullptr;
    Object* outlineStick = nullptr;         // highlights, shown while the player stands at the spot
    Object* outlineFiber = nullptr;
    Object* outlineIrisCoin = nullptr;
    Object* stickIcon = nullptr;            // the kind's hotbar icon, shown on pick-up
    Object* fiberIcon = nullptr;
    Object* irisCoinIcon = nullptr;
    Object* stickRecycler = nullptr;        // the kind's slot in the recycler panel, shown on pick-up
    Object* fiberRecycler = nullptr;
    Object* coinRecycler = nullptr;
    bool filled = false;                    // an item is on its way or lying here, not yet taken
    int randomSelectItem = 0;               // 1 stick, 2 fibre, 3 iris coin while drawn; then -1, -2, -3
    float timeToStart = 0;                  // seconds from the start of the survival clock to the first draw
    float timeToGenerateAgain = 0;          // seconds between draws

private:
    bool actived = false; // the spot has been started

public:
    game::recycler* recycler = nullptr; // its unlock flags are set on pick-up

    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine TimeToStartGenerating();
    Routine GenerateRandomNumber();
    Routine stickGen();
    Routine fiberGen();
    Routine coinGen();
    Routine disableMover();

private:
    void delivery(Object* carryingCrow);
    Routine dropItem(Object* item, Object* carryingCrow);
    void showOutlines(bool shown);
};

} // namespace lw::game
