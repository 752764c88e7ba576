// Values that another program may have stored under a key, read as the game's 32-bit integers.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace sky::prefs_value {

inline int FromInteger(std::int64_t v) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(v < kMin ? kMin : v > kMax ? kMax : v);
}

// Clamped and truncated toward zero; not a number reads as absent.
inline std::optional<int> FromReal(double v) {
    if (std::isnan(v)) return std::nullopt;
    if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace sky::prefs_value
