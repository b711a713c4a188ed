/*
 * Update drains the timer wherever the player is, and the trigger entry only reads it: at zero or
 * below, at a time of day the flags allow, the entry rolls. A failed roll refills the timer, while
 * a successful one starts two routines that hand the camera back and later remove the object.
 */
#include "creatures/screamerPercentageAtEnter.h"

#include "core/lightCycle.h"
#include "core/shared.h"
#include "creatures/screamer.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>

namespace lw::game {

void screamerPercentageAtEnter::start() {
    defaultFollowObj = virtualCamera->follow;
    defaultTimer = timer;
}

// The lower bound of -1 still passes the entry's test, so a timer that has run out stays ready
// however long the player takes.
void screamerPercentageAtEnter::update() { timer = std::clamp(timer - time::deltaTime(), minTimer, maxTimer); }

void screamerPercentageAtEnter::onTriggerEnter(Object& other) {
    if (!isPlayer(other) || timer > 0) return;
    bool night = lightCycle->isNight;
    bool byDay = dayScreamer && !night, atNight = nightScreamer && night;
    if (!byDay && !atNight) return;
    if (screamRoll(probability)) {
        scream();
        return;
    }
    timer = defaultTimer;
    // From 20 in steps of 10, eight failed day rolls reach 100, which no roll can exceed.
    if (byDay) probability += probAumentPerTry;
    log(noLuck);
}

void screamerPercentageAtEnter::scream() {
    startRoutine(recoverCamera(virtualCamera, newFollowObj, defaultFollowObj, timeToRecoverCam));
    startRoutine(removeScreamer(&object(), virtualCamera, newFollowObj, defaultFollowObj, timeToDestroyThis));
    // With the default 60 seconds, the refill keeps a new entry from rolling in the 6 seconds
    // before removal.
    timer = defaultTimer;
    virtualCamera->follow = newFollowObj;
    source->play();
    animator->setActive(true);
}

void screamerPercentageAtEnter::describe(Describe& d) {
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
    d.field("probAumentPerTry", probAumentPerTry);
}

} // namespace lw::game
