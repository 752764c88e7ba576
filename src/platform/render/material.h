// A material shared by renderers: its shader, main colour and named float and colour properties.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/core.h"

namespace sky {

// Named properties that a material or a single renderer carries ("_Rotation" of a sky).
class MaterialProperties {
  public:
    bool HasFloat(std::string_view name) const { return floats_.contains(name); }
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name, Color fallback = {}) const;
    void SetColor(std::string_view name, Color value);

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

// Lives on an object of the scene's set-up so that fields can refer to it (car paints, the sky).
class Material : public Component, public MaterialProperties {
    SKY_COMPONENT(Material)
  public:
    // "Standard" (lit), "Unlit", or "Skybox" (colour at the top, "_HorizonColor" at the horizon,
    // turned about the vertical by "_Rotation" degrees).
    std::string shader = "Standard";
    Color color{1, 1, 1, 1};
};

}  // namespace sky
