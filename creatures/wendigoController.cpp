/*
 * Alternates a deer that walks and pauses with a wendigo that chases, using two colliders on one
 * object: the sphere notices the player, the box kills. The change of form is a chain of routines,
 * each starting the next, from transformWendigo through startMoving, backToDeer and deerAgain to
 * cooldownToAttack. They switch the colliders, the speed and canKill, while update keeps steering
 * and runs the walking timers. The trigger callback reads canKill to choose between starting the
 * chain and killing.
 */
#include "creatures/wendigoController.h"

#include "core/death.h"
#include "core/lightCycle.h"
#include "core/playerController.h"
#include "core/shared.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace lw::game {

void wendigoController::start() {
    agent = object().get<NavAgent>();
    originalTimeToIdle = timeToIdle;
    originalTimeToWalk = timeToWalk;
    // The two volumes are told apart by shape alone, so the object needs a sphere collider; the
    // radius is read from it right after the loop.
    for (auto& c : object().components()) {
        auto* volume = dynamic_cast<Collider*>(c.get());
        if (!volume) continue;
        if (volume->shape == Shape::Sphere)
            detection = volume;
        else
            killBox = volume;
    }
    defaultRadius = detection->radius;
}

void wendigoController::update() {
    float dt = time::deltaTime();
    // This timer also falls during a chase, so the deer may pause soon after turning back. With 6
    // and 3, it walks for 6 seconds, then timeToWalk falls for 3, and both are refilled together.
    timeToIdle -= dt;
    if (timeToIdle <= 0 && !canKill) {
        deerWalkSound->pause();
        animDeer->setBool("idle", true);
        agent->speed = 0;
        timeToWalk -= dt;
    }
    if (timeToWalk <= 0 && !canKill) {
        deerWalkSound->play();
        agent->speed = deerSpeed;
        animDeer->setBool("idle", false);
        timeToIdle = originalTimeToIdle;
        timeToWalk = originalTimeToWalk;
    }

    // The player's position is sent every frame because it moves. Once following stops, the deer
    // first finishes its way to the last position sent, since the waypoint is taken up only within
    // 0.1 of the destination.
    if (followPlayer)
        agent->setDestination(player->position());
    else if (agent->remainingDistance() < 0.1f)
        agent->setDestination(waypoint2->position());

    float vx = agent->velocity().x;
    if (vx != 0) {
        face(*deer, vx < 0, spriteSize::deer);
        face(*wendigo, vx < 0, spriteSize::wendigo);
    }

    // The bite: the jaws snap while it is close; the sound plays through rather than restarting every frame.
    bool close = followPlayer && !alreadyAttack && agent->remainingDistance() < biteDistance;
    if (!alreadyAttack) animWendigo->setBool("attack", close);
    if (close && !biteSound->isPlaying()) biteSound->play();

    // Worked out from the stored default each frame, so the division does not pile up: a radius of
    // 10 is about 6.06 at night.
    detection->radius = lightCycle->isNight ? defaultRadius / nightRangeDivisor : defaultRadius;
}

void wendigoController::onTriggerStay(Object& other) {
    if (!isPlayer(other)) return;
    if (!canKill) {
        startRoutine(transformWendigo());
        agent->speed = 0;
        animDeer->setTrigger("transform");
        roarSound->setActive(true);
        return;
    }
    kill();
}

void wendigoController::kill() {
    if (playerController->get<game::playerController>()->survived) return; // boarding the boat: the run is won
    alreadyAttack = true;
    animWendigo->setBool("eat", true);
    killPlayer(*playerController->get<game::playerController>(), object());
    gameOverPanel->setActive(true);
    // Cuts the chain, so a pending backToDeer cannot turn it back into a deer while it eats.
    stopAllRoutines();
    screen::showPointer(true);
    runStepsSound->setActive(false);
    chaseSound->setActive(false);
    eatSound->setActive(true);
    if (!followPlayer) agent->speed = 0;
    // Contact can call this again and again; the flag lets the button be selected once, so a later
    // choice by the player is not overridden.
    if (!actived) {
        ui::clearSelection();
        ui::select(retryFirstButton);
        actived = true;
    }
}

Routine wendigoController::transformWendigo() {
    co_await wait(0.4);
    // This routine waits 1 second more, so the chase begins about 1.4 seconds after the
    // transformation started.
    startRoutine(startMoving());
    detection->setEnabled(false);
    killBox->setEnabled(true);
    wendigoEntity->setActive(true);
    deerEntity->setActive(false);
}

Routine wendigoController::startMoving() {
    co_await wait(1);
    agent->speed = wendigoSpeed;
    canKill = true;
    runStepsSound->setActive(true);
    startRoutine(backToDeer());
    chaseSound->setActive(true);
}

Routine wendigoController::backToDeer() {
    co_await wait(6);
    startRoutine(deerAgain());
    agent->speed = turningBackSpeed;
    runStepsSound->setActive(false);
    // Box and canKill go off before the forms are swapped, so touching it while it turns back does
    // not kill. Clearing canKill also hands the speed back to the walking timers in update.
    killBox->setEnabled(false);
    canKill = false;
    animWendigo->setTrigger("untransform");
    roarSound->setActive(false);
}

Routine wendigoController::deerAgain() {
    co_await wait(0.4);
    deerEntity->setActive(true);
    wendigoEntity->setActive(false);
    agent->speed = deerSpeed;
    startRoutine(cooldownToAttack());
}

Routine wendigoController::cooldownToAttack() {
    // Sphere and box are both off during this wait; with the 0.4 seconds before it, the player
    // goes unnoticed for about 5.4 seconds after a chase.
    co_await wait(5);
    detection->setEnabled(true);
    chaseSound->setActive(false);
}

void wendigoController::describe(Describe& d) {
    d.ref("player", player);
    d.ref("animDeer", animDeer);
    d.ref("animWendigo", animWendigo);
    d.field("followPlayer", followPlayer);
    d.ref("waypoint2", waypoint2);
    d.ref("wendigoEntity", wendigoEntity);
    d.ref("deerEntity", deerEntity);
    d.ref("deer", deer);
    d.ref("wendigo", wendigo);
    d.field("deerSpeed", deerSpeed);
    d.field("wendigoSpeed", wendigoSpeed);
    d.field("canKill", canKill);
    d.ref("playerController", playerController);
    d.ref("gameOverPanel", gameOverPanel);
    d.field("alreadyAttack", alreadyAttack);
    d.ref("runStepsSound", runStepsSound);
    d.ref("roarSound", roarSound);
    d.ref("chaseSound", chaseSound);
    d.ref("eatSound", eatSound);
    d.ref("biteSound", biteSound);
    d.ref("deerWalkSound", deerWalkSound);
    d.field("timeToIdle", timeToIdle);
    d.field("timeToWalk", timeToWalk);
    d.ref("lightCycle", lightCycle);
    d.field("defaultRadius", defaultRadius);
    d.field("actived", actived);
    d.ref("retryFirstButton", retryFirstButton);
}

} // namespace lw::game
