// The game's own maths gives the same bits on every processor: no fused multiply-adds in the small value types,
// and trigonometry, exponentials and logarithms of our own instead of the C library's, which differ in the last
// bit between x86-64 and aarch64. The suite runs on both (scripts/cross-aarch64.sh runs it under qemu).
#include "platform/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// Read through a volatile, so that the sums are done at run time as the game's are, not worked out while compiling.
float opaque(float v) {
    volatile float held = v;
    return held;
}

std::int64_t floatOrder(float v) {
    std::int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? std::int64_t(INT32_MIN) - bits : bits;
}
// How many floats lie between a and b.
std::int64_t ulpsApart(float a, float b) { return std::llabs(floatOrder(a) - floatOrder(b)); }

TEST(Maths, MultiplyAddsAreRoundedTwiceAsOnEveryProcessor) {
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24 rounds to 1 + 2^-11: the sum is 0. Fused into one rounding it is 2^-24.
    const float t = opaque(1 + 0x1p-12f), a = opaque(-(1 + 0x1p-11f)), b = opaque(-0x1p-12f);
    EXPECT_EQ(lw::lerp(a, b, t), 0.0f);
    EXPECT_EQ(lw::dot({t, a, 0}, {t, 1, 0}), 0.0f);
    EXPECT_EQ(lw::lerp(lw::Vec3{a, a, a}, {b, b, b}, t), (lw::Vec3{0, 0, 0}));
}

