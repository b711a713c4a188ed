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

namespace lw::game {

void itemGen::update() {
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
    for (;;) {
        if (!filled) {
            randomSelectItem = random::range(1, 3);
            showOutlines(false);
        }
        if (randomSelectItem == 1) {
            log("Stick Selected");
            randomSelectItem = -1;
            if (random::range(0, 100) < 5) {
                log("Success Stick");
                delivery(stickCrow);
                startRoutine(stickGen());
                startRoutine(disableMover());
            } else {
                log("Failed Stick");
            }
        }
        if (randomSelectItem == 2) {
            log("Fiber Selected");
            randomSelectItem = -2;
            if (random::range(0, 1000) < 47) {
                log("Success Fiber");
                delivery(fiberCrow);
                startRoutine(fiberGen());
                startRoutine(disableMover());
            } else {
                log("Failed Fiber");
            }
        }
        if (randomSelectItem == 3) {
            log("IrisCoin Selected");
            randomSelectItem = -3;
            if (random::range(0, 100) == 0) {
                log("Success IrisCoin");
                delivery(irisCrow);
                startRoutine(coinGen());
                startRoutine(disableMover());
            } else {
                log("Failed IrisCoin");
            }
        }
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
    object().get<Collider>()->setEnabled(false);
    object().get<AudioSource>()->play();
    switch (randomSelectItem) {
    case -1:
        moneyCount->numStick += 1;
        stickIcon->setActive(true);
        stickRecycler->setActive(true);
        stickItem->setActive(false);
        recycler->stickUnlock = true;
        break;
    case -2:
        moneyCount->numFiber += 1;
        fiberIcon->setActive(true);
        fiberRecycler->setActive(true);
        fiberItem->setActive(false);
        recycler->fiberUnlock = true;
        break;
    case -3:
        moneyCount->numIrisCoin += 1;
        irisCoinIcon->setActive(true);
        coinRecycler->setActive(true);
        irisCoinItem->setActive(false);
        recycler->coinUnlock = true;
        break;
    default: break;
    }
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
