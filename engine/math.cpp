// platform/math.h: the functions of the game's maths that come out the same on every processor. Everything is
// done in double precision with additions, multiplications and divisions, which IEEE arithmetic rounds alike
// everywhere (the build keeps the compiler from fusing a * b + c), and floor, frexp and ldexp, which are exact;
// the double result is then rounded once to float.
#include "platform/math.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace lw {

namespace {

constexpr double pi = std::numbers::pi;

// Horner's rule over the coefficients, highest power first.
template <std::size_t N>
double poly(double x, const double (&c)[N]) {
    double r = c[0];
    for (std::size_t i = 1; i < N; ++i) r = r * x + c[i];
    return r;
}

// sin and cos on [-pi/4, pi/4] by their Taylor series, which there reach far past a float's precision.
double sinNear(double r) {
    constexpr double c[] = {1.0 / 6227020800, -1.0 / 39916800, 1.0 / 362880, -1.0 / 5040, 1.0 / 120, -1.0 / 6, 1};
    return r * poly(r * r, c);
}
double cosNear(double r) {
    constexpr double c[] = {-1.0 / 87178291200, 1.0 / 479001600, -1.0 / 3628800, 1.0 / 40320,
                            -1.0 / 720,         1.0 / 24,        -1.0 / 2,       1};
    return poly(r * r, c);
}

// x as r + k * pi/2 with r in [-pi/4, pi/4], and k modulo 4. pi/2 in two parts, the first with a short
// mantissa, so that r keeps its precision for every angle a game uses (up to about a million radians).
struct Quadrant {
    double r;
    int k;
};
Quadrant reduce(double x) {
    constexpr double halfPiHigh = 1.57079632673412561417, halfPiLow = 6.07710050650619224932e-11;
    double k = std::floor(x * (2 / pi) + 0.5);
    return {(x - k * halfPiHigh) - k * halfPiLow, static_cast<int>(k - 4 * std::floor(k / 4))};
}

// atan on [0, 1]: past tan(pi/8) through atan(t) = pi/4 + atan((t - 1) / (t + 1)), then the series.
double atanUnit(double t) {
    double base = 0;
    if (t > 0.41421356237309503) {
        base = pi / 4;
        t = (t - 1) / (t + 1);
    }
    constexpr double c[] = {-1.0 / 27, 1.0 / 25, -1.0 / 23, 1.0 / 21, -1.0 / 19, 1.0 / 17, -1.0 / 15,
                            1.0 / 13,  -1.0 / 11, 1.0 / 9,  -1.0 / 7, 1.0 / 5,   -1.0 / 3,  1};
    return base + t * poly(t * t, c);
}

// 2^f for f in [-1/2, 1/2]: the series of e^(f ln 2).
double exp2Near(double f) {
    constexpr double c[] = {1.0 / 87178291200, 1.0 / 6227020800, 1.0 / 479001600, 1.0 / 39916800, 1.0 / 3628800,
                            1.0 / 362880,      1.0 / 40320,      1.0 / 5040,      1.0 / 720,      1.0 / 120,
                            1.0 / 24,          1.0 / 6,          1.0 / 2,         1,              1};
    return poly(f * std::numbers::ln2, c);
}

double exp2Double(double x) {
    if (std::isnan(x)) return x;
    if (x > 200) return std::numeric_limits<double>::infinity(); // past every float
    if (x < -200) return 0;
    double k = std::floor(x + 0.5);
    return std::ldexp(exp2Near(x - k), static_cast<int>(k));
}

} // namespace

float sin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    auto [r, k] = reduce(x);
    double v = (k & 1) ? cosNear(r) : sinNear(r);
    return static_cast<float>((k & 2) ? -v : v);
}

float cos(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    auto [r, k] = reduce(x);
    double v = (k & 1) ? -sinNear(r) : cosNear(r);
    return static_cast<float>((k & 2) ? -v : v);
}

float tan(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    auto [r, k] = reduce(x);
    return static_cast<float>((k & 1) ? -cosNear(r) / sinNear(r) : sinNear(r) / cosNear(r));
}

float atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    double ay = std::fabs(y), ax = std::fabs(x), a;
    if (std::isinf(ax) && std::isinf(ay)) a = pi / 4;
    else if (ay <= ax) a = ax == 0 ? 0 : atanUnit(ay / ax);
    else a = pi / 2 - atanUnit(ax / ay);
    if (std::signbit(x)) a = pi - a;
    return static_cast<float>(std::signbit(y) ? -a : a);
}

float exp(float x) { return static_cast<float>(exp2Double(x * std::numbers::log2e)); }

float exp2(float x) { return static_cast<float>(exp2Double(x)); }

float log2(float x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<float>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(static_cast<double>(x), &e); // [1/2, 1)
    if (m < std::numbers::sqrt2 / 2) {
        m *= 2;
        --e;
    }
    // log2(m) = 2 atanh(s) / ln 2 with s = (m - 1) / (m + 1), |s| < 0.172.
    double s = (m - 1) / (m + 1);
    constexpr double c[] = {1.0 / 19, 1.0 / 17, 1.0 / 15, 1.0 / 13, 1.0 / 11, 1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 3, 1};
    return static_cast<float>(e + 2 * s * poly(s * s, c) / std::numbers::ln2);
}

float cbrt(float x) {
    if (!std::isfinite(x) || x == 0) return x;
    int e = 0;
    double m = std::frexp(std::fabs(static_cast<double>(x)), &e); // [1/2, 1)
    while (e % 3 != 0) { // m * 2^e with e a multiple of three: m in [1/8, 1)
        m /= 2;
        ++e;
    }
    // Newton's steps from a straight-line guess: each one about doubles the correct digits.
    double r = 0.4 + 0.6 * m;
    for (int i = 0; i < 6; ++i) r -= (r - m / (r * r)) / 3;
    double v = std::ldexp(r, e / 3);
    return static_cast<float>(x < 0 ? -v : v);
}

} // namespace lw
