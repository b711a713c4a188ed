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
    // Writes the stored volume once the slider has rested for a moment (a drag moves it every frame).
    void update() override;
    void describe(Describe& d) override;

    // The slider moved: the volume is heard at once and stored (written to disk a moment later).
    void ChangeSlider(float valor);

    // The stored volume, or 1 (with a log line) when what is stored is no volume; every scene that sets the
    // listener from the stored setting reads it here.
    static float storedVolume();

private:
    float unsavedFor_ = -1; // real seconds since a change not yet written; -1: none
};

} // namespace lw::game
