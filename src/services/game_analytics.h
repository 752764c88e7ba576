// The one door to the analytics service; lives for the whole run.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class VersionCode;

class GameAnalytics : public Component {
    SKY_COMPONENT(GameAnalytics)
  public:
    static GameAnalytics* instance;
    // The run's version holder, whose code ends every event name; given by the first scene.
    VersionCode* versionCode = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void LogEvent_Simple(const std::string& eventName);
    void LogEvent_Int(const std::string& eventName, const std::string& paramName, int value);

    // Base name + version suffix.
    void Report(const std::string& baseName);
    void Report(const std::string& baseName, const std::string& paramName, int value);
    std::string VersionSuffix() const;
    // The developer-console forms that accompany some events.
    std::string OrangeLogLine(const std::string& label) const;
    std::string BlueLogLine(const std::string& label) const;
};

}  // namespace sky
