// A car's applied paint, kept across runs: one stored value per car, its colour as 0xRRGGBB.
#pragma once

#include <optional>

#include "platform/core/core.h"

namespace sky::progress {

// The colour stored for a car, or none when nothing is stored or the value is not a colour.
std::optional<Color> StoredPaint(int car);
// Stores a colour for a car (opaque; each channel rounded to 8 bits).
void StorePaint(int car, Color color);

}  // namespace sky::progress
