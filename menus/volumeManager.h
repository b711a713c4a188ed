#pragma once
// The options' volume slider: the stored "volumeAudio" (0..1, default 1) and the global listener volume.
#include "platform/object.h"
#include "platform/ui.h"

namespace lw::game {

class volumeManager : public Component {
public:
    Slider* slider = nullptr;
    float sliderValue = 1; // the last value set

    void start() override;
    void describe(Describe& d) override;

    // The slider moved: stores the value and hears it at once.
    void ChangeSlider(float valor);

    // The stored volume, or 1 (with a log line) when what is stored is no volume; every scene that sets the
    // listener from the stored setting reads it here.
    static float storedVolume();
};

} // namespace lw::game
