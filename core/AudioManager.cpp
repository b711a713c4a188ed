/*
 * Watches the night flag and, when it changes, starts a routine that fades the three ambience
 * volumes over fadeTime. switchSound holds the side last faded to, so update starts one fade per
 * change and not one per frame; a scene that begins at night with it false fades to night on the
 * first update.
 */
#include "core/AudioManager.h"

#include "core/lightCycle.h"
#include "menus/volumeManager.h"

#include "platform/time.h"

namespace lw::game {

void AudioManager::start() { audio::setListenerVolume(volumeManager::storedVolume()); }

void AudioManager::update() {
    if (lightCycle->isNight && !switchSound) {
        startRoutine(startNight());
        switchSound = true;
    } else if (!lightCycle->isNight && switchSound) {
        startRoutine(startDay());
        switchSound = false;
    }
}

Routine AudioManager::startNight() {
    float elapsed = 0;
    while (elapsed < fadeTime) {
        elapsed += time::deltaTime();
        // Clamped because the last step can overshoot: with fadeTime 2, elapsed 1 gives volumes
        // 0.5, 0.225 and 0.06, and 2.01 still ends on exactly 1.
        float f = clamp01(elapsed / fadeTime);
        dayAmbience->volume = 1 - f;
        nightAmbience->volume = 0.45f * f;
        nightAmbience2->volume = 0.12f * f;
        co_await nextFrame();
    }
}

Routine AudioManager::startDay() {
    float elapsed = 0;
    while (elapsed < fadeTime) {
        elapsed += time::deltaTime();
        float f = clamp01(elapsed / fadeTime);
        dayAmbience->volume = f;
        nightAmbience->volume = 0.45f * (1 - f);
        nightAmbience2->volume = 0.12f * (1 - f);
        co_await nextFrame();
    }
}

void AudioManager::describe(Describe& d) {
    d.ref("lightCycle", lightCycle);
    d.ref("dayAmbience", dayAmbience);
    d.ref("nightAmbience", nightAmbience);
    d.ref("nightAmbience2", nightAmbience2);
    d.field("switchSound", switchSound);
    d.field("fadeTime", fadeTime);
}

} // namespace lw::game
