// Mesh renderer description table and property lookup.
#include "platform/render/mesh_renderer.h"

namespace sky {

namespace {

// Tracks mesh renderers in one list, joined in OnEnable and left in OnDisable, describes their
// fields, and resolves named floats across a renderer and its shared material.
LiveList<MeshRenderer>& RegisteredMeshRenderer() {
    static LiveList<MeshRenderer> list;
    return list;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Live() {
    return RegisteredMeshRenderer().items();
}

void MeshRenderer::OnEnable() {
    RegisteredMeshRenderer().Join(*this);
}

void MeshRenderer::OnDisable() {
    RegisteredMeshRenderer().Leave(*this);
}

const ClassInfo& MeshRenderer::StaticInfo() {
    static const ClassInfo info = Describe<MeshRenderer>("MeshRenderer")
                                      .Field("primitive", &MeshRenderer::primitive)
                                      .Field("sharedMaterial", &MeshRenderer::sharedMaterial)
                                      .Field("color", &MeshRenderer::color)
                                      .Field("castShadows", &MeshRenderer::castShadows)
                                      .Field("receiveShadows", &MeshRenderer::receiveShadows)
                                      .Field("isStatic", &MeshRenderer::isStatic);
    return info;
}

// The renderer's own value wins here, unlike EffectiveColor, where the shared material's does:
// with 30 on the renderer and 90 on the material, the result is 30.
float MeshRenderer::EffectiveFloat(std::string_view name, float fallback) const {
    // HasFloat comes first because GetFloat alone can't tell a stored 0 from a name that was not
    // set.
    if (HasFloat(name)) return GetFloat(name);
    if (sharedMaterial) return sharedMaterial->GetFloat(name, fallback);
    return fallback;
}

}  // namespace sky
