#pragma once
// The player's footsteps: one sound and a puff of smoke per step, called by the walking animation. The ground
// under the player (set by the ground zones) picks the clip, its loudness and pitch and the smoke's colour.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"

#include <string>

namespace lw::game {

class footSteps : public Component {
public:
    bool onWood = false;               // on the cabin's or the jetty's boards
    bool onCropDirt = false;           // on a crop plot's tilled soil
    bool onStone = false;              // on the stones round the well
    AudioSource* source = nullptr;     // the sound source on this object
    std::string dirtStep;              // the clip on grass and tilled soil
    std::string woodStep;              // the clip on boards and stone
    ParticleSystem* stepSmoke = nullptr; // a puff at the feet, in the ground's colour
    Color grass{};                     // the smoke's colours
    Color wood{};
    Color cropDirt{};

    void stepSound();
    void describe(Describe& d) override;

private:
    void step(const std::string& clip, float minVolume, float maxVolume, float minPitch, float maxPitch, Color smoke);
};

} // namespace lw::game
