// Forwards each event to the analytics client at once.
#include "services/game_analytics.h"

#include "platform/analytics/analytics.h"
#include "services/version_code.h"

namespace sky {

// Passes game events to Analytics, with or without the version code on the end of their names. The
// Report overloads append VersionSuffix and hand over to the LogEvent methods, which forward the
// name unchanged. Awake publishes the component as instance and keeps its object across scene
// loads. versionCode must be wired before a Report or log-line call, because VersionSuffix reads
// through it.
GameAnalytics* GameAnalytics::instance = nullptr;

const ClassInfo& GameAnalytics::StaticInfo() {
    static const ClassInfo info = Describe<GameAnalytics>("GameAnalytics")
                                      .Static("instance", &GameAnalytics::instance)
                                      .Field("versionCode", &GameAnalytics::versionCode)
                                      .Op("LogEvent_Simple", &GameAnalytics::LogEvent_Simple);
    return info;
}

void GameAnalytics::Awake() {
    instance = this;
    RequireWired(*this, "versionCode", versionCode);
    gameObject().DontDestroyOnLoad();
}

void GameAnalytics::OnDestroy() {
    // A later Awake may have replaced instance; the test keeps an older component's end from
    // clearing the newer one.
    if (instance == this) instance = nullptr;
}

void GameAnalytics::LogEvent_Simple(const std::string& eventName) {
    Analytics::LogEvent(eventName);
}

void GameAnalytics::LogEvent_Int(const std::string& eventName, const std::string& paramName,
                                 int value) {
    Analytics::LogEvent(eventName, paramName, value);
}

void GameAnalytics::Report(const std::string& baseName) {
    LogEvent_Simple(baseName + VersionSuffix());
}

void GameAnalytics::Report(const std::string& baseName, const std::string& paramName, int value) {
    LogEvent_Int(baseName + VersionSuffix(), paramName, value);
}

std::string GameAnalytics::VersionSuffix() const {
    return VersionCode::FloatToText(versionCode->currentVersionCode);
}

// The suffix follows the closing tags, so it stays unstyled, whereas BlueLogLine puts it inside
// them.
std::string GameAnalytics::OrangeLogLine(const std::string& label) const {
    return "<color=#ffa800><b>" + label + "</b></color>" + VersionSuffix();
}

std::string GameAnalytics::BlueLogLine(const std::string& label) const {
    return "<color=#00B5FF><b>" + label + VersionSuffix() + "</b></color>";
}

}  // namespace sky
