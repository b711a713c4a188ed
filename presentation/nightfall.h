#pragma once
// The turn to night is felt before it comes: as the sun sinks, its light warms to a sunset and a warm haze
// gathers over the wood; when the dark comes on, a low swell sounds, the day's sounds give way and the
// caption "夜幕降临" says it. Only the look and the sound: the night's times are the cycle's.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace lw::game {

class dangerCaptions;
class lightCycle;

class nightfall : public Component {
public:
    lightCycle* cycle = nullptr;      // whose night flag tells a night that came without the sun's sinking
    Animator* sun = nullptr;          // state "sunGoNight", the day's sinking
    Light* sunLight = nullptr;
    Image* haze = nullptr;            // a warm veil over the world, under the HUD
    AudioSource* duskSound = nullptr; // the swell as night falls
    dangerCaptions* captions = nullptr;
    float dayLength = 476;            // seconds of "sunGoNight", from the cycle's start to full night
    float sunsetFrom = 410;           // seconds into it the light starts to warm
    float nightFrom = 470;            // and the dark comes on
    Color dayLight{1, 1, 1, 1};
    Color sunsetLight{1, 0.5f, 0.25f, 1};
    float hazeAlpha = 0.22f;          // the veil at its thickest, as the dark comes on
    bool fallen = false;              // this day's night has been told

    void start() override;
    void update() override;
    void describe(Describe& d) override;
};

} // namespace lw::game
