// A scene's lighting environment: ambient light, fog and the sky material.
#pragma once

#include <vector>

#include "platform/core/core.h"
#include "platform/render/material.h"

namespace sky {

class RenderSettings : public Component {
    SKY_COMPONENT(RenderSettings)
  public:
    // The live ones, in creation order: the renderer reads these instead of every component.
    static const std::vector<RenderSettings*>& Live();
    void OnEnable() override;
    void OnDisable() override;

    enum class FogMode { Linear, Exponential };

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.62f, 0.72f, 0.84f, 1};
    float fogDensity = 0.01f;  // exponential
    float fogStartDistance = 60;
    float fogEndDistance = 400;
    Color ambientLight{0.42f, 0.45f, 0.52f, 1};
    // Drawn behind everything by cameras that clear to the sky; null: the camera's colour.
    Material* skybox = nullptr;

    // How much the renderer spends on a frame, for the whole app: low is what a software
    // rasteriser draws at full rate; high filters shadows and textures wider, adds the sun's
    // highlight and smooths edges.
    enum class Quality { Low, High };
    static Quality quality();
    static void SetQuality(Quality q);

    // The scene's settings (the last active one), or null: no fog, default ambient, no sky.
    static RenderSettings* current();
    // How much of the fog colour covers a point at that distance from the camera, 0 to 1.
    float FogFactor(float distance) const;
};

}  // namespace sky
