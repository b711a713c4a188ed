/*
 * Shows the coins and the water level in each frame and hides the water icon when the can runs
 * dry. start fills the can, then confines and hides the pointer. The fields change from outside
 * without notice, so update reads them afresh.
 */
#include "core/moneyCount.h"

#include "core/shared.h"
#include "platform/screen.h"
#include "platform/time.h"

#include <string>

namespace lw::game {

void moneyCount::start() {
    water = maxWater;
    screen::confinePointer(true);
    screen::showPointer(false);
}

void moneyCount::update() {
    text->text = std::to_string(count);
    // Cut before the bar's target is worked out, which keeps the target at 1 or less: 25 in a can
    // of 20 becomes 20 / 20. maxWater must be above zero, as it is the divisor.
    if (water > maxWater) water = maxWater;
    waterBar->setValue(smoothBar(waterBar->value(), water / maxWater, lerpSpeed, 3));
    if (water <= 0 && !alreadyOut) {
        // Keeps the routine from being started again in each further dry frame.
        alreadyOut = true;
        startRoutine(edgeIconOut());
    }
}

Routine moneyCount::edgeIconOut() {
    co_await wait(0.5);
    waterEdge->setActive(false);
}

void moneyCount::describe(Describe& d) {
    d.field("count", count);
    d.field("totalMoney", totalMoney);
    d.ref("text", text);
    d.field("water", water);
    d.ref("waterBar", waterBar);
    d.field("maxWater", maxWater);
    d.field("seed1Obtained", seed1Obtained);
    d.ref("waterEdge", waterEdge);
    d.field("numSeeds1", numSeeds1);
    d.field("numSeeds2", numSeeds2);
    d.field("numSeeds3", numSeeds3);
    d.field("numSeeds4", numSeeds4);
    d.field("numSeeds5", numSeeds5);
    d.field("numStick", numStick);
    d.field("numFiber", numFiber);
    d.field("numIrisCoin", numIrisCoin);
    d.field("lerpSpeed", lerpSpeed);
    d.field("alreadyOut", alreadyOut);
}

} // namespace lw::game
