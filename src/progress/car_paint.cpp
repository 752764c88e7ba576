// Paint packed into one integer: red in bits 16-23, green 8-15, blue 0-7.
#include "progress/car_paint.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/player_prefs.h"
#include "progress/keys.h"

namespace sky::progress {
namespace {

// Packs a car's colour into one preferences integer and unpacks it again; alpha is not stored and
// reads back as 1. The default of -1 lies outside the colour range, which keeps an unpainted car
// apart from a black one, stored as 0.
constexpr int kNone = -1;
constexpr int kWhite = 0xFFFFFF;

// Clamping keeps a channel from spilling into its neighbour's bits; 0.5 gives 127.5, which rounds
// to 128.
int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

std::optional<Color> StoredPaint(int car) {
    const int value = PlayerPrefs::GetInt(keys::CarColor(car), kNone);
    if (value < 0 || value > kWhite) return std::nullopt;
    return Color{static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(value & 0xFF) / 255.0f, 1};
}

void StorePaint(int car, Color color) {
    PlayerPrefs::SetInt(keys::CarColor(car),
                        Channel(color.r) << 16 | Channel(color.g) << 8 | Channel(color.b));
}

}  // namespace sky::progress
