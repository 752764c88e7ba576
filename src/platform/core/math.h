// Small vector, colour and rotation types shared by the engine and the game.
#pragma once

#include <cmath>

namespace sky {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Equality is exact on each float, so two results that differ only by rounding compare
    // unequal.
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Multiplies axis by axis, as scales are applied; use Dot or Cross for the vector products.
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments matters: x cross y gives (0, 0, 1), and swapping them flips the sign.
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector no longer than 1e-9 comes back as zero instead of being divided by its length, so the
// result is not always of unit length. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
inline Vec3 Normalized(Vec3 v) {
    const float len = v.Length();
    return len > 1e-9f ? v * (1.0f / len) : Vec3{};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// t is not clamped: from 0 to 10, a t of 1.5 gives 15.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color x, Color y) = default;
};

// A unit quaternion; Euler angles are in degrees, applied Z, then X, then Y (yaw last).
struct Quat {
    // The defaults form the identity rotation.
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    Vec3 EulerAngles() const;
    // Negating x, y and z inverts the rotation only while the quaternion has unit length; nothing
    // is divided out here.
    Quat Inverse() const { return {-x, -y, -z, w}; }

    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend bool operator==(Quat a, Quat b) = default;
};

Quat Slerp(Quat a, Quat b, float t);

}  // namespace sky
