/*
 * Runs a two-stage crop as a chain of flags read while the player stands in the plot. Planting is
 * handed wetable1; each watering starts a growth routine, which is handed the flag the next step
 * tests, wetable2 and then getable. The harvest pays and starts cropableTrue.
 */
#include "farming/plantCrop4.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "platform/input.h"

namespace lw::game {

namespace {
constexpr double growth = 50;
}

void plantCrop4::onTriggerStay(Object& other) {
    if (!isPlayer(other)) return;
    plant(ledger().numSeeds4, wetable1, *crop1, "Plant4_1");
    if (water(wetable1, 1, 14)) startRoutine(crop1growing());
    if (water(wetable2, 1, 13)) startRoutine(crop2growing());
    if (getable && input::button("Water")) {
        // Raised before paying, so upgrade levels bought since the last harvest count in this one.
        raiseGains(gains, prevNumOfUpgrade4, 4);
        clearAndPay(gains);
        getable = false;
        startRoutine(cropableTrue());
    }
}

Routine plantCrop4::crop1growing() { return grow(growth, crop1, wetable2, *crop2, "Plant4_2"); }
Routine plantCrop4::crop2growing() { return grow(growth, crop2, getable, *getableCrop, "Plant4_3"); }

void plantCrop4::describe(Describe& d) {
    describeShared(d);
    d.ref("crop1", crop1);
    d.ref("crop2", crop2);
    d.field("wetable1", wetable1);
    d.field("wetable2", wetable2);
    d.field("getable", getable);
    d.field("gains", gains);
    d.field("prevNumOfUpgrade4", prevNumOfUpgrade4);
}

} // namespace lw::game
