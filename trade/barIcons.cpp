/*
 * Copies the ledger's counts into the hotbar labels on every update, so a change shows without any
 * notice to this component. The same update turns a "Hotbar" press into a page flip, and onCD
 * holds off further flips until coolDown clears it.
 */
#include "trade/barIcons.h"

#include "core/moneyCount.h"
#include "platform/input.h"

#include <string>

namespace lw::game {

void barIcons::start() { onCD = false; }

void barIcons::update() {
    const moneyCount& ledger = *gameManager->get<moneyCount>();
    seedIconNum1->text = std::to_string(ledger.numSeeds1);
    seedIconNum2->text = std::to_string(ledger.numSeeds2);
    seedIconNum3->text = std::to_string(ledger.numSeeds3);
    seedIconNum4->text = std::to_string(ledger.numSeeds4);
    seedIconNum5->text = std::to_string(ledger.numSeeds5);
    stickNum->text = std::to_string(ledger.numStick);
    fiberNum->text = std::to_string(ledger.numFiber);
    irisCoinNum->text = std::to_string(ledger.numIrisCoin);
    // Seeds don't count here: five seeds with no stick, fiber or iris coin still show the object.
    if (nothingGathered) nothingGathered->setActive(ledger.numStick + ledger.numFiber + ledger.numIrisCoin == 0);
    if (input::buttonPressed("Hotbar") && !onCD) {
        myAnimator->setTrigger("barChange");
        // Set before the routine runs; a press 0.4 s after a flip is dropped, not queued.
        onCD = true;
        startRoutine(coolDown());
    }
}

Routine barIcons::coolDown() {
    co_await wait(0.5);
    onCD = false;
}

void barIcons::describe(Describe& d) {
    d.ref("seedIconNum1", seedIconNum1);
    d.ref("seedIconNum2", seedIconNum2);
    d.ref("seedIconNum3", seedIconNum3);
    d.ref("seedIconNum4", seedIconNum4);
    d.ref("seedIconNum5", seedIconNum5);
    d.ref("stickNum", stickNum);
    d.ref("fiberNum", fiberNum);
    d.ref("irisCoinNum", irisCoinNum);
    d.ref("gameManager", gameManager);
    d.ref("myAnimator", myAnimator);
    d.ref("nothingGathered", nothingGathered, Ref::Optional);
    d.field("onCD", onCD);
}

} // namespace lw::game
