// Camera description table and the main-camera lookup.
#include "platform/render/camera.h"

#include <algorithm>

namespace sky {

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
    if (!Engine::Exists()) return out;
    for (Component* c : Engine::Get().components()) {
        auto* camera = dynamic_cast<Camera*>(c);
        if (camera && camera->isActiveAndEnabled()) out.push_back(camera);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    if (!Engine::Exists()) return nullptr;
    for (Component* c : Engine::Get().components()) {
        auto* camera = dynamic_cast<Camera*>(c);
        if (!camera || !camera->isActiveAndEnabled()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

float Camera::ScreenAspect() {
    return Screen::width() > 0 && Screen::height() > 0
               ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
               : 1.0f;
}

}  // namespace sky
