// The process-wide analytics entry point that game code calls.
#pragma once

#include <string_view>

namespace sky {

class AnalyticsClient;

// Main thread only. With no client installed, events are dropped.
class Analytics {
  public:
    // The client stays owned by the caller; nullptr drops events from then on.
    static void Use(AnalyticsClient* client);
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view param, int value);
};

}  // namespace sky
