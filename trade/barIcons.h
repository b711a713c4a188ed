#pragma once
// The hotbar: how many seeds of each kind and how many sticks, fibres and iris coins the player holds, on two
// pages that "Hotbar" flips between.
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace lw::game {

class barIcons : public Component {
public:
    TextLabel* seedIconNum1 = nullptr; // counts of seed kinds 1 to 5
    TextLabel* seedIconNum2 = nullptr;
    TextLabel* seedIconNum3 = nullptr;
    TextLabel* seedIconNum4 = nullptr;
    TextLabel* seedIconNum5 = nullptr;
    TextLabel* stickNum = nullptr;
    TextLabel* fiberNum = nullptr;
    TextLabel* irisCoinNum = nullptr;
    Object* gameManager = nullptr; // carries the ledger
    Animator* myAnimator = nullptr; // trigger "barChange" flips the page
    Object* nothingGathered = nullptr; // on the items page: what it will hold, while nothing gathered is held
    bool onCD = false;             // a page flip is cooling down (0.5 s)

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    Routine coolDown();
};

} // namespace lw::game
