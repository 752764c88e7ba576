// The desktop analytics client: one JSON line per event in events.jsonl.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/analytics/analytics_client.h"

namespace sky {

// Each line is {"name":..,"param":..,"value":..,"time":"2026-12-22T20:45:00.123Z"}, with param
// and value null for an event without a parameter, and is flushed before LogEvent returns. When
// the file cannot be opened, one development-log line says so and events are dropped, as an
// analytics service that cannot take an event drops it.
class JsonlAnalytics : public AnalyticsClient {
  public:
    explicit JsonlAnalytics(const std::filesystem::path& dir);
    ~JsonlAnalytics() override;
    JsonlAnalytics(const JsonlAnalytics&) = delete;
    JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view param, int value) override;

    const std::filesystem::path& path() const { return path_; }

  private:
    void Append(std::string_view name, std::optional<std::string_view> param, int value);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace sky
