/*
 * Runs a crop that is planted once and harvested three times, through flags tested while the
 * player stands in the plot. Four watered stages lead to getable1. The first two harvests go
 * through pickFruit, which keeps the plant and starts the routine that opens the next fruit's
 * watering; the third clears the plot and starts cropableTrue. Each growth routine is handed the
 * flag the following step tests, so the order lives in the flags, not in a stage counter.
 */
#include "farming/plantCrop5.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "platform/input.h"

namespace lw::game {

namespace {
constexpr double growth = 21, fruitGrowth = 8;
constexpr float stageNeed = 8, fruitNeed = 6;
constexpr int perLevel = 3;
} // namespace

void plantCrop5::onTriggerStay(Object& other) {
    if (!isPlayer(other)) return;
    plant(ledger().numSeeds5, wetable1, *crop1, "Plant5_1");
    if (water(wetable1, 1, stageNeed)) startRoutine(crop1growing());
    if (water(wetable2, 1, stageNeed)) startRoutine(crop2growing());
    if (water(wetable3, 1, stageNeed)) startRoutine(crop3growing());
    if (water(wetable4, 1, stageNeed)) startRoutine(crop4growing());
    if (getable1 && input::button("Water")) pickFruit(getable1, gains1, prev1NumOfUpgrade4, letWateringTime1());
    if (water(wetable5, 1, fruitNeed, 0.98f, 1.02f)) startRoutine(fruitGrowing2());
    if (getable2 && input::button("Water")) pickFruit(getable2, gains2, prev2NumOfUpgrade4, letWateringTime2());
    if (water(wetable6, 1, fruitNeed, 0.98f, 1.02f)) startRoutine(fruitGrowing3());
    if (getable3 && input::button("Water")) {
        raiseGains(gains3, prev3NumOfUpgrade4, perLevel);
        clearAndPay(gains3, fruit);
        getable3 = false;
        startRoutine(cropableTrue());
    }
}

// The caller passes the flag, coins and seen levels of its own harvest by reference. Separate seen
// levels let an upgrade raise all three yields; with one shared count, the first harvest to see a
// level would use it up.
void plantCrop5::pickFruit(bool& ripe, int& gains, int& seen, Routine letWatering) {
    raiseGains(gains, seen, perLevel);
    // Cleared in this step, as a button still held would otherwise pay again on the next one.
    ripe = false;
    payOut(gains);
    startRoutine(std::move(letWatering));
    plantAnim->play("Plant5_6");
    fruit->setActive(false);
}

Routine plantCrop5::crop1growing() { return grow(growth, crop1, wetable2, *crop2, "Plant5_2"); }
Routine plantCrop5::crop2growing() { return grow(growth, crop2, wetable3, *crop3, "Plant5_3"); }
Routine plantCrop5::crop3growing() { return grow(growth, crop3, wetable4, *crop4, "Plant5_4"); }
Routine plantCrop5::crop4growing() { return grow(growth, crop4, getable1, *getableCrop, "Plant5_6", fruit); }
// No old stage is passed: the plant stays, and the fruit that pickFruit hid is the object to
// appear.
Routine plantCrop5::fruitGrowing2() { return grow(fruitGrowth, nullptr, getable2, *fruit, "Plant5_6"); }
Routine plantCrop5::fruitGrowing3() { return grow(fruitGrowth, nullptr, getable3, *fruit, "Plant5_6"); }

// The wait keeps a held "Water" from watering the next fruit in the step of the harvest.
Routine plantCrop5::letWateringTime1() {
    co_await wait(0.2);
    wetable5 = true;
}

Routine plantCrop5::letWateringTime2() {
    co_await wait(0.2);
    wetable6 = true;
}

void plantCrop5::describe(Describe& d) {
    describeShared(d);
    d.ref("crop1", crop1);
    d.ref("crop2", crop2);
    d.ref("crop3", crop3);
    d.ref("crop4", crop4);
    d.ref("fruit", fruit);
    d.field("wetable1", wetable1);
    d.field("wetable2", wetable2);
    d.field("wetable3", wetable3);
    d.field("wetable4", wetable4);
    d.field("wetable5", wetable5);
    d.field("wetable6", wetable6);
    d.field("getable1", getable1);
    d.field("getable2", getable2);
    d.field("getable3", getable3);
    d.field("gains1", gains1);
    d.field("gains2", gains2);
    d.field("gains3", gains3);
    d.field("prev1NumOfUpgrade4", prev1NumOfUpgrade4);
    d.field("prev2NumOfUpgrade4", prev2NumOfUpgrade4);
    d.field("prev3NumOfUpgrade4", prev3NumOfUpgrade4);
}

} // namespace lw::game
