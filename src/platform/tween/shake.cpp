// The shake offset path.
#include "platform/tween/shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {
namespace {

// Keeps the swing count in range for very long or very busy shakes.
constexpr float kMaxSwings = 1 << 20;

// A well-mixed number in [0, 1) from a seed and an index, so any swing can be computed without
// replaying the ones before it.
float Hash01(std::uint32_t seed, std::uint32_t index) {
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^ index;
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

// Where swing k ends: 0 at both ends of the path.
Vec3 Waypoint(const ShakeParams& s, int k, int swings) {
    if (k <= 0 || k >= swings) return {};
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const auto uk = static_cast<std::uint32_t>(k);
    const float base = Hash01(s.seed, 0) * 360.0f;
    const float turn = (Hash01(s.seed, 2 * uk) * 2 - 1) * s.randomness;
    const float angle = (base + 180.0f * static_cast<float>(k) + turn) * kDeg;
    const float lift = (Hash01(s.seed, 2 * uk + 1) * 2 - 1) * std::min(s.randomness, 180.0f) / 180;
    const Vec3 dir = Normalized({std::cos(angle), std::sin(angle), lift});
    const float fade = s.fadeOut ? 1 - static_cast<float>(k) / static_cast<float>(swings) : 1;
    return Vec3{dir.x * s.strength[0], dir.y * s.strength[1], dir.z * s.strength[2]} * fade;
}

}  // namespace

Vec3 ShakeOffset(ShakeParams& shake, float duration, float progress) {
    const float wanted = std::round(static_cast<float>(shake.vibrato) * duration);
    const int swings = static_cast<int>(std::clamp(wanted, 1.0f, kMaxSwings));
    const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(swings);
    const int k = std::min(static_cast<int>(x), swings - 1);
    if (k != shake.swing) {
        const Vec3 a = Waypoint(shake, k, swings);
        const Vec3 b = Waypoint(shake, k + 1, swings);
        shake.swing = k;
        shake.swingFrom[0] = a.x;
        shake.swingFrom[1] = a.y;
        shake.swingFrom[2] = a.z;
        shake.swingTo[0] = b.x;
        shake.swingTo[1] = b.y;
        shake.swingTo[2] = b.z;
    }
    const float* a = shake.swingFrom;
    const float* b = shake.swingTo;
    Vec3 offset = Lerp(Vec3{a[0], a[1], a[2]}, Vec3{b[0], b[1], b[2]}, x - static_cast<float>(k));
    if (shake.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    return offset;
}

}  // namespace sky
