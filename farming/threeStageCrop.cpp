/*
 * Runs the shared life of the three-stage crops, with seeds, water, times and states read from the
 * CropKind table. Flags carry the order: each growth routine is handed the flag that the next
 * watering, or the harvest, tests. Subclasses change the harvest through raiseYield, afterHarvest
 * and emptyAgain.
 */
#include "farming/threeStageCrop.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "platform/input.h"

namespace lw::game {

void threeStageCrop::onTriggerStay(Object& other) {
    if (!isPlayer(other)) return;
    const CropKind& k = *kind_;
    // seeds is a pointer to member, so this one line draws on the ledger counter that the kind
    // names.
    plant(ledger().*k.seeds, wetable1, *crop1, k.states[0]);
    if (water(wetable1, k.least[0], k.need[0])) startRoutine(crop1growing());
    if (water(wetable2, k.least[1], k.need[1])) startRoutine(crop2growing());
    if (water(wetable3, k.least[2], k.need[2])) startRoutine(crop3growing());
    if (getable && input::button("Water")) {
        raiseYield();
        clearAndPay(gains);
        afterHarvest();
        // Dropped in the same step as the payment, so a held "Water" is paid once per ripening.
        getable = false;
        startRoutine(emptyAgain());
    }
}

Routine threeStageCrop::crop1growing() { return grow(kind_->growth, crop1, wetable2, *crop2, kind_->states[1]); }
Routine threeStageCrop::crop2growing() { return grow(kind_->growth, crop2, wetable3, *crop3, kind_->states[2]); }
Routine threeStageCrop::crop3growing() { return grow(kind_->growth, crop3, getable, *getableCrop, kind_->states[3]); }

void threeStageCrop::describe(Describe& d) {
    describeShared(d);
    d.ref("crop1", crop1);
    d.ref("crop2", crop2);
    d.ref("crop3", crop3);
    d.field("wetable1", wetable1);
    d.field("wetable2", wetable2);
    d.field("wetable3", wetable3);
    d.field("getable", getable);
    d.field("gains", gains);
    d.field("prevNumOfUpgrade4", prevNumOfUpgrade4);
}

} // namespace lw::game
