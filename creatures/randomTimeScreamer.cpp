/*
 * Turns time spent inside the volume into rolls: update drains the timer while the trigger
 * callbacks report the player inside, and either outcome of the roll refills it.
 */
#include "creatures/randomTimeScreamer.h"

#include "core/lightCycle.h"
#include "core/shared.h"
#include "platform/log.h"
#include "platform/time.h"

namespace lw::game {

void randomTimeScreamer::update() {
    if (insideColl) {
        bool night = lightCycle->isNight;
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
    sendCameraToFigure();
    // Keeps update from rolling again mid-scream: these 8 seconds outlast the default 6 after
    // which sendCameraToFigure has the object removed.
    timer = afterScream;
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
    describeShared(d);
    d.field("insideColl", insideColl);
}

} // namespace lw::game
