// Events appended to a JSON-lines file.
#include "platform/analytics/jsonl_analytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace sky {
namespace {

// Appends each event to events.jsonl as one line of JSON. The constructor opens the file and the
// destructor closes it; both LogEvent forms go through Append, which stamps the time with this
// function and does nothing when the file did not open.
std::string IsoTimeUtc(std::chrono::system_clock::time_point now) {
    const auto sinceEpoch = now.time_since_epoch();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // The date and time fill 19 characters, so the milliseconds go in at text + 19, zero-padded: 7
    // ms becomes ".007Z".
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::filesystem::path& dir) : path_(dir / "events.jsonl") {
    std::error_code ec;
    // The error code keeps a failure from throwing; a directory that is still missing shows up as
    // a failed open below.
    std::filesystem::create_directories(dir, ec);
    // Append mode keeps the events of earlier runs.
    file_ = std::fopen(path_.c_str(), "ae");
    if (file_ == nullptr) {
        DevLog::Write("Analytics: cannot open events.jsonl; events are dropped");
    }
}

JsonlAnalytics::~JsonlAnalytics() {
    if (file_ != nullptr) std::fclose(file_);
}

void JsonlAnalytics::LogEvent(std::string_view name) {
    Append(name, std::nullopt, 0);
}

void JsonlAnalytics::LogEvent(std::string_view name, std::string_view param, int value) {
    Append(name, param, value);
}

void JsonlAnalytics::Append(std::string_view name, std::optional<std::string_view> param,
                            int value) {
    if (file_ == nullptr) return;
    // The ordered form writes keys in the order they are set here; plain json would sort them.
    nlohmann::ordered_json line;
    line["name"] = name;
    // An empty param is still a parameter and is written as "", not null.
    line["param"] = param ? nlohmann::ordered_json(*param) : nlohmann::ordered_json(nullptr);
    line["value"] = param ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
    line["time"] = IsoTimeUtc(std::chrono::system_clock::now());
    // Text that is not UTF-8 would make the encoder throw; it is written with replacement
    // characters instead.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Line breaks inside the strings are escaped by the encoder, so this is the only one in the
    // record.
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

}  // namespace sky
