/*
 * Carries a plot through one planting by way of flags the caller owns. plant() clears cropable and
 * marks the first stage dry, water() clears a dry flag, and grow() marks the next stage once its
 * wait is over. clearAndPay() bares the dirt but leaves cropable false, so the plot takes no seed
 * until cropableTrue() has run. Seeds, water and coins live in the shared ledger.
 */
#include "farming/cropPlot.h"

#include "core/moneyCount.h"
#include "core/shared.h"
#include "farming/plotHint.h"
#include "platform/input.h"
#include "platform/time.h"
#include "trade/shopManager.h"

namespace lw::game {

moneyCount& cropPlot::ledger() const { return *gameManager->get<moneyCount>(); }

void cropPlot::lookOf(Material* dirt) { This->get<MeshRenderer>()->material = dirt; }

bool cropPlot::plant(int& seeds, bool& firstDry, Object& firstStage, const std::string& state) {
    if (!cropable || !input::button("Plant")) return false;
    if (seeds <= 0) {
        hint->show(seedNumber);
        return false;
    }
    --seeds;
    // Cleared in the same step as the seed is taken, so a button still held cannot plant twice.
    cropable = false;
    firstDry = true;
    lookOf(CroppedDirt);
    firstStage.setActive(true);
    plantAnim->play(state);
    plantCropParticle->play();
    source->pitch = random::range(0.98f, 1.02f);
    source->volume = 0.76f;
    source->playOneShot(plantingCrop);
    return true;
}

bool cropPlot::water(bool& dry, float least, float need, float pitchFrom, float pitchTo) {
    moneyCount& m = ledger();
    if (m.water < least || !dry || !input::button("Water")) return false;
    dry = false;
    // With least 1 and need 9, a can holding 1 drops to -8, and the next watering is refused until
    // it is refilled to least.
    m.water -= need;
    lookOf(WetCroppedDirt);
    waterCropParticle->play();
    source->pitch = random::range(pitchFrom, pitchTo);
    source->playOneShot(wateringCan);
    return true;
}

// The state is taken by value because the coroutine outlives the call; nextDry and next are
// references and must still exist after the wait.
Routine cropPlot::grow(double seconds, Object* grown, bool& nextDry, Object& next, std::string state,
                       Object* alsoShown) {
    co_await wait(seconds);
    lookOf(CroppedDirt);
    nextDry = true;
    next.setActive(true);
    if (alsoShown) alsoShown->setActive(true);
    plantAnim->play(state);
    source3D->pitch = random::range(0.8f, 1.2f);
    source3D->playOneShot(pop);
    if (grown) grown->setActive(false);
}

void cropPlot::raiseGains(int& gains, int& seen, int perLevel) const {
    int d = shopManager->numOfUpgrade4 - seen;
    // With seen at 1, three levels bought and perLevel 2, gains rise by 4; updating seen keeps
    // those levels from counting again.
    if (d >= 1) gains += d * perLevel;
    seen = shopManager->numOfUpgrade4;
}

void cropPlot::payOut(int gains) {
    coinParticle1->play();
    coinParticle2->play();
    addHeld(ledger().count, gains);
    coinUI->play("moneyRiseAnim", 0);
    // Undoes the random pitch that planting and watering leave on this source.
    source->pitch = 1;
    source->playOneShot(getPlant);
}

void cropPlot::clearAndPay(int gains, Object* fruit) {
    getableCrop->setActive(false);
    if (fruit) fruit->setActive(false);
    lookOf(Dirt);
    payOut(gains);
}

Routine cropPlot::cropableTrue() {
    co_await wait(0.75);
    cropable = true;
}

void cropPlot::describeShared(Describe& d) {
    d.ref("This", This);
    d.ref("getableCrop", getableCrop);
    d.ref("coinUI", coinUI);
    d.ref("plantAnim", plantAnim);
    d.ref("gameManager", gameManager);
    d.ref("squareOutline", squareOutline);
    d.field("cropable", cropable);
    d.ref("plantCropParticle", plantCropParticle);
    d.ref("waterCropParticle", waterCropParticle);
    d.ref("coinParticle1", coinParticle1);
    d.ref("coinParticle2", coinParticle2);
    d.ref("shopManager", shopManager);
    d.ref("source", source);
    d.field("wateringCan", wateringCan);
    d.field("plantingCrop", plantingCrop);
    d.field("getPlant", getPlant);
    d.ref("source3D", source3D);
    d.field("pop", pop);
    d.field("seedNumber", seedNumber);
    d.ref("hint", hint);
}

} // namespace lw::game
