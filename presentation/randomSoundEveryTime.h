#pragma once
// An ambient sound spot: every so often one of its clips plays, from the day list by day and the night list
// at night. Its clock runs only while the player is near (in its volume), and faster by day.
#include "platform/audio.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace lw::game {

class lightCycle;

class randomSoundEveryTime : public Component {
public:
    game::lightCycle* lightCycle = nullptr;
    std::vector<std::string> dayAudioClips;   // one is picked, each as likely; empty: silent by day
    std::vector<std::string> nightAudioClips; // the same at night
    float soundCD = 30;                       // seconds between sounds, while the player is near
    float dayPitch = 1;
    float nightPitch = 1;
    float dayVolume = 1;
    float nightVolume = 1;
    float timer = 0;                          // seconds until the next sound; 0 plays at once

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

private:
    AudioSource* source_ = nullptr;
    bool isInsideCollider = false;

    void playRandom();
};

} // namespace lw::game
