/*
 * Turns each release of the "Lantern" button into a raised or lowered lantern and fades the light
 * to match. update flips lanternUnequipped first, then sets the animator flag, plays the sound and
 * starts the fade. It also watches the oil bar and puts the lantern out when the oil is gone,
 * which refillOil undoes. The fades are routines spread over several frames, so update does not
 * wait for them.
 */
#include "core/lantern.h"

#include "core/oilBar.h"
#include "core/playerController.h"
#include "platform/input.h"
#include "platform/time.h"

namespace lw::game {

void lantern::start() { oil_ = oilManager->get<oilBar>(); }

void lantern::update() {
    bool released = input::buttonReleased("Lantern");
    if (released && !deadNow) lanternUnequipped = !lanternUnequipped;
    // Both tests read the flag after the toggle, so one release takes just one branch: false
    // becomes true and the lantern is lowered.
    if (released && lanternUnequipped && !deadNow) {
        unequipLantern();
        startRoutine(LightOff());
    }
    if (released && !lanternUnequipped && !deadNow) {
        equipLantern();
        startRoutine(LightOn());
    }
    // emptyOil latches, so the fade, sprite change and sound happen once and not in each empty
    // frame. lanternUnequipped is left alone, and refillOil uses it to decide whether to relight.
    if (oil_->empty && !emptyOil) {
        emptyOil = true;
        startRoutine(LightOff());
        showSprite(lanternOff);
        lanternLightImg->setActive(false);
        lanternEmptyOil->play();
    }
    // Comes after the button handling, so a release in the same frame as the death still counts;
    // deadNow blocks later ones.
    if (playerController->isDead && !deadNow) {
        player->setBool("lanternEquipped", false);
        deadNow = true;
    }
}

void lantern::equipLantern() {
    player->setBool("lanternEquipped", true);
    lanternSFX->clip = lanternEquipSFX;
    lanternSFX->playOneShot(lanternSFX->clip);
}

void lantern::unequipLantern() {
    player->setBool("lanternEquipped", false);
    lanternSFX->clip = lanternUnequipSFX;
    lanternSFX->playOneShot(lanternSFX->clip);
}

void lantern::refillOil() {
    // Cleared before the fade starts, since LightOn gives up while emptyOil is set.
    emptyOil = false;
    if (!lanternUnequipped) startRoutine(LightOn());
    showSprite(lanternOn);
    lanternLightImg->setActive(true);
}

Routine lantern::LightOn() {
    if (emptyOil) co_return;
    lanternLightOn->playOneShot(lanternLightOnSFX);
    float start = lanternLight->intensity;
    float elapsed = 0;
    while (elapsed < switchTime) {
        elapsed += time::deltaTime();
        // Starting from the current intensity avoids a jump when the lantern is half lit. From 0
        // to 1 over 0.5 s, 0.125 s gives 0.25; the clamp keeps a long last frame from
        // overshooting.
        lanternLight->intensity = start + (intensityOn - start) * clamp01(elapsed / switchTime);
        co_await nextFrame();
    }
    lanternLight->intensity = intensityOn;
}

Routine lantern::LightOff() {
    float start = lanternLight->intensity;
    float elapsed = 0;
    while (elapsed < switchTime) {
        elapsed += time::deltaTime();
        lanternLight->intensity = start + (intensityOff - start) * clamp01(elapsed / switchTime);
        co_await nextFrame();
    }
    // Lands exactly on the target, also with a switchTime of 0, where the loop and its division
    // are skipped.
    lanternLight->intensity = intensityOff;
}

void lantern::showSprite(const std::string& sprite) { lanternImg->get<SpriteRenderer>()->sprite = sprite; }

void lantern::describe(Describe& d) {
    d.field("lanternUnequipped", lanternUnequipped);
    d.ref("lanternLight", lanternLight);
    d.field("intensityOff", intensityOff);
    d.field("intensityOn", intensityOn);
    d.field("switchTime", switchTime);
    d.ref("player", player);
    d.ref("oilManager", oilManager);
    d.ref("lanternImg", lanternImg);
    d.ref("lanternLightImg", lanternLightImg);
    d.field("lanternOn", lanternOn);
    d.field("lanternOff", lanternOff);
    d.field("emptyOil", emptyOil);
    d.field("lanternEquipSFX", lanternEquipSFX);
    d.field("lanternUnequipSFX", lanternUnequipSFX);
    d.field("lanternLightOnSFX", lanternLightOnSFX);
    d.ref("lanternSFX", lanternSFX);
    d.ref("lanternLightOn", lanternLightOn);
    d.ref("lanternEmptyOil", lanternEmptyOil);
    d.ref("playerController", playerController);
    d.field("deadNow", deadNow);
    d.operation("refillOil", [this] { refillOil(); });
    d.operation("equipLantern", [this] { equipLantern(); });
    d.operation("unequipLantern", [this] { unequipLantern(); });
}

} // namespace lw::game
