// A camera: projection, clipping distances and how it clears the view before drawing.
#pragma once

#include <vector>

#include "platform/core/core.h"

namespace sky {

class Camera : public Component {
    SKY_COMPONENT(Camera)
  public:
    // The live ones, in creation order: the renderer reads these instead of every component.
    static const std::vector<Camera*>& Live();
    void OnEnable() override;
    void OnDisable() override;

    enum class ClearFlags { Skybox, SolidColor, Depth };

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Cameras draw lowest depth first; a later one draws over the earlier.
    float depth = 0;

    // The active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();
    // Every active, enabled camera, lowest depth first.
    static std::vector<Camera*> AllActive();
};

}  // namespace sky
