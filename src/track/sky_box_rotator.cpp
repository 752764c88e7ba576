// SkyBoxRotator: "_Rotation" += frame time * rotationSpeed, late in every frame, without bound.
#include "track/sky_box_rotator.h"

namespace sky {

// Late in the frame the component reads the angle back from the material, adds this frame's share
// and writes it again. The material holds the running angle and the component keeps no copy, so
// another user of the same material sees the turn and can shift it. At speed 2 the angle grows by
// 2 per second at whatever frame rate.
SkyBoxRotator* SkyBoxRotator::instance = nullptr;

void SkyBoxRotator::Awake() {
    instance = this;
}

void SkyBoxRotator::LateUpdate() {
    const float rotation = skyBoxMaterial->GetFloat("_Rotation");
    skyBoxMaterial->SetFloat("_Rotation", rotation + Time::deltaTime() * rotationSpeed);
}

const ClassInfo& SkyBoxRotator::StaticInfo() {
    static const ClassInfo info = Describe<SkyBoxRotator>("SkyBoxRotator")
                                      .Static("instance", &SkyBoxRotator::instance)
                                      .Field("skyBoxMaterial", &SkyBoxRotator::skyBoxMaterial)
                                      .Field("rotationSpeed", &SkyBoxRotator::rotationSpeed);
    return info;
}

}  // namespace sky
