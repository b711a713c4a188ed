/*
 * Draws one of three item kinds on a timer, rolls for it, and on success plays a delivery that
 * ends with an item the player can pick up. update starts the chain once; GenerateRandomNumber
 * then loops without end. Two fields carry the state between the loop and the trigger calls:
 * filled stops new draws while an item is under way or lying there, and randomSelectItem names the
 * kind, positive when drawn and negative once rolled. A pick-up clears filled, and the next pass
 * of the loop draws again.
 */
#include "trade/itemGen.h"

#include "core/moneyCount.h"
#include "core/playerController.h"
#include "core/shared.h"
#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "trade/recycler.h"

#include <string>

namespace lw::game {

void itemGen::update() {
    // actived is not lowered again here, so a spot runs a single generating loop even if the clock
    // stops and restarts.
    if (playerController->timeIsRunning && !actived) {
        actived = true;
        startRoutine(TimeToStartGenerating());
    }
}

Routine itemGen::TimeToStartGenerating() {
    co_await wait(timeToStart);
    startRoutine(GenerateRandomNumber());
}

Routine itemGen::GenerateRandomNumber() {
    // A drawn kind is rolled once: a whole number from 0 to `roll`, a success below `below`.
    auto tryKind = [this](int kind, const std::string& name, int roll, int below, Object* crow,
                          Routine (itemGen::*drop)()) {
        if (randomSelectItem != kind) return;
        log(name + " Selected");
        // Negating the kind marks it as rolled: later passes match none of 1, 2 and 3 until a new
        // draw, while onTriggerStay can still read which item was delivered.
        randomSelectItem = -kind;
        if (random::range(0, roll) < below) {
            log("Success " + name);
            delivery(crow);
            // The drop takes 3 s and the crow is hidden after 6 s, both counted from the same
            // moment, so the crow stays for 3 s after letting go.
            startRoutine((this->*drop)());
            startRoutine(disableMover());
        } else {
            log("Failed " + name);
        }
    };
    for (;;) {
        // After a failed roll filled is still false, so the next pass draws a fresh kind. After a
        // success the passes change nothing until the pick-up.
        if (!filled) {
            randomSelectItem = random::range(1, 3);
            showOutlines(false);
        }
        // A stick succeeds on rolls 0 to 4 and a fibre on 0 to 46 of its wider range, so both come
        // out near one in twenty once drawn.
        tryKind(1, "Stick", 100, 5, stickCrow, &itemGen::stickGen);
        tryKind(2, "Fiber", 1000, 47, fiberCrow, &itemGen::fiberGen);
        tryKind(3, "IrisCoin", 100, 1, irisCrow, &itemGen::coinGen); // only a roll of 0
        co_await wait(timeToGenerateAgain);
    }
}

void itemGen::delivery(Object* carryingCrow) {
    filled = true;
    crowGiveEntity->setActive(true);
    AdvertService::showCtrl();
    obj->setActive(true);
    carryingCrow->setActive(true);
}

Routine itemGen::stickGen() { return dropItem(stickItem, stickCrow); }
Routine itemGen::fiberGen() { return dropItem(fiberItem, fiberCrow); }
Routine itemGen::coinGen() { return dropItem(irisCoinItem, irisCrow); }

// The collider is enabled together with the item, since the pick-up depends on its trigger calls.
Routine itemGen::dropItem(Object* item, Object* carryingCrow) {
    co_await wait(3);
    item->setActive(true);
    carryingCrow->setActive(false);
    object().get<Collider>()->setEnabled(true);
}

Routine itemGen::disableMover() {
    co_await wait(6);
    crowGiveEntity->setActive(false);
}

void itemGen::onTriggerStay(Object& other) {
    if (!isPlayer(other) || !input::button("Interact")) return;
    filled = false;
    // "Interact" is read as held and randomSelectItem keeps its negative value after the pick-up,
    // so the disabled collider is what keeps one item from being counted again on the following
    // calls.
    object().get<Collider>()->setEnabled(false);
    object().get<AudioSource>()->play();
    // held and unlock are references, so the ledger's count and the recycler's flag themselves
    // change. With randomSelectItem at -2, numFiber goes from 4 to 5 and only the fibre's objects
    // are touched.
    auto take = [](int& held, Object* icon, Object* slot, Object* item, bool& unlock) {
        held += 1;
        icon->setActive(true);
        slot->setActive(true);
        item->setActive(false);
        unlock = true;
    };
    if (randomSelectItem == -1) take(moneyCount->numStick, stickIcon, stickRecycler, stickItem, recycler->stickUnlock);
    if (randomSelectItem == -2) take(moneyCount->numFiber, fiberIcon, fiberRecycler, fiberItem, recycler->fiberUnlock);
    if (randomSelectItem == -3)
        take(moneyCount->numIrisCoin, irisCoinIcon, coinRecycler, irisCoinItem, recycler->coinUnlock);
}

void itemGen::onTriggerEnter(Object& other) {
    if (isPlayer(other)) showOutlines(true);
}

void itemGen::onTriggerExit(Object& other) {
    if (isPlayer(other)) showOutlines(false);
}

void itemGen::showOutlines(bool shown) {
    outlineStick->setActive(shown);
    outlineFiber->setActive(shown);
    outlineIrisCoin->setActive(shown);
}

void itemGen::describe(Describe& d) {
    d.ref("obj", obj);
    d.ref("moneyCount", moneyCount);
    d.ref("playerController", playerController);
    d.ref("crowGiveEntity", crowGiveEntity);
    d.ref("stickItem", stickItem);
    d.ref("fiberItem", fiberItem);
    d.ref("irisCoinItem", irisCoinItem);
    d.ref("stickCrow", stickCrow);
    d.ref("fiberCrow", fiberCrow);
    d.ref("irisCrow", irisCrow);
    d.ref("outlineStick", outlineStick);
    d.ref("outlineFiber", outlineFiber);
    d.ref("outlineIrisCoin", outlineIrisCoin);
    d.ref("stickIcon", stickIcon);
    d.ref("fiberIcon", fiberIcon);
    d.ref("irisCoinIcon", irisCoinIcon);
    d.ref("stickRecycler", stickRecycler);
    d.ref("fiberRecycler", fiberRecycler);
    d.ref("coinRecycler", coinRecycler);
    d.field("filled", filled);
    d.field("randomSelectItem", randomSelectItem);
    d.field("timeToStart", timeToStart);
    d.field("timeToGenerateAgain", timeToGenerateAgain);
    d.field("actived", actived);
    d.ref("recycler", recycler);
}

} // namespace lw::game
