#include "farming/firstSeed.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/outline.h"
#include "platform/physics.h"

namespace lw::game {

// "Interact" is held, so a step is the place to read it; the pack's volume goes off in the step of the
// pick-up, so no later step gives the seeds again.
void firstSeed::onTriggerStay(Object& other) {
    if (!isPlayer(other)) return;
    if (input::button("Interact")) pickUp();
    outlineObj->get<Outline>()->setEnabled(true);
}

void firstSeed::onTriggerExit(Object&) { outlineObj->get<Outline>()->setEnabled(false); }

void firstSeed::pickUp() {
    gameManager->get<moneyCount>()->numSeeds1 += 5;
    seed1Icon->setActive(true);
    thisOne->get<AudioSource>()->play();
    thisOne->get<Collider>()->setEnabled(false);
    sprite->setActive(false);
    shadow->setActive(false);
    doorTriggerExt->setActive(true);
    doorTriggerInt->setActive(true);
    doorColl->setActive(false);
    startRoutine(deleteTime());
}

Routine firstSeed::deleteTime() {
    co_await wait(0.3);
    thisOne->remove();
}

void firstSeed::describe(Describe& d) {
    d.ref("gameManager", gameManager);
    d.ref("seed1Icon", seed1Icon);
    d.ref("outlineObj", outlineObj);
    d.ref("thisOne", thisOne);
    d.ref("sprite", sprite);
    d.ref("shadow", shadow);
    d.ref("doorTriggerExt", doorTriggerExt);
    d.ref("doorTriggerInt", doorTriggerInt);
    d.ref("doorColl", doorColl);
}

} // namespace lw::game
