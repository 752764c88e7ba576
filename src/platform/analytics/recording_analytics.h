// The headless analytics client: keeps every event for tests and the scenario runner.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_client.h"

namespace sky {

struct AnalyticsEvent {
    std::string name;
    std::optional<std::string> param;  // absent for an event sent without a parameter
    int value = 0;                     // 0 when there is no parameter
    std::chrono::system_clock::time_point time;
};

class RecordingAnalytics : public AnalyticsClient {
  public:
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view param, int value) override;

    // In the order they were sent.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }

  private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace sky
