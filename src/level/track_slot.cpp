// Builds on the first enable only: hiding and showing again keeps what was built.
#include "level/track_slot.h"

namespace sky {

const ClassInfo& TrackSlot::StaticInfo() {
    static const ClassInfo info =
        Describe<TrackSlot>("TrackSlot")
            .Field("level", &TrackSlot::level)
            .Computed("built", [](const TrackSlot& s) { return s.built(); });
    return info;
}

void TrackSlot::OnEnable() {
    if (built_ || !build) return;
    built_ = true;
    build(*this);
}

}  // namespace sky
