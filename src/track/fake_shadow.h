// FakeShadow: settings for a blob shadow under the car; its start step does nothing.
#pragma once

#include "platform/core/core.h"
#include "platform/render/material.h"

namespace sky {

class FakeShadow : public Component {
    SKY_COMPONENT(FakeShadow)
  public:
    static FakeShadow* instance;

    // The vehicle package's scene manager.
    Component* VehicleSceneManager = nullptr;
    int layerMask = 0;
    float sphereRadius = 0;
    GameObject* Target = nullptr;
    Vec3 offset{};
    Material* FakeShadowMaterial = nullptr;
    Color lerpedColor{}, Aplha1Color{}, Aplha0Color{};

    void Awake() override;
    void Start() override {}
};

}  // namespace sky
