#pragma once
// The one seedable generator behind platform/time.h's random numbers. The mapping from raw bits to ranges
// is our own, so a seed gives the same run with any standard library.
#include <cstdint>
#include <random>
#include <string>

namespace lw::engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    int range(int min, int max);         // both ends included
    double range(double min, double max); // both ends included
    std::uint64_t bits() { return gen_(); }
    // The generator's whole state as text, and back (false, unchanged, when the text is no such state).
    std::string state() const;
    bool setState(const std::string& text);

private:
    std::mt19937_64 gen_;
};

float perlin(float x, float y);
std::uint64_t effectsSeed(std::uint64_t seed); // the seed of the effects' stream for a game seed

} // namespace lw::engine
