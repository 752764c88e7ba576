// The analytics client the game reports its events through.
#pragma once

#include <string_view>

namespace sky {

class AnalyticsClient {
  public:
    virtual ~AnalyticsClient() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view param, int value) = 0;
};

}  // namespace sky
