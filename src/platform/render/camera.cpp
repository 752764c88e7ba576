// Camera description table and the main-camera lookup.
#include "platform/render/camera.h"

#include <algorithm>

namespace sky {

namespace {

// Keeps one list of cameras for the whole program, which OnEnable joins and OnDisable leaves, and
// answers the camera lookups from it. The list is built on first use, so it is ready however early
// a camera is enabled. AllActive and main still test each entry for being active and enabled.
LiveList<Camera>& RegisteredCamera() {
    static LiveList<Camera> list;
    return list;
}

}  // namespace

const std::vector<Camera*>& Camera::Live() {
    return RegisteredCamera().items();
}

void Camera::OnEnable() {
    RegisteredCamera().Join(*this);
}

void Camera::OnDisable() {
    RegisteredCamera().Leave(*this);
}

const ClassInfo& Camera::StaticInfo() {
    static const ClassInfo info = Describe<Camera>("Camera")
                                      .Field("fieldOfView", &Camera::fieldOfView)
                                      .Field("nearClipPlane", &Camera::nearClipPlane)
                                      .Field("farClipPlane", &Camera::farClipPlane)
                                      .Field("clearFlags", &Camera::clearFlags)
                                      .Field("backgroundColor", &Camera::backgroundColor)
                                      .Field("depth", &Camera::depth);
    return info;
}

std::vector<Camera*> Camera::AllActive() {
    std::vector<Camera*> out;
    for (Camera* camera : Live())
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    // The stable sort keeps cameras of equal depth in list order: depths 1, 0, 0 for A, B, C give
    // B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : Live()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        // Only remembered, not returned, since a tagged camera may still come later in the list.
        if (!first) first = camera;
    }
    return first;
}

}  // namespace sky
