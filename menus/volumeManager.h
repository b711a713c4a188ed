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
};

} // namespace lw::game
