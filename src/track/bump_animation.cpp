// BumpAnimation: registers its instance; ResetCarBody is a bindable no-op.
#include "track/bump_animation.h"

namespace sky {

// Waking publishes the component through a static pointer, which the latest one to wake takes
// over, and the class description makes that pointer, the setting and the reset reachable by name.
BumpAnimation* BumpAnimation::instance = nullptr;

void BumpAnimation::Awake() {
    instance = this;
}

const ClassInfo& BumpAnimation::StaticInfo() {
    static const ClassInfo info = Describe<BumpAnimation>("BumpAnimation")
                                      .Static("instance", &BumpAnimation::instance)
                                      .Field("bumpAmount", &BumpAnimation::bumpAmount)
                                      .Op("ResetCarBody", &BumpAnimation::ResetCarBody);
    return info;
}

}  // namespace sky
