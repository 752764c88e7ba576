// Reads the app's version once, on the holder's first frame.
#include "services/version_code.h"

#include <charconv>
#include <cstdlib>

#include "platform/app/app.h"

namespace sky {

VersionCode* VersionCode::instance = nullptr;

const ClassInfo& VersionCode::StaticInfo() {
    static const ClassInfo info =
        Describe<VersionCode>("VersionCode")
            .Field("_CurrentVersionCode", &VersionCode::_CurrentVersionCode)
            .Static("instance", &VersionCode::instance);
    return info;
}

void VersionCode::Awake() {
    instance = this;
}

void VersionCode::Start() {
    const std::string version = Application::version();
    _CurrentVersionCode = ParseVersionTimesTen(version);
    DevLog::Write("Application.version: " + FloatToText(ParseVersionTimesTen(version)));
    gameObject().DontDestroyOnLoad();
}

void VersionCode::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float VersionCode::ParseVersionTimesTen(const std::string& version) {
    float value = 0;
    const char* begin = version.data();
    const char* end = begin + version.size();
    auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (ec != std::errc() || stop != end) return 0;
    return value * 10.0f;
}

std::string VersionCode::FloatToText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::string VersionSuffix() {
    return VersionCode::FloatToText(
        VersionCode::instance ? VersionCode::instance->_CurrentVersionCode : 0.0f);
}

}  // namespace sky
