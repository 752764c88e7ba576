// Draws its object's mesh (a content shape or a built-in primitive) with a colour material.
#pragma once

#include <vector>

#include "platform/core/core.h"
#include "platform/render/material.h"

namespace sky {

class MeshRenderer : public Component, public MaterialProperties {
    SKY_COMPONENT(MeshRenderer)
  public:
    // The live ones, in creation order: the renderer reads these instead of every component.
    static const std::vector<MeshRenderer*>& Live();
    void OnEnable() override;
    void OnDisable() override;

    // Shape: the MeshShape component on the same object; the others are unit-sized primitives
    // scaled by the transform (a quad faces +z, a cylinder stands along y).
    enum class Primitive { Shape, Cube, Sphere, Cylinder, Quad };

    Primitive primitive = Primitive::Cube;
    // When set, its colour and properties win over the renderer's own, so that one material
    // repaints every renderer that shares it.
    Material* sharedMaterial = nullptr;
    Color color{1, 1, 1, 1};
    bool castShadows = true;
    bool receiveShadows = true;
    // Never moves while its scene runs: merged with the others into a few static buffers.
    bool isStatic = false;

    Color EffectiveColor() const { return sharedMaterial ? sharedMaterial->color : color; }
    // A renderer's own value, else its shared material's, else fallback.
    float EffectiveFloat(std::string_view name, float fallback = 0) const;
    bool Unlit() const { return sharedMaterial && sharedMaterial->shader == "Unlit"; }
};

}  // namespace sky
