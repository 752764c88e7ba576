// The directional light of a scene: colour, intensity and its shadow mode.
#pragma once

#include <vector>

#include "platform/core/core.h"

namespace sky {

// Shines along its object's forward direction.
class Light : public Component {
    SKY_COMPONENT(Light)
  public:
    // The live ones, in creation order: the renderer reads these instead of every component.
    static const std::vector<Light*>& Live();
    void OnEnable() override;
    void OnDisable() override;

    enum class Shadows { None, Hard, Soft };

    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    Shadows shadows = Shadows::Hard;
    float shadowStrength = 0.8f;

    Vec3 direction() const { return transform().forward(); }
    // The first active, enabled light: the one the renderer shades and shadows with.
    static Light* main();
};

}  // namespace sky
