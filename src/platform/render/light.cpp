// Light description table and the main-light lookup.
#include "platform/render/light.h"

namespace sky {

namespace {

// Keeps one list of lights that OnEnable joins and OnDisable leaves, so main() walks lights alone.
// The list is a function-local static, built on first use, so it doesn't depend on the
// initialisation order of other source files.
LiveList<Light>& RegisteredLight() {
    static LiveList<Light> list;
    return list;
}

}  // namespace

const std::vector<Light*>& Light::Live() {
    return RegisteredLight().items();
}

void Light::OnEnable() {
    RegisteredLight().Join(*this);
}

void Light::OnDisable() {
    RegisteredLight().Leave(*this);
}

const ClassInfo& Light::StaticInfo() {
    static const ClassInfo info = Describe<Light>("Light")
                                      .Field("color", &Light::color)
                                      .Field("intensity", &Light::intensity)
                                      .Field("shadows", &Light::shadows)
                                      .Field("shadowStrength", &Light::shadowStrength);
    return info;
}

Light* Light::main() {
    for (Light* light : Live())
        if (light->isActiveAndEnabled()) return light;
    // Reached when the list is empty or no light in it is active and enabled, so callers must
    // handle null.
    return nullptr;
}

}  // namespace sky
