// FakeShadow: registers its instance and describes its settings.
#include "track/fake_shadow.h"

namespace sky {

// Waking makes this component the shared instance in place of one that woke before it, and it does
// no other work at run time. The class description, built on the first request and reused
// afterwards, ties the settings to their text names, which are separate strings and do not follow
// when a member is renamed.
FakeShadow* FakeShadow::instance = nullptr;

void FakeShadow::Awake() {
    instance = this;
}

const ClassInfo& FakeShadow::StaticInfo() {
    static const ClassInfo info =
        Describe<FakeShadow>("FakeShadow")
            .Static("instance", &FakeShadow::instance)
            .Field("VehicleSceneManager", &FakeShadow::VehicleSceneManager)
            .Field("layerMask", &FakeShadow::layerMask)
            .Field("sphereRadius", &FakeShadow::sphereRadius)
            .Field("Target", &FakeShadow::Target)
            .Field("offset", &FakeShadow::offset)
            .Field("FakeShadowMaterial", &FakeShadow::FakeShadowMaterial)
            .Field("lerpedColor", &FakeShadow::lerpedColor)
            .Field("Aplha1Color", &FakeShadow::Aplha1Color)
            .Field("Aplha0Color", &FakeShadow::Aplha0Color);
    return info;
}

}  // namespace sky
