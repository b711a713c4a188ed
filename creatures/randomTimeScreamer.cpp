/*
 * A countdown runs while the player is inside the volume at the right time of day, and at zero
 * screamRoll decides. A win calls scream, which turns the camera to a new target and starts the
 * routines for recovery and removal; a loss starts the countdown over.
 */
#include "creatures/randomTimeScreamer.h"

#include "core/lightCycle.h"
#include "core/shared.h"
#include "creatures/screamer.h"
#include "platform/log.h"
#include "platform/time.h"

namespace lw::game {

void randomTimeScreamer::start() {
    // Both starting values are recorded before a scream or a countdown changes them.
    defaultFollowObj = virtualCamera->follow;
    defaultTimer = timer;
}

void randomTimeScreamer::update() {
    if (insideColl) {
        bool night = lightCycle->isNight;
        // Night is read once, so with both flags set the timer runs day and night but never twice
        // in a frame.
        if (dayScreamer && !night) timer -= time::deltaTime();
        if (nightScreamer && night) timer -= time::deltaTime();
    }
    if (timer > 0) return;
    if (screamRoll(probability)) {
        scream();
    } else {
        log(noLuck);
        timer = defaultTimer;
    }
}

void randomTimeScreamer::scream() {
    // Both routines get the target recorded in start, because the camera's own follow is
    // overwritten below.
    startRoutine(recoverCamera(virtualCamera, newFollowObj, defaultFollowObj, timeToRecoverCam));
    startRoutine(removeScreamer(&object(), virtualCamera, newFollowObj, defaultFollowObj, timeToDestroyThis));
    timer = afterScream;
    virtualCamera->follow = newFollowObj;
    animator->setActive(true);
    source->play();
}

void randomTimeScreamer::onTriggerEnter(Object& other) {
    if (isPlayer(other)) insideColl = true;
}

void randomTimeScreamer::onTriggerExit(Object& other) {
    if (isPlayer(other)) insideColl = false;
}

void randomTimeScreamer::describe(Describe& d) {
    d.ref("lightCycle", lightCycle);
    d.ref("virtualCamera", virtualCamera);
    d.ref("newFollowObj", newFollowObj);
    d.field("timer", timer);
    d.field("defaultTimer", defaultTimer);
    d.field("timeToRecoverCam", timeToRecoverCam);
    d.field("timeToDestroyThis", timeToDestroyThis);
    d.ref("source", source);
    d.ref("animator", animator);
    d.field("dayScreamer", dayScreamer);
    d.field("nightScreamer", nightScreamer);
    d.field("probability", probability);
    d.field("insideColl", insideColl);
}

} // namespace lw::game
