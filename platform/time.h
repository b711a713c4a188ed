#pragma once
// Game time, random numbers and noise.
#include <cstdint>

namespace lw::time {

float deltaTime();          // this frame's length in seconds of game time (scaled; 0 while the scale is 0)
float unscaledDeltaTime();  // this frame's length in real seconds, cut to maxDeltaTime()
double sinceSceneLoad();    // seconds of game time since the active scene was loaded
float timeScale();
void setTimeScale(float scale); // 0 freezes routines, countdowns, physics steps and trigger events
long long frameCount();     // frames since the program started
constexpr float fixedDeltaTime = 0.02f; // one physics step
constexpr float maxDeltaTime = 0.1f;    // a longer frame is cut to this, so a hitch cannot make the game spiral

} // namespace lw::time

namespace lw::random {

int range(int min, int max);           // a whole number from min to max, both included
float range(float min, float max);     // a real number from min to max, both included
float value();                         // a real number from 0 to 1, both included
void seed(std::uint64_t seed);         // makes what follows repeatable (both streams)

// A stream of its own for the look and sound of the world (a footstep's pitch, a rustle, falling leaves):
// drawing from it never changes the game's own rolls, so a seed plays the same run however often the player
// stepped or brushed the grass.
namespace effects {
int range(int min, int max);
float range(float min, float max);
} // namespace effects

} // namespace lw::random

namespace lw::noise {

// Two-dimensional Perlin noise from 0 to 1; the same point always gives the same value.
float perlin(float x, float y);

} // namespace lw::noise
