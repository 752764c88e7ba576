// The offset path of a shake: a seeded zigzag around the start that ends back on it.
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween_record.h"

namespace sky {

// The shake makes about vibrato swings a second (at least one). Each swing heads roughly back
// the way the last one came, turned by up to randomness degrees; with fadeOut the swings shrink
// to nothing by the end. The offset is 0 at progress 0 and 1, and depends only on the
// parameters, so a seed replays the same shake. Keeps the current swing's ends in shake.
Vec3 ShakeOffset(ShakeParams& shake, float duration, float progress);

}  // namespace sky
