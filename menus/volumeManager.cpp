/*
 * A slider change reaches the listener and the settings at once, while the save to disk waits in
 * update until 0.25 real seconds pass without another change.
 */
#include "menus/volumeManager.h"

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/time.h"

#include <cmath>
#include <string>

namespace lw::game {

float volumeManager::storedVolume() {
    float stored = settings::getFloat("volumeAudio", 1);
    // NaN and infinite values fall through to 1 as well; 0 passes, so a muted game stays muted.
    if (std::isfinite(stored) && stored >= 0 && stored <= 1) return stored;
    log("Stored volume " + std::to_string(stored) + " is out of range; using 1");
    return 1;
}

void volumeManager::start() {
    float stored = storedVolume();
    slider->setValueWithoutNotify(stored); // reading the stored value writes nothing back
    sliderValue = slider->value();
    audio::setListenerVolume(slider->value());
}

void volumeManager::ChangeSlider(float valor) {
    sliderValue = valor;
    settings::setFloat("volumeAudio", valor);
    // Each change restarts the wait: at 0.1 s a frame, the save comes on the third update after
    // the last one.
    unsavedFor_ = 0;
    audio::setListenerVolume(slider->value());
}

void volumeManager::update() {
    if (unsavedFor_ < 0) return;
    unsavedFor_ += time::unscaledDeltaTime(); // real time: the pause menu's slider works while the game stands
    if (unsavedFor_ < 0.25f) return;
    unsavedFor_ = -1;
    settings::save();
}

void volumeManager::describe(Describe& d) {
    d.ref("slider", slider);
    d.shown("sliderValue", sliderValue);
}

} // namespace lw::game
