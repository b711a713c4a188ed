/*
 * Runs the site as a loop of phases, with the fase flags saying which action a held "Interact"
 * triggers. Each action clears its flag, switches the box off and starts a routine; after a delay
 * that routine sets the next flag and switches the box on again. Building happens once, then
 * casting, waiting for the bite, pulling out and taking repeat. The roll made at the pull is kept
 * in randomNumber, so that the later taking pays for the same catch.
 */
#include "fishing/fishingSite.h"

#include "core/moneyCount.h"
#include "core/realText.h"
#include "core/shared.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"

namespace lw::game {

namespace {
constexpr int sticksForRod = 8;
constexpr int fibresForRod = 6;
} // namespace

void fishingSite::awake() { box = object().get<Collider>(); }

// Tests the roll against rising upper bounds, so the order of the lines matters: a 5 fails the
// first two and comes out as the medium fish worth 220. The flag points at the site's own field,
// which lets TakeFish mark the catch without knowing its size.
fishingSite::Catch fishingSite::catchOf(int roll) {
    if (roll <= 0) return {"Basura!", wheelTire, 0, trophyTrash, nullptr};
    if (roll <= 3) return {"Pez pequeño", fish1, 120, trophySmall, &smallCatched};
    if (roll <= 7) return {"Pez mediano", fish2, 220, trophyMid, &midCatched};
    return {"Trucha!", fish3, 320, trophyBig, &bigCatched};
}

void fishingSite::hideOutlines() {
    outline1->setActive(false);
    outline2->setActive(false);
}

// Held "Interact" is read on every physics step in the volume; each action clears its own phase and the next
// one is set later by a routine, so a step does at most one thing.
void fishingSite::onTriggerStay(Object& other) {
    if (!isPlayer(other) || !input::button("Interact")) return;
    if (faseCompra) {
        // Both materials must suffice: 8 sticks with 5 fibres is refused and nothing is taken.
        if (moneyCount->numStick >= sticksForRod && moneyCount->numFiber >= fibresForRod) {
            Buy();
        } else if (!onCD) {
            // A held button comes back here on every physics step, so without onCD the refusal
            // sound and its routine would start again each time.
            onCD = true;
            fishingRodAudio->playOneShot(noMaterials);
            hideOutlines();
            startRoutine(interactCD());
        }
    } else if (faseWaiting) {
        ThrowFishingRod();
    } else if (faseCatch) {
        CatchFish();
    } else if (faseTake) {
        TakeFish();
    }
}

void fishingSite::Buy() {
    faseCompra = false;
    box->setEnabled(false);
    needs->setBool("popUp", false);
    moneyCount->numStick -= sticksForRod;
    moneyCount->numFiber -= fibresForRod;
    fishingRodAnim->play("fishingRodBuild");
    fishingRodAudio->playOneShot(buildFish);
    startRoutine(activeRopeAndHook());
    fishingRod->setEnabled(true);
    hideOutlines();
    startRoutine(UseCDBuy());
}

void fishingSite::ThrowFishingRod() {
    faseWaiting = false;
    box->setEnabled(false);
    fishingRodAnim->setTrigger("throw");
    fishingRodAudio->playOneShot(throwFish);
    hideOutlines();
    splashPart->play();
    // Not a phase that "Interact" can act on: tracking() leaves it out as well, so entering or
    // leaving shows and hides nothing until the bite.
    faseFishing = true;
    startRoutine(lookForFish());
}

void fishingSite::CatchFish() {
    faseCatch = false;
    box->setEnabled(false);
    fishingRodAnim->setTrigger("catch");
    fishingRodAudio->playOneShot(takeFish);
    strugglingAudio->setActive(false);
    hideOutlines();
    fishSplashPart->stop();
    fishSplash->setTrigger("catched");
    splashExit->play();
    // Rolled once per pull and stored, because TakeFish runs at least 2 s later and has to find
    // the same row of catchOf. A second roll there could leave the shown fish on the line and pay
    // for another.
    randomNumber = random::range(0, 9);
    Catch c = catchOf(randomNumber);
    c.onLine->setActive(true);
    log(c.log);
    startRoutine(goTake());
}

void fishingSite::TakeFish() {
    faseTake = false;
    box->setEnabled(false);
    hideOutlines();
    Catch c = catchOf(randomNumber);
    log(c.log);
    c.onLine->setActive(false);
    getFish->play();
    // Rubbish has no flag, so it pays nothing and marks no fish as caught, yet its trophy is still
    // shown below.
    if (c.flag) {
        addHeld(moneyCount->count, c.coins); // fishing pays into the coins in hand; only the shop counts what is spent
        getCoin->play();
        takeFishSfx->play();
        coinUI->play("moneyRiseAnim", 0);
        *c.flag = true;
    } else {
        takeTrashSfx->play();
    }
    c.trophy->setActive(true);
    startRoutine(goWaiting());
}

Routine fishingSite::interactCD() {
    co_await wait(1.0);
    // The player may have walked off during the second of waiting; the outlines come back only if
    // they are still in the volume.
    if (onRange) {
        outline1->setActive(true);
        outline2->setActive(true);
    }
    onCD = false;
}

Routine fishingSite::activeRopeAndHook() {
    co_await wait(0.5);
    rope->setActive(true);
    hook->setActive(true);
}

Routine fishingSite::UseCDBuy() {
    // Longer than the 0.5 s of activeRopeAndHook, which starts in the same call, so the line and
    // hook are on show before the first cast is possible.
    co_await wait(1.8);
    faseWaiting = true;
    needsObj->setActive(false);
    box->setEnabled(true);
}

Routine fishingSite::lookForFish() {
    // Drawn anew for each cast, so the bite cannot be timed from the one before.
    float seconds = random::range(30.0f, 50.0f);
    co_await wait(seconds);
    log("Hokeed at " + realText(seconds) + " seconds");
    fishingRodAnim->setTrigger("hokeed");
    strugglingAudio->setActive(true);
    fishSplash->play("fishSplashParticle");
    fishSplashPart->play();
    faseFishing = false;
    // The phase is set before the box comes back, so an enter event that follows the switch finds
    // tracking() true and shows the outlines. The other routines that open a phase keep the same
    // order.
    faseCatch = true;
    box->setEnabled(true);
}

Routine fishingSite::goTake() {
    co_await wait(2.0);
    faseCatch = false;
    faseTake = true;
    box->setEnabled(true);
}

Routine fishingSite::goWaiting() {
    co_await wait(0.5);
    faseWaiting = true;
    box->setEnabled(true);
}

void fishingSite::onTriggerEnter(Object& other) {
    // With no phase open there is nothing to do here, so neither the bubble nor the outlines
    // appear.
    if (!tracking() || !isPlayer(other)) return;
    onRange = true;
    needs->setBool("popUp", true);
    outline1->setActive(true);
    outline2->setActive(true);
}

void fishingSite::onTriggerExit(Object& other) {
    if (!tracking() || !isPlayer(other)) return;
    onRange = false;
    needs->setBool("popUp", false);
    hideOutlines();
}

void fishingSite::describe(Describe& d) {
    d.field("faseCompra", faseCompra);
    d.field("faseWaiting", faseWaiting);
    d.shown("faseFishing", faseFishing);
    d.field("faseCatch", faseCatch);
    d.field("faseTake", faseTake);
    d.field("bigCatched", bigCatched);
    d.field("midCatched", midCatched);
    d.field("smallCatched", smallCatched);
    d.ref("moneyCount", moneyCount);
    d.ref("needs", needs);
    d.ref("needsObj", needsObj);
    d.ref("outline1", outline1);
    d.ref("outline2", outline2);
    d.ref("fishingRod", fishingRod);
    d.ref("rope", rope);
    d.ref("hook", hook);
    d.ref("fish1", fish1);
    d.ref("fish2", fish2);
    d.ref("fish3", fish3);
    d.ref("wheelTire", wheelTire);
    d.ref("fishingRodAnim", fishingRodAnim);
    d.ref("fishSplash", fishSplash);
    d.ref("splashPart", splashPart);
    d.ref("fishSplashPart", fishSplashPart);
    d.ref("splashExit", splashExit);
    d.ref("getFish", getFish);
    d.ref("getCoin", getCoin);
    d.ref("takeFishSfx", takeFishSfx);
    d.ref("takeTrashSfx", takeTrashSfx);
    d.ref("fishingRodAudio", fishingRodAudio);
    d.field("buildFish", buildFish);
    d.field("throwFish", throwFish);
    d.field("takeFish", takeFish);
    d.field("noMaterials", noMaterials);
    d.ref("strugglingAudio", strugglingAudio);
    d.ref("coinUI", coinUI);
    d.ref("trophyBig", trophyBig);
    d.ref("trophyMid", trophyMid);
    d.ref("trophySmall", trophySmall);
    d.ref("trophyTrash", trophyTrash);
}

} // namespace lw::game
