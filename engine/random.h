#pragma once
// The one seedable generator behind platform/time.h's random numbers. The mapping from raw bits to ranges
// is our own, so a seed gives the same run with any standard library.
#include <cstdint>
#include <random>
#include <string>

namespace lw::engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed), seed_(seed) {}
    void seed(std::uint64_t s) {
        gen_.seed(s);
        seed_ = s;
        draws_ = 0;
    }
    int range(int min, int max);         // both ends included
    double range(double min, double max); // both ends included
    std::uint64_t bits() { return next(); }
    // Where the generator stands, as text: its seed and the numbers drawn since; and back (false, unchanged,
    // when the text is no such state).
    std::string state() const;
    bool setState(const std::string& text);

private:
    std::uint64_t next() {
        ++draws_;
        return gen_();
    }
    std::mt19937_64 gen_;
    std::uint64_t seed_, draws_ = 0;
};

float perlin(float x, float y);
std::uint64_t effectsSeed(std::uint64_t seed); // the seed of the effects' stream for a game seed

} // namespace lw::engine
