#pragma once
// A 4x4 transform, column-major as OpenGL reads it: element (row r, column c) is m[c * 4 + r].
#include "platform/math.h"

#include <array>
#include <cstddef>
#include <optional>

namespace lw {

// The unit axes and the origin of a transform, its scale taken out.
struct Axes {
    Vec3 right, up, forward, origin;
};

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 translation(Vec3 t);
    // translate * rotate Y * rotate X * rotate Z * scale, as an object's local transform (rotation in degrees).
    static Mat4 transform(Vec3 position, Vec3 rotationDegrees, Vec3 scale);

    float operator[](std::size_t i) const { return m[i]; }
    float& operator[](std::size_t i) { return m[i]; }
    const float* data() const { return m.data(); }

    Vec3 column(std::size_t c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; } // 3: the translation
    Vec3 point(Vec3 p) const;     // a point carried through the transform
    Vec3 direction(Vec3 d) const; // a direction: rotation and scale only
    Axes axes() const;
    // The inverse of an affine transform (rotation, scale and translation); none when it flattens space.
    std::optional<Mat4> inverseAffine() const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

} // namespace lw
