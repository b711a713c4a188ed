/*
 * Trades held sticks, fibres and iris coins for coins and covers the slots that are empty. A press
 * enters recycleItem, which lowers a counter in moneyCount and calls sale; sale pays and starts
 * the effects, and reset clears the saw's trigger later.
 */
#include "trade/mouseOverRecycler.h"

#include "core/moneyCount.h"
#include "core/shared.h"

namespace lw::game {

void mouseOverRecycler::update() {
    stickCover->setActive(moneyCount->numStick <= 0);
    fiberCover->setActive(moneyCount->numFiber <= 0);
    coinCover->setActive(moneyCount->numIrisCoin <= 0);
}

void mouseOverRecycler::recycleItem() {
    // held refers to the counter inside moneyCount, so the decrement changes the player's own
    // stock. The kinds are judged one by one: with sticks and fibres both flagged, 2 sticks and 0
    // fibres, the press sells a stick and then plays the refusal.
    auto sellOne = [this](bool sells, int& held) {
        if (!sells) return;
        if (held <= 0) {
            cantSell->play();
            return;
        }
        held -= 1;
        sale();
    };
    sellOne(stickButton, moneyCount->numStick);
    sellOne(fiberButton, moneyCount->numFiber);
    sellOne(coinButton, moneyCount->numIrisCoin);
}

void mouseOverRecycler::sale() {
    addHeld(moneyCount->count, sellAmount);
    coinUI->play("moneyRiseAnim", 0);
    saw->setTrigger("spin");
    sell->play();
    slot->color = alpha;
    parts->startColor = newColor;
    startRoutine(reset());
}

Routine mouseOverRecycler::reset() {
    co_await wait(1.4);
    saw->resetTrigger("spin");
}

void mouseOverRecycler::describe(Describe& d) {
    d.field("stickButton", stickButton);
    d.field("fiberButton", fiberButton);
    d.field("coinButton", coinButton);
    d.ref("stickCover", stickCover);
    d.ref("fiberCover", fiberCover);
    d.ref("coinCover", coinCover);
    d.ref("moneyCount", moneyCount);
    d.field("sellAmount", sellAmount);
    d.ref("coinUI", coinUI);
    d.ref("saw", saw);
    d.ref("sell", sell);
    d.ref("cantSell", cantSell);
    d.ref("slot", slot);
    d.field("alpha", alpha);
    d.ref("parts", parts);
    d.field("newColor", newColor);
    d.operation("recycleItem", [this] { recycleItem(); });
}

} // namespace lw::game
