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
void seed(std::uint64_t seed);         // makes what follows repeatable (the cosmetic draws too)
// A real number from min to max, both included, from a stream of its own for what is only heard or seen (a
// voice's pitch): drawing it never changes what the draws above give, so a seed plays the same run whatever
// is said on the way.
float cosmetic(float min, float max);

} // namespace lw::random

namespace lw::noise {

// Two-dimensional Perlin noise from 0 to 1; the same point always gives the same value.
float perlin(float x, float y);

} // namespace lw::noise
