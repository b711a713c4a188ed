#include "menus/volumeManager.h"

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/settings.h"

#include <cmath>
#include <string>

namespace lw::game {

void volumeManager::start() {
    float stored = settings::getFloat("volumeAudio", 1);
    if (!std::isfinite(stored) || stored < 0 || stored > 1) {
        log("Stored volume " + std::to_string(stored) + " is out of range; using 1");
        stored = 1;
    }
    slider->setValueWithoutNotify(stored); // reading the stored value writes nothing back
    sliderValue = slider->value();
    audio::setListenerVolume(slider->value());
}

void volumeManager::ChangeSlider(float valor) {
    sliderValue = valor;
    settings::setFloat("volumeAudio", valor);
    settings::save();
    audio::setListenerVolume(slider->value());
}

void volumeManager::describe(Describe& d) {
    d.ref("slider", slider);
    d.field("sliderValue", sliderValue);
}

} // namespace lw::game
