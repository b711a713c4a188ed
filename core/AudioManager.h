#pragma once
// The ambience of the game scene: crossfades the day and night loops as the night flag changes, and applies
// the stored master volume when the scene starts.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class lightCycle;

class AudioManager : public Component {
public:
    game::lightCycle* lightCycle = nullptr;
    AudioSource* dayAmbience = nullptr;    // full volume 1
    AudioSource* nightAmbience = nullptr;  // full volume 0.45
    AudioSource* nightAmbience2 = nullptr; // full volume 0.12
    bool switchSound = false;              // the ambience is set for night

    void start() override;
    void update() override;
    Routine startNight();
    Routine startDay();
    void describe(Describe& d) override;

private:
    float fadeTime = 2; // seconds of each crossfade
};

} // namespace lw::game
