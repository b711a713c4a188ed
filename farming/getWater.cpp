#include "farming/getWater.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "platform/input.h"
#include "platform/time.h"

#include <algorithm>

namespace lw::game {

namespace {
// The can counts as full from 0.015 below its capacity.
bool notFull(const moneyCount& m) { return double(m.maxWater) - 0.015 >= double(m.water); }
} // namespace

void getWater::start() { refillSpeed = 8; }

void getWater::stopDrawing(bool showHint) {
    handle->setBool("spin", false);
    bucket->setBool("down", false);
    sfx->setActive(false);
    holdF->setActive(showHint);
}

void getWater::onTriggerStay(Object& other) {
    // Only the player draws water or is told how to: a creature or the crow at the well changes nothing.
    if (!isPlayer(other)) return;
    auto& ledger = *gameManager->get<moneyCount>();
    if (notFull(ledger)) {
        if (input::button("Interact")) {
            ledger.water += time::fixedDeltaTime * float(refillSpeed);
            // A last step that ends a hair short of full would leave the crank turning and its sound playing
            // with nothing more to draw: that hair is drawn too.
            if (!notFull(ledger)) ledger.water = std::max(ledger.water, ledger.maxWater);
            handle->setBool("spin", true);
            bucket->setBool("down", true);
            sfx->setActive(true);
            vialWaterEdge->setActive(true);
            startRoutine(edgeIn());
            holdF->setActive(false);
        } else {
            stopDrawing(true);
        }
    }
    if (ledger.water >= ledger.maxWater) stopDrawing(false);
}

void getWater::onTriggerExit(Object&) { stopDrawing(false); }

Routine getWater::edgeIn() {
    co_await wait(1.0);
    gameManager->get<moneyCount>()->alreadyOut = false;
}

void getWater::describe(Describe& d) {
    d.ref("gameManager", gameManager);
    d.ref("sfx", sfx);
    d.field("refillSpeed", refillSpeed);
    d.ref("handle", handle);
    d.ref("bucket", bucket);
    d.ref("vialWaterEdge", vialWaterEdge);
    d.ref("holdF", holdF);
}

} // namespace lw::game
