/*
 * Runs each outing of the monster as a chain of timed routines. Update turns runHide into a hunt
 * countdown, its end calls goHide, and restartMonster then resets the state and switches the
 * object off. A kill reaches the same goHide by a shorter wait. Left alone, an outing lasts 30 + 5
 * = 35 seconds.
 */
#include "creatures/shadowMonsterController.h"

#include "core/death.h"
#include "core/playerController.h"
#include "core/shared.h"
#include "creatures/candleMonster.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace lw::game {

void shadowMonsterController::start() {
    agent = object().get<NavAgent>();
    defaultSpeed = agent->speed;
    originalPos = object().position();
}

void shadowMonsterController::update() {
    // The flag is cleared in the same frame, so one request starts one countdown rather than one
    // per frame.
    if (runHide) {
        startRoutine(hide());
        runHide = false;
    }
    if (followPlayer) agent->setDestination(player->position());
    float vx = agent->velocity().x;
    // At zero sideways speed the sprite keeps the side it last faced.
    if (vx != 0) face(*monster, vx < 0, spriteSize::shadowMonster);
}

void shadowMonsterController::onTriggerEnter(Object& other) {
    // A player someone else has already killed, or who is boarding the boat, is not killed.
    if (!isPlayer(other) || playerController->isDead || playerController->survived) return;
    startRoutine(goHideRoutine());
    object().get<AudioSource>()->play();
    shadowAnim->setTrigger("attack");
    // Stands still for the second that goHideRoutine waits before hiding.
    agent->speed = 0;
    killPlayer(*playerController, object());
    showGameOver(*gameOverPanel, *retryFirstButton);
    object().get<Collider>()->setEnabled(false);
}

void shadowMonsterController::goHide() {
    followPlayer = false;
    agent->speed = 0;
    circleShadowObj->setActive(true);
    circleShadow->play("circleShadowOut");
    shadowSound->play("shadowMonsterSoundOut");
    shadowAnim->setTrigger("hide");
    object().get<Collider>()->setEnabled(false);
    // The player's speed may have been dragged down during the hunt, so hiding puts the regular
    // one back.
    playerController->speed = playerController->regularSpeed;
    startRoutine(restartMonster());
}

Routine shadowMonsterController::hide() {
    co_await wait(huntSeconds);
    goHide();
}

Routine shadowMonsterController::goHideRoutine() {
    co_await wait(hideAfterKill);
    goHide();
    screen::showPointer(true);
}

Routine shadowMonsterController::restartMonster() {
    co_await wait(restartSeconds);
    agent->warp(originalPos);
    candleMonster->timer = candleMonster::maxFloatValue;
    candleMonster->restartCandle = true;
    // Undoes the zero that goHide or a kill left, or the next hunt would not move.
    agent->speed = defaultSpeed;
    circleShadowObj->setActive(false);
    // Armed before the object goes inactive, so the first update of the next outing starts a new
    // hunt countdown.
    runHide = true;
    object().setActive(false);
}

void shadowMonsterController::describe(Describe& d) {
    d.ref("playerController", playerController);
    d.ref("candleMonster", candleMonster);
    d.ref("player", player);
    d.field("originalPos", originalPos);
    d.ref("monster", monster);
    d.field("defaultSpeed", defaultSpeed);
    d.ref("shadowAnim", shadowAnim);
    d.ref("circleShadow", circleShadow);
    d.ref("shadowSound", shadowSound);
    d.ref("circleShadowObj", circleShadowObj);
    d.field("followPlayer", followPlayer);
    d.field("runHide", runHide);
    d.ref("gameOverPanel", gameOverPanel);
    d.ref("retryFirstButton", retryFirstButton);
}

} // namespace lw::game
