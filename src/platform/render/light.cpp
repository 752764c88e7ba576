// Light description table and the main-light lookup.
#include "platform/render/light.h"

namespace sky {

const ClassInfo& Light::StaticInfo() {
    static const ClassInfo info = Describe<Light>("Light")
                                      .Field("color", &Light::color)
                                      .Field("intensity", &Light::intensity)
                                      .Field("shadows", &Light::shadows)
                                      .Field("shadowStrength", &Light::shadowStrength);
    return info;
}

Light* Light::main() {
    if (!Engine::Exists()) return nullptr;
    for (Component* c : Engine::Get().components()) {
        auto* light = dynamic_cast<Light*>(c);
        if (light && light->isActiveAndEnabled()) return light;
    }
    return nullptr;
}

}  // namespace sky
