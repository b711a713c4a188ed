#pragma once
// What the two kinds of screamer share: the roll, and the camera's visit to the figure.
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
inline Routine removeScreamer(Object* screamer, VirtualCamera* camera, Object* figure, Object* before,
                              double seconds) {
    co_await wait(seconds);
    giveCameraBack(*camera, figure, before);
    screamer->remove();
}

} // namespace lw::game
