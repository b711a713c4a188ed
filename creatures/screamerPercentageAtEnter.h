#pragma once
// A screamer whose timer always runs down; once it has run out, the player's next entry into its volume rolls
// at its times of day, and by day every failed roll makes the next one likelier.
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace lw::game {

class lightCycle;

class screamerPercentageAtEnter : public Component {
public:
    game::lightCycle* lightCycle = nullptr;
    VirtualCamera* virtualCamera = nullptr;
    Object* newFollowObj = nullptr; // what the camera follows while the scream plays

private:
    Object* defaultFollowObj = nullptr;

public:
    float timer = 60; // seconds; its scene value is what it returns to

private:
    float defaultTimer = 0;

public:
    float timeToRecoverCam = 2.5f;
    float timeToDestroyThis = 6;
    AudioSource* source = nullptr;  // the scream
    Object* animator = nullptr;     // the figure, hidden until the scream
    bool dayScreamer = false;
    bool nightScreamer = false;
    int probability = 20;           // out of 0 to 100
    int probAumentPerTry = 10;      // added after each failed roll by day

private:
    float minTimer = -1, maxTimer = 600;

public:
    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

private:
    void scream();
};

} // namespace lw::game
