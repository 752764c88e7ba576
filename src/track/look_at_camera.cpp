// LookAtCamera: every frame, forward points at the camera with world up as the hint.
#include "track/look_at_camera.h"

namespace sky {

LookAtCamera* LookAtCamera::instance = nullptr;

void LookAtCamera::Awake() {
    instance = this;
}

void LookAtCamera::Update() {
    transform().LookAt(MainCamera->transform().position());
}

const ClassInfo& LookAtCamera::StaticInfo() {
    static const ClassInfo info = Describe<LookAtCamera>("LookAtCamera")
                                      .Static("instance", &LookAtCamera::instance)
                                      .Field("MainCamera", &LookAtCamera::MainCamera);
    return info;
}

}  // namespace sky
