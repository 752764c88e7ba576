// The deterministic maker of the sixty tracks: the same level number always gives the same track.
#pragma once

#include "scenes/track_file.h"

namespace sky::trackgen {

// Level 1..60; chapters of ten grow harder.
trackfile::TrackData GenerateTrack(int level);

}  // namespace sky::trackgen
