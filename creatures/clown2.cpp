/*
 * A visit ends in one of two ways, decided in update. A balloon handed over in time stops the
 * timer and starts activeFalse, which resets the props and reports to clownController. A timer
 * that runs out sets killerMode, and startRun later sets canKill, from which point the agent
 * chases and being in range means death. The trigger callbacks only record the range; update acts
 * on it.
 */
#include "creatures/clown2.h"

#include "core/death.h"
#include "core/shared.h"
#include "creatures/clownController.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace lw::game {

void clown2::start() {
    audioSource = object().get<AudioSource>();
    timerRunning = true;
    agent = object().get<NavAgent>();
    agent->speed = 0;
}

void clown2::update() {
    if (timerRunning) timer -= time::deltaTime();

    // The timer keeps running below zero, so killerMode is what limits the turn to one time. Set
    // here, ahead of the balloon check further down, it also refuses a balloon offered in the same
    // frame.
    if (timer < 0 && !killerMode) {
        killerMode = true;
        anim->setTrigger("killer");
        clownieGetMad->setActive(true);
        needs->setBool("popUp", false);
        startRoutine(musicBoxFade());
        startRoutine(startRun());
    }

    if (!atClownieRange) {
        outline->setActive(false);
        needs->setBool("popUp", false);
    } else if (canKill) {
        // A player who is already dead (the ghoul's, or this clownie's a frame ago) is not killed again, and
        // one boarding the boat has got away.
        if (!playerController->isDead && !playerController->survived) kill();
    } else {
        outline->setActive(true);
        needs->setBool("popUp", true);
    }

    // A paused game takes no balloon, though "Interact" may be held under the pause menu.
    if (atClownieRange && input::button("Interact") && !killerMode && clownController->haveBalloon &&
        time::timeScale() > 0) {
        // Clearing the range flag sends the next update into the out-of-range branch, which is
        // what takes the wish bubble down. Clearing haveBalloon as well keeps a button still held
        // from handing the balloon over twice.
        atClownieRange = false;
        timerRunning = false;
        colliderOf(object(), Shape::Box)->setEnabled(false);
        outline->setActive(false);
        balloon->setActive(true);
        playerBalloon->setActive(false);
        clownController->haveBalloon = false;
        audioSource->play();
        musicBox->play("clownMusicBoxFade");
        anim->setTrigger("exit");
        startRoutine(activeFalse());
    }

    // The player moves, so the destination is renewed every frame of the chase.
    if (canKill) agent->setDestination(player->position());

    float vx = agent->velocity().x;
    // At zero sideways velocity the clownie keeps the way it last faced.
    if (vx != 0) face(anim->object(), vx < 0, spriteSize::clownie);
}

void clown2::kill() {
    startRoutine(playerDead());
    anim->setTrigger("attack");
    killPlayer(*playerController, object());
}

void clown2::onTriggerStay(Object& other) {
    if (isPlayer(other)) atClownieRange = true;
}

void clown2::onTriggerExit(Object& other) {
    if (isPlayer(other)) atClownieRange = false;
}

// Starts together with startRun, so the wish bubble is gone 1 s after the turn, well before the
// run begins at 3.4 s.
Routine clown2::musicBoxFade() {
    co_await wait(1);
    musicBox->play("clownMusicBoxFade");
    needsObj->setActive(false);
}

Routine clown2::startRun() {
    co_await wait(3.4);
    clownieRunSound->play();
    clownieCry->setActive(false);
    // The door's collider goes before the rebuild, so that the new surface takes in the open
    // doorway. Speed and canKill come after it, so the chase starts on that surface.
    cabinDoorCollider->setActive(false);
    surface->rebuild();
    agent->speed = 10;
    canKill = true;
    colliderOf(object(), Shape::Capsule)->setEnabled(false);
}

Routine clown2::playerDead() {
    co_await wait(0.3);
    clownieRunSound->stop();
    // Hides only the visible balloon. haveBalloon keeps its value, and the choice of kill scene
    // below depends on it.
    playerBalloon->setActive(false);
    screen::showPointer(true);
    // Only the first death goes through showGameOver with the retry button; after that the panel
    // is simply shown again.
    if (active) {
        gameOverPanel->setActive(true);
    } else {
        showGameOver(*gameOverPanel, *retryFirstButton);
        active = true;
    }
    if (clownController->haveBalloon) {
        clownieAttackBalloon->setActive(true);
        balloonPopFx->setActive(true);
    } else {
        clownieAttackNoBalloon->setActive(true);
    }
}

// Puts the hand balloon and the music box back for another visit. The box collider stays off until
// canGiveBalloon enables it, 2 s after the next arrival.
Routine clown2::activeFalse() {
    co_await wait(10);
    clownieCry->setActive(true);
    musicBox->play("idle");
    balloon->setActive(false);
    outline->setActive(false);
    clownController->clownLeft(object());
    object().setActive(false);
}

void clown2::describe(Describe& d) {
    d.ref("agent", agent, Ref::Optional); // fetched when the component starts
    d.ref("balloon", balloon);
    d.ref("playerBalloon", playerBalloon);
    d.ref("outline", outline);
    d.ref("clownController", clownController);
    d.ref("anim", anim);
    d.ref("musicBox", musicBox);
    d.field("atClownieRange", atClownieRange);
    d.field("killerMode", killerMode);
    d.field("canKill", canKill);
    d.field("defaultTime", defaultTime);
    d.field("timer", timer);
    d.ref("player", player);
    d.ref("gameOverPanel", gameOverPanel);
    d.ref("playerController", playerController);
    d.field("timerRunning", timerRunning);
    d.ref("surface", surface);
    d.ref("cabinDoorCollider", cabinDoorCollider);
    d.ref("clownieRunSound", clownieRunSound);
    d.ref("clownieCry", clownieCry);
    d.ref("clownieAttackBalloon", clownieAttackBalloon);
    d.ref("clownieAttackNoBalloon", clownieAttackNoBalloon);
    d.ref("balloonPopFx", balloonPopFx);
    d.ref("clownieGetMad", clownieGetMad);
    d.ref("audioSource", audioSource, Ref::Optional); // fetched when the component starts
    d.ref("needs", needs);
    d.ref("needsObj", needsObj);
    d.field("active", active);
    d.ref("retryFirstButton", retryFirstButton);
}

} // namespace lw::game
