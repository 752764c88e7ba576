// Render settings description table, lookup and the fog curve shared with the shaders.
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Keeps the enabled RenderSettings in one list and picks the scene's environment from it. OnEnable
// and OnDisable join and leave the list, current() walks it through Live(), and FogFactor works
// only from the fields of the object it is called on. Quality is held apart from the components in
// a single global, so it outlives each of them.
LiveList<RenderSettings>& RegisteredRenderSettings() {
    static LiveList<RenderSettings> list;
    return list;
}

}  // namespace

namespace {

RenderSettings::Quality gQuality = RenderSettings::Quality::Low;

}  // namespace

RenderSettings::Quality RenderSettings::quality() {
    return gQuality;
}

void RenderSettings::SetQuality(Quality q) {
    gQuality = q;
}

const std::vector<RenderSettings*>& RenderSettings::Live() {
    return RegisteredRenderSettings().items();
}

void RenderSettings::OnEnable() {
    RegisteredRenderSettings().Join(*this);
}

void RenderSettings::OnDisable() {
    RegisteredRenderSettings().Leave(*this);
}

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
    // The loop runs to the end instead of stopping at the first match: each active entry
    // overwrites the one before, so the last wins.
    for (RenderSettings* settings : Live())
        if (settings->isActiveAndEnabled()) found = settings;
    return found;
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0;
    if (fogMode == FogMode::Exponential)
        return std::clamp(1.0f - std::exp(-fogDensity * std::max(distance, 0.0f)), 0.0f, 1.0f);
    const float span = fogEndDistance - fogStartDistance;
    // Equal or reversed distances would divide by zero or turn the ramp round, so the fog becomes
    // a hard step at the end distance.
    if (span <= 0) return distance >= fogEndDistance ? 1.0f : 0.0f;
    // With the default 60 and 400, a point at 230 gives 170 / 340 = 0.5; the clamp holds nearer
    // points at 0 and farther ones at 1.
    return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
}

}  // namespace sky
