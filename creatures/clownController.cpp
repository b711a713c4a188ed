/*
 * Nightfall starts a chain of waits: callClown brings the clown after 50 to 89 s, and that arrival
 * starts callClownie, which brings the clownie another 60 to 99 s later, whether or not the
 * balloon was taken. Each arrival freezes the animator, and clownLeft releases it.
 */
#include "creatures/clownController.h"

#include "core/lightCycle.h"
#include "core/loop1.h"
#include "core/shared.h"
#include "creatures/clown1.h"
#include "creatures/clown2.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace lw::game {

void clownController::start() { anim = object().get<Animator>(); }

void clownController::update() {
    if (lightCycle->isNight && !clownCalled) {
        // Update runs every frame, so without this flag each frame of the night would schedule
        // another clown.
        clownCalled = true;
        startRoutine(callClown());
    }
}

void clownController::bringClown() {
    anim->speed = 0;
    clownOnMap = true;
    clown->setActive(true);
    balloonClown->setActive(true);
    clown1& giver = *clown->get<clown1>();
    // The timer must be refilled on each arrival: left at zero or below, it would send the clown
    // away in its first update.
    giver.timer = giver.defaultTime;
    giver.timerRunning = true;
    startRoutine(canTakeBalloon());
    startRoutine(callClownie());
}

void clownController::bringClownie() {
    anim->speed = 0;
    clownOnMap = true;
    clownie->setActive(true);
    clown2& taker = *clownie->get<clown2>();
    taker.timer = taker.defaultTime;
    taker.timerRunning = true;
    startRoutine(canGiveBalloon());
}

void clownController::clownLeft(const Object& leaving) {
    // The leaving clown is still active during this call, so it is left out by address. A clown
    // waiting 60 s and leaving 4.2 s later can overlap a clownie that came after 61 s; the
    // animator then stays frozen.
    auto stays = [&](const Object* c) { return c != &leaving && c->activeSelf(); };
    clownOnMap = stays(clown) || stays(clownie);
    anim->speed = clownOnMap ? 0.0f : 1.0f;
}

Routine clownController::callClown() {
    co_await wait(random::range(50, 89));
    if (loop1->ghoulAttacking)
        startRoutine(clownDelay());
    else
        bringClown();
}

Routine clownController::clownDelay() {
    // The ghoul is checked once only; after these 25 s the clown comes even if the attack goes on.
    co_await wait(25);
    bringClown();
}

Routine clownController::canTakeBalloon() {
    // Switches on again the box that clown1 turns off when it leaves.
    co_await wait(5.5);
    colliderOf(*clown, Shape::Box)->setEnabled(true);
}

Routine clownController::callClownie() {
    co_await wait(random::range(60, 99));
    if (loop1->ghoulAttacking)
        startRoutine(clownieDelay());
    else
        bringClownie();
}

Routine clownController::clownieDelay() {
    co_await wait(25);
    bringClownie();
}

Routine clownController::canGiveBalloon() {
    co_await wait(2);
    colliderOf(*clownie, Shape::Box)->setEnabled(true);
}

void clownController::describe(Describe& d) {
    d.ref("lightCycle", lightCycle);
    d.ref("loop1", loop1);
    d.ref("clown", clown);
    d.ref("clownie", clownie);
    d.ref("balloonClown", balloonClown);
    d.field("clownCalled", clownCalled);
    d.field("haveBalloon", haveBalloon);
    d.field("clownOnMap", clownOnMap);
    d.ref("anim", anim, Ref::Optional); // fetched when the component starts
}

} // namespace lw::game
