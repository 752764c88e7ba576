// The in-memory event recorder.
#include "platform/analytics/recording_analytics.h"

namespace sky {

// Stores events in memory in call order, each stamped with the system clock and holding its own
// copies of the strings, so callers may pass temporary views.
void RecordingAnalytics::LogEvent(std::string_view name) {
    events_.push_back({std::string(name), std::nullopt, 0, std::chrono::system_clock::now()});
}

void RecordingAnalytics::LogEvent(std::string_view name, std::string_view param, int value) {
    events_.push_back(
        {std::string(name), std::string(param), value, std::chrono::system_clock::now()});
}

}  // namespace sky
