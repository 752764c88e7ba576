// Rotation helpers.
#include "platform/core/math.h"

#include <algorithm>
#include <numbers>

namespace sky {
namespace {

// Builds, combines and converts the quaternions used as rotations, and applies them to vectors.
// Angles are degrees at the interface and radians inside, with this factor between them. Euler and
// EulerAngles share one axis order and must change together, and the conversions hold for unit
// quaternions only.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

// The right-hand rotation acts first: (a * b) * v equals a * (b * v).
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Shortcut for q * v * inverse(q), valid for unit q. A 90 degree turn about Y takes (0, 0, 1) to
// (1, 0, 0).
Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = Normalized(axis);
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
    // Applied to a vector, this rolls about Z first, then pitches about X, then yaws about Y.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): yaw (Y), pitch (X), roll (Z), each in [0, 360).
    const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0;
    float roll = 0;
    // Beyond about 89.2 degrees of pitch, yaw and roll turn about the same axis, so roll stays 0
    // and yaw takes the whole turn.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    auto wrap = [](float rad) {
        float deg = rad / kDegToRad;
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
        return deg >= 360.0f ? deg - 360.0f : deg;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Normalized(forward);
    if (f.Length() == 0) return {};
    Vec3 r = Normalized(Cross(up, f));
    // Forward and up are parallel, as when both are (0, 1, 0), so X stands in for the right axis.
    if (r.Length() == 0) r = {1, 0, 0};
    const Vec3 u = Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    const float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch divides by a term that is large in its case. A half turn about Y has trace -1
    // and takes the u.y branch: s = 4, giving (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

Quat Slerp(Quat a, Quat b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1 - t;
    float s1 = t;
    // For nearly equal rotations sinom nears zero, so the plain linear weights stay and the final
    // division restores unit length.
    if (cosom < 0.9995f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    Quat q{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace sky
