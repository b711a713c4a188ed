/*
 * Adds a yield rule and a seed return to threeStageCrop, whose harvest calls raiseYield, then
 * afterHarvest, then emptyAgain, which runs cropableTrue here.
 */
#include "farming/plantCrop.h"

#include "platform/time.h"
#include "trade/shopManager.h"

namespace lw::game {

// Half a coin a level, and only for two or more levels bought between two harvests.
void plantCrop::raiseYield() {
    int d = shopManager->numOfUpgrade4 - prevNumOfUpgrade4;
    // Integer division: 3 levels add 1 coin. A lone level adds nothing and is still marked as
    // seen, so it does not count towards the next harvest.
    if (d >= 2) gains += d / 2;
    prevNumOfUpgrade4 = shopManager->numOfUpgrade4;
}

void plantCrop::afterHarvest() {
    ++ledger().numSeeds1;
    RandNum = float(random::range(0, 99));
    getDouble();
}

void plantCrop::getDouble() {
    moneyCount& m = ledger();
    // Rolls 0 to 35 pass, 36 in 100, until ten bonus seeds have been given.
    if (RandNum > 35 || m.seed1Obtained > 9) return;
    ++m.numSeeds1;
    Object& sign = instantiate(*x2sprite, playerTransform->position());
    sign.setParent(playerTransform, false);
    sign.setLocalPosition(x2sprite->localPosition());
    sign.remove(1);
    ++m.seed1Obtained;
}

Routine plantCrop::cropableTrue() {
    co_await wait(0.75);
    cropable = true;
    RandNum = 0;
}

void plantCrop::describe(Describe& d) {
    threeStageCrop::describe(d);
    d.field("RandNum", RandNum);
    d.ref("playerTransform", playerTransform);
    d.ref("x2sprite", x2sprite);
}

} // namespace lw::game
