// Reads the app's version once, on the holder's first frame.
#include "services/version_code.h"

#include <optional>

#include "platform/app/app.h"
#include "platform/core/number_text.h"

namespace sky {

VersionCode* VersionCode::instance = nullptr;

const ClassInfo& VersionCode::StaticInfo() {
    static const ClassInfo info =
        Describe<VersionCode>("VersionCode")
            // Described with a leading underscore and capital, a form members may not take.
            .Field("_CurrentVersionCode", &VersionCode::currentVersionCode)
            .Static("instance", &VersionCode::instance);
    return info;
}

void VersionCode::Awake() {
    instance = this;
    // Kept from the moment it is made, as analytics is: a scene loaded before the first frame's
    // starts would otherwise destroy it under analytics, which holds it for the run.
    gameObject().DontDestroyOnLoad();
}

void VersionCode::Start() {
    const std::string version = Application::version();
    currentVersionCode = ParseVersionTimesTen(version);
    DevLog::Write("Application.version: " + FloatToText(ParseVersionTimesTen(version)));
}

void VersionCode::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float VersionCode::ParseVersionTimesTen(const std::string& version) {
    const std::optional<float> value = ParseFixedFloat(version);
    return value ? *value * 10.0f : 0.0f;
}

std::string VersionCode::FloatToText(float value) {
    return ShortestText(value);
}

std::string VersionSuffix() {
    return VersionCode::FloatToText(
        VersionCode::instance ? VersionCode::instance->currentVersionCode : 0.0f);
}

}  // namespace sky
