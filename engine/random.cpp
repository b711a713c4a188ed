/*
 * Repeatable random numbers and smooth two-dimensional noise. A generator's position is saved as
 * its seed and a count of draws, and restoring it seeds again and skips that many draws, so the
 * sequence goes on from the same place. Both range functions take their bits from next(), the
 * whole-number one possibly several times in a call. The noise uses none of this state: it depends
 * on its coordinates and a constant table alone.
 */
#include "engine/random.h"

#include <sstream>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lw::engine {

std::string Random::state() const { return std::to_string(seed_) + " " + std::to_string(draws_); }

// Every check comes before the reseeding, so a refused text leaves the generator as it was. Space
// after the two numbers is accepted, anything else there is not.
bool Random::setState(const std::string& text) {
    std::istringstream in(text);
    std::uint64_t seed = 0, draws = 0;
    // More draws than a long session makes would only keep the game waiting while they are drawn again.
    constexpr std::uint64_t mostDraws = std::uint64_t(1) << 28;
    if (!(in >> seed >> draws) || !(in >> std::ws).eof() || draws > mostDraws) return false;
    this->seed(seed);
    gen_.discard(draws);
    draws_ = draws;
    return true;
}

int Random::range(int min, int max) {
    if (max < min) std::swap(min, max);
    // Widened to 64 bits because the full int range has 2^32 values, which neither int nor a
    // 32-bit count can hold. Both ends are included: for 1 to 6 the span is 6, and x % 6 gives
    // 0..5, added to 1.
    std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min)) + 1;
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do x = next();
    while (x >= limit);
    return int(std::int64_t(min) + std::int64_t(x % span));
}

double Random::range(double min, double max) {
    // 53 random bits over 2^53 - 1 steps: 0 and 1 are both reachable, so both ends are included.
    constexpr double steps = double((std::uint64_t(1) << 53) - 1);
    double u = double(next() >> 11) / steps;
    return min + (max - min) * u;
}

namespace {
// Ken Perlin's reference permutation, repeated.
constexpr std::uint8_t permutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int perm(int i) { return permutation[i & 255]; }
// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float grad(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}
} // namespace

float perlin(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    // Reduced before the cast, since a large float does not fit an int. The pattern therefore
    // repeats every 256 units. For x = -0.25 the floor is -1, the cell becomes 255 and xf is 0.75.
    int xi = int(std::fmod(fx, 256.0f)), yi = int(std::fmod(fy, 256.0f));
    if (xi < 0) xi += 256;
    if (yi < 0) yi += 256;
    float xf = x - fx, yf = y - fy;
    float u = fade(xf), v = fade(yf);
    // Hashes of the cell's four corners; perm() masks its index, so corner 256 wraps to 0.
    int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    float x1 = grad(aa, xf, yf) + u * (grad(ba, xf - 1, yf) - grad(aa, xf, yf));
    float x2 = grad(ab, xf, yf - 1) + u * (grad(bb, xf - 1, yf - 1) - grad(ab, xf, yf - 1));
    float n = x1 + v * (x2 - x1); // about -1..1
    // Maps to 0..1. At whole coordinates the offsets are zero, so the result there is 0.5.
    return std::clamp((n + 1) * 0.5f, 0.0f, 1.0f);
}

} // namespace lw::engine
