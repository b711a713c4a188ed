/*
 * Rolls at the moment of entry: update only drains the timer, onTriggerEnter does the roll, and
 * both outcomes refill the timer, so quick re-entries do not roll again.
 */
#include "creatures/screamerPercentageAtEnter.h"

#include "core/lightCycle.h"
#include "core/shared.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>

namespace lw::game {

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
    // With the defaults, failed day rolls raise 20 to 30, then 40; failed night rolls leave it as
    // it is.
    if (byDay) probability += probAumentPerTry;
    log(noLuck);
}

void screamerPercentageAtEnter::scream() {
    sendCameraToFigure();
    timer = defaultTimer;
    source->play();
    animator->setActive(true);
}

void screamerPercentageAtEnter::describe(Describe& d) {
    describeShared(d);
    d.field("probAumentPerTry", probAumentPerTry);
}

} // namespace lw::game
