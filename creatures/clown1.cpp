#include "creatures/clown1.h"

#include "core/shared.h"
#include "creatures/clownController.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace lw::game {

void clown1::start() {
    timerRunning = true;
    source = object().get<AudioSource>();
}

void clown1::update() {
    if (timerRunning) timer -= time::deltaTime();

    // Out of time, the clown goes off with its balloon. This happens once a visit: the clown stops its
    // timer, so its leaving is not started again in every frame until it is gone.
    if (timerRunning && timer <= 0) {
        timerRunning = false;
        anim->setTrigger("exit");
        colliderOf(object(), Shape::Box)->setEnabled(false);
        balloon->setActive(false);
        leaveWithBalloonSound->setActive(true);
        startRoutine(activeFalse());
    }

    balloonOutline->setActive(atClownRange);

    // A paused game takes no balloon, though "Interact" may be held under the pause menu.
    if (atClownRange && input::button("Interact") && time::timeScale() > 0) {
        timerRunning = false;
        colliderOf(object(), Shape::Box)->setEnabled(false);
        balloonOutline->setActive(false);
        balloon->setActive(false);
        atClownRange = false;
        playerBalloon->setActive(true);
        clownController->haveBalloon = true;
        anim->setTrigger("exit");
        source->play();
        musicBox->play("clownMusicBoxFade");
        startRoutine(activeFalse());
    }
}

void clown1::onTriggerStay(Object& other) {
    if (isPlayer(other)) atClownRange = true;
}

void clown1::onTriggerExit(Object& other) {
    if (isPlayer(other)) atClownRange = false;
}

Routine clown1::activeFalse() {
    co_await wait(4.2);
    musicBox->play("idle");
    leaveWithBalloonSound->setActive(false);
    clownController->clownLeft(object());
    object().setActive(false);
}

void clown1::describe(Describe& d) {
    d.field("atClownRange", atClownRange);
    d.ref("balloonOutline", balloonOutline);
    d.ref("balloon", balloon);
    d.ref("playerBalloon", playerBalloon);
    d.ref("clownController", clownController);
    d.ref("anim", anim);
    d.ref("musicBox", musicBox);
    d.field("defaultTime", defaultTime);
    d.field("timer", timer);
    d.field("timerRunning", timerRunning);
    d.ref("leaveWithBalloonSound", leaveWithBalloonSound);
    d.ref("source", source, Ref::Optional); // fetched when the component starts
}

} // namespace lw::game
