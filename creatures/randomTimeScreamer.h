#pragma once
// A screamer that counts down while the player stays in its volume, at its times of day; run out, a roll
// decides whether the figure shows with a scream while the camera follows it for a moment.
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class lightCycle;

class randomTimeScreamer : public Component {
public:
    game::lightCycle* lightCycle = nullptr;
    VirtualCamera* virtualCamera = nullptr;
    Object* newFollowObj = nullptr; // what the camera follows while the scream plays

private:
    Object* defaultFollowObj = nullptr; // what the camera followed when it started

public:
    float timer = 10; // seconds; its scene value is what a failed roll returns to

private:
    float defaultTimer = 0;

public:
    float timeToRecoverCam = 2.5f;   // how long the camera stays on the figure
    float timeToDestroyThis = 6;     // how long after the scream the screamer goes
    AudioSource* source = nullptr;   // the scream
    Object* animator = nullptr;      // the figure, hidden until the scream
    bool dayScreamer = false;
    bool nightScreamer = false;
    int probability = 50;            // out of 0 to 100
    bool insideColl = false;         // the player is in its volume

    static constexpr float afterScream = 8;

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

private:
    void scream();
};

} // namespace lw::game
