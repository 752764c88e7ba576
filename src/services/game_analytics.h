// The one door to the analytics service; lives for the whole run.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class GameAnalytics : public Component {
    SKY_COMPONENT(GameAnalytics)
  public:
    static GameAnalytics* instance;

    void Awake() override;
    void OnDestroy() override;

    void LogEvent_Simple(const std::string& eventName);
    void LogEvent_Int(const std::string& eventName, const std::string& paramName, int value);
};

// Sends base name + version suffix through GameAnalytics.instance (dropped when it is absent).
void ReportEvent(const std::string& baseName);
void ReportEvent(const std::string& baseName, const std::string& paramName, int value);
// The developer-console forms that accompany some events.
std::string OrangeLogLine(const std::string& label);
std::string BlueLogLine(const std::string& label);

}  // namespace sky