// Points where the C libraries of x86-64 and aarch64 (glibc 2.36) round tanf and atan2f to different floats;
// ours gives the float nearest the exact value on both.
TEST(Maths, WhereTheCLibrariesDisagreeOursGivesTheSameBitsEverywhere) {
    struct Case {
        const char* what;
        float got, want;
    };
    const Case cases[] = {
        {"tan(0x1.3f5efcp+5)", lw::tan(opaque(0x1.3f5efcp+5f)), -0x1.4fb9b2p+0f},
        {"tan(0x1.574056p+6)", lw::tan(opaque(0x1.574056p+6f)), 0x1.85e9e8p+0f},
        {"tan(0x1.0cec56p+2)", lw::tan(opaque(0x1.0cec56p+2f)), 0x1.c92b32p+0f},
        {"tan(-0x1.299e62p+6)", lw::tan(opaque(-0x1.299e62p+6f)), 0x1.89195p+0f},
        {"atan2(0x1.a6cd28p+4, 0x1.08dbb6p+6)", lw::atan2(opaque(0x1.a6cd28p+4f), opaque(0x1.08dbb6p+6f)), 0x1.84d41ap-2f},
        {"atan2(-0x1.a2c27ep+4, 0x1.8dfdep+6)", lw::atan2(opaque(-0x1.a2c27ep+4f), opaque(0x1.8dfdep+6f)), -0x1.076452p-2f},
        {"atan2(0x1.5be21cp+4, -0x1.fe1c74p+5)", lw::atan2(opaque(0x1.5be21cp+4f), opaque(-0x1.fe1c74p+5f)), 0x1.680f5ep+1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

// Each function against the double-precision library function rounded to float, over a spread of inputs: at
// most one float apart (a double result that falls very near a halfway point may round either way).
TEST(Maths, EachFunctionIsWithinAFloatsLastBit) {
    struct Function {
        const char* name;
        std::function<float(float, float)> ours;
        std::function<double(double, double)> exact;
        float low, high; // the inputs' range
        bool spreadByPowers = false; // drawn evenly over the powers of two of the range, not over the range
    };
    const Function functions[] = {
        {"sin", [](float x, float) { return lw::sin(x); }, [](double x, double) { return std::sin(x); }, -2000, 2000},
        {"cos", [](float x, float) { return lw::cos(x); }, [](double x, double) { return std::cos(x); }, -2000, 2000},
        {"tan", [](float x, float) { return lw::tan(x); }, [](double x, double) { return std::tan(x); }, -20, 20},
        {"atan2", [](float x, float y) { return lw::atan2(x, y); }, [](double x, double y) { return std::atan2(x, y); }, -50, 50},
        {"exp", [](float x, float) { return lw::exp(x); }, [](double x, double) { return std::exp(x); }, -100, 85},
        {"exp2", [](float x, float) { return lw::exp2(x); }, [](double x, double) { return std::exp2(x); }, -140, 125},
        {"log2", [](float x, float) { return lw::log2(x); }, [](double x, double) { return std::log2(x); }, 1e-30f, 1e30f, true},
        {"cbrt", [](float x, float) { return lw::cbrt(x); }, [](double x, double) { return std::cbrt(x); }, -1e6f, 1e6f},
    };
    for (const Function& f : functions) {
        SCOPED_TRACE(f.name);
        std::int64_t worst = 0;
        float worstAt = 0;
        std::uint32_t state = 1;
        auto next = [&] {
            state = state * 1664525u + 1013904223u;
            return float(state >> 8) / 16777216.0f;
        };
        for (int i = 0; i < 50000; ++i) {
            // Every other input is small (near 0, or near 1 for log2), where the relative precision counts.
            float u = next(), y = -50 + 100 * next(), small = std::ldexp(u, -(i % 40)), x;
            if (f.spreadByPowers) x = i % 2 ? std::exp2(std::log2(f.low) + (std::log2(f.high) - std::log2(f.low)) * u) : 1 + small;
            else x = i % 2 ? f.low + (f.high - f.low) * u : small;
            std::int64_t d = ulpsApart(f.ours(x, y), float(f.exact(x, y)));
            if (d > worst) {
                worst = d;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, 1) << "at " << worstAt;
    }
}

TEST(Maths, EdgesGiveWhatTheCLibraryGives) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = 3.14159265358979f, threeQuartersPi = float(3 * std::numbers::pi / 4);
    struct Case {
        const char* what;
        float got, want;
    };
    const Case cases[] = {
        {"sin(0)", lw::sin(0), 0},         {"sin(-0)", lw::sin(-0.0f), -0.0f},  {"cos(0)", lw::cos(0), 1},
        {"tan(0)", lw::tan(0), 0},         {"atan2(0, 1)", lw::atan2(0, 1), 0}, {"atan2(0, -1)", lw::atan2(0, -1), pi},
        {"atan2(-0, -1)", lw::atan2(-0.0f, -1), -pi}, {"atan2(0, -0)", lw::atan2(0, -0.0f), pi},
        {"atan2(1, 0)", lw::atan2(1, 0), pi / 2},     {"atan2(-1, 0)", lw::atan2(-1, 0), -pi / 2},
        {"atan2(1, 1)", lw::atan2(1, 1), pi / 4},     {"atan2(inf, -inf)", lw::atan2(inf, -inf), threeQuartersPi},
        {"atan2(1, inf)", lw::atan2(1, inf), 0},      {"atan2(-1, -inf)", lw::atan2(-1, -inf), -pi},
        {"exp(0)", lw::exp(0), 1},         {"exp(1)", lw::exp(1), 2.71828183f}, {"exp(100)", lw::exp(100), inf},
        {"exp(-200)", lw::exp(-200), 0},   {"exp(-inf)", lw::exp(-inf), 0},     {"exp(inf)", lw::exp(inf), inf},
        {"exp2(10)", lw::exp2(10), 1024},  {"exp2(-149)", lw::exp2(-149), 0x1p-149f}, {"exp2(128)", lw::exp2(128), inf},
        {"log2(1)", lw::log2(1), 0},       {"log2(1024)", lw::log2(1024), 10},  {"log2(0x1p-149)", lw::log2(0x1p-149f), -149},
        {"log2(0)", lw::log2(0), -inf},    {"log2(inf)", lw::log2(inf), inf},   {"cbrt(27)", lw::cbrt(27), 3},
        {"cbrt(-8)", lw::cbrt(-8), -2},    {"cbrt(-0)", lw::cbrt(-0.0f), -0.0f}, {"cbrt(-inf)", lw::cbrt(-inf), -inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.want));
    }
    for (float got : {lw::sin(inf), lw::cos(-inf), lw::tan(nan), lw::atan2(nan, 1), lw::exp(nan), lw::log2(-1),
                      lw::log2(nan), lw::cbrt(nan)})
        EXPECT_TRUE(std::isnan(got));
}

} // namespace
