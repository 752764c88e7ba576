// Reading a tween's start value from its target and writing values back (internal).
#pragma once

#include "platform/tween/tween_record.h"

namespace sky {

// Reads the target's current value into r.start (or takes r.from when set).
void CaptureStart(TweenRecord& r);
// Writes the value at eased share k of the way (k may leave 0..1 for back eases); progress is the
// tween's plain 0..1 time, which shakes follow instead of the ease.
void ApplyValue(TweenRecord& r, float k, float progress);
// Writes exactly the end value.
void ApplyEnd(TweenRecord& r);

}  // namespace sky
