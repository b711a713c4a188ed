// platform/matrix.h
#include "platform/matrix.h"

#include <cmath>

namespace lw {

// Elements are stored column by column: m[c * 4 + r] is row r of column c, so the translation
// fills column 3.
Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Scale acts first, in the object's own axes, then the rotation, then the translation p; angles
// are in degrees.
Mat4 Mat4::transform(Vec3 p, Vec3 r, Vec3 s) {
    constexpr float rad = 3.14159265358979f / 180.0f;
    // Most objects are not turned at all: an angle of 0 (or -0) skips the trigonometry, with the same result.
    auto turn = [](float degrees, float& c, float& s) {
        if (degrees == 0) {
            c = 1;
            // Copying the angle keeps the sign of a -0, as lw::sin would.
            s = degrees;
        } else {
            c = lw::cos(degrees * rad);
            s = lw::sin(degrees * rad);
        }
    };
    float cx, sx, cy, sy, cz, sz;
    turn(r.x, cx, sx);
    turn(r.y, cy, sy);
    turn(r.z, cz, sz);
    // R = Ry * Rx * Rz
    float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    // A turn of 90 about y alone gives r02 = 1 and r22 = 0: local z then points along world x.
    float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    return {{r00 * s.x, r10 * s.x, r20 * s.x, 0, //
             r01 * s.y, r11 * s.y, r21 * s.y, 0, //
             r02 * s.z, r12 * s.z, r22 * s.z, 0, //
             p.x, p.y, p.z, 1}};
}

// The product applies b first: (a * b).point(p) is a.point(b.point(p)) for affine matrices.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 t;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            t.m[c * 4 + r] = a.m[r] * b.m[c * 4] + a.m[4 + r] * b.m[c * 4 + 1] + a.m[8 + r] * b.m[c * 4 + 2] +
                             a.m[12 + r] * b.m[c * 4 + 3];
    return t;
}

Vec3 Mat4::point(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out column 3, so moving the object changes nothing, but its scale still stretches the
// result.
Vec3 Mat4::direction(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Axes Mat4::axes() const {
    auto unit = [](Vec3 v) {
        float l = v.length();
        // An axis scaled to nothing has no direction; this avoids dividing by zero.
        return l > 1e-12f ? v / l : Vec3{};
    };
    return {unit(column(0)), unit(column(1)), unit(column(2)), column(3)};
}

std::optional<Mat4> Mat4::inverseAffine() const {
    float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // For a transform() matrix this is the product of the three scales: 0.001 on each axis gives
    // 1e-9 and passes, 0.00005 gives 1.25e-13 and has no inverse.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float inv = 1 / det;
    Mat4 out;
    auto& o = out.m;
    o[0] = (e * i - f * h) * inv; o[4] = (c * h - b * i) * inv; o[8] = (b * f - c * e) * inv;
    o[1] = (f * g - d * i) * inv; o[5] = (a * i - c * g) * inv; o[9] = (c * d - a * f) * inv;
    o[2] = (d * h - e * g) * inv; o[6] = (b * g - a * h) * inv; o[10] = (a * e - b * d) * inv;
    Vec3 t = column(3);
    // Needs the finished 3x3 inverse above: scale 2 with translation x = 6 gives o[0] = 0.5 and
    // o[12] = -3.
    o[12] = -(o[0] * t.x + o[4] * t.y + o[8] * t.z);
    o[13] = -(o[1] * t.x + o[5] * t.y + o[9] * t.z);
    o[14] = -(o[2] * t.x + o[6] * t.y + o[10] * t.z);
    return out;
}

} // namespace lw
