// Render settings description table, lookup and the fog curve shared with the shaders.
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace sky {

const ClassInfo& RenderSettings::StaticInfo() {
    static const ClassInfo info = Describe<RenderSettings>("RenderSettings")
                                      .Field("fog", &RenderSettings::fog)
                                      .Field("fogMode", &RenderSettings::fogMode)
                                      .Field("fogColor", &RenderSettings::fogColor)
                                      .Field("fogDensity", &RenderSettings::fogDensity)
                                      .Field("fogStartDistance", &RenderSettings::fogStartDistance)
                                      .Field("fogEndDistance", &RenderSettings::fogEndDistance)
                                      .Field("ambientLight", &RenderSettings::ambientLight)
                                      .Field("skybox", &RenderSettings::skybox);
    return info;
}

RenderSettings* RenderSettings::current() {
    RenderSettings* found = nullptr;
    if (!Engine::Exists()) return nullptr;
    for (Component* c : Engine::Get().components()) {
        auto* settings = dynamic_cast<RenderSettings*>(c);
        if (settings && settings->isActiveAndEnabled()) found = settings;
    }
    return found;
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0;
    if (fogMode == FogMode::Exponential)
        return std::clamp(1.0f - std::exp(-fogDensity * std::max(distance, 0.0f)), 0.0f, 1.0f);
    const float span = fogEndDistance - fogStartDistance;
    if (span <= 0) return distance >= fogEndDistance ? 1.0f : 0.0f;
    return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
}

}  // namespace sky
