#pragma once
// What the two kinds of screamer share: their fields, the roll, and the camera's visit to the figure.
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace lw::game {

// A whole number from 0 to 100: the scream fires when it is at most `probability`.
inline bool screamRoll(int probability) { return random::range(0, 100) <= probability; }

inline constexpr const char* noLuck = "no ha habido suerte";

// Gives the camera back to what it followed before, unless something else has taken it since.
inline void giveCameraBack(VirtualCamera& camera, Object* figure, Object* before) {
    if (camera.follow == figure) camera.follow = before;
}

// The camera's stay on the figure ends after `seconds`.
inline Routine recoverCamera(VirtualCamera* camera, Object* figure, Object* before, double seconds) {
    co_await wait(seconds);
    giveCameraBack(*camera, figure, before);
}

// The screamer's object goes after `seconds`; a camera still on the figure comes back first, so it never
// follows what is gone.
inline Routine removeScreamer(Object* screamerObject, VirtualCamera* camera, Object* figure, Object* before,
                              double seconds) {
    co_await wait(seconds);
    giveCameraBack(*camera, figure, before);
    screamerObject->remove();
}

class lightCycle;

// A screamer's volume, its figure hidden until the scream, the camera that goes to the figure and the times of
// day it screams at. The two kinds differ in how their timer runs and when they roll.
class screamer : public Component {
public:
    game::lightCycle* lightCycle = nullptr;
    VirtualCamera* virtualCamera = nullptr;
    Object* newFollowObj = nullptr; // what the camera follows while the scream plays
    float timer;                    // seconds; its scene value is what a failed roll returns to
    float timeToRecoverCam = 2.5f;  // how long the camera stays on the figure
    float timeToDestroyThis = 6;    // how long after the scream the screamer goes
    AudioSource* source = nullptr;  // the scream
    Object* animator = nullptr;     // the figure, hidden until the scream
    bool dayScreamer = false;
    bool nightScreamer = false;
    int probability;                // out of 0 to 100

    void start() override;

protected:
    screamer(float timer, int probability) : timer(timer), probability(probability) {}

    // The fields above in the dump's order, with the timer's scene value after the timer.
    void describeShared(Describe& d);
    // The camera goes to the figure for a while, and the screamer's object goes some time later.
    void sendCameraToFigure();

    float defaultTimer = 0;

private:
    Object* defaultFollowObj = nullptr; // what the camera followed when it started
};

} // namespace lw::game
