// SkyBoxRotator: turns the sky by growing its material's "_Rotation" property.
#pragma once

#include "platform/core/core.h"
#include "platform/render/material.h"

namespace sky {

class SkyBoxRotator : public Component {
    SKY_COMPONENT(SkyBoxRotator)
  public:
    static SkyBoxRotator* instance;

    Material* skyBoxMaterial = nullptr;
    float rotationSpeed = 0;  // per second

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace sky
