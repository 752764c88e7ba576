// The JSON-lines analytics file: one valid, escaped line per event, appended across runs.
#include "platform/analytics/jsonl_analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "../prefs/scratch_dir.h"
#include "platform/core/log.h"

namespace sky {
namespace {

// An ISO-8601 UTC time with milliseconds: 2026-12-22T20:45:00.123Z.
bool IsIsoUtcTime(const std::string& text) {
    // Only the shape is checked: a '9' in kShape stands for any digit, every other character must
    // match exactly. So "2026-99-99T99:99:99.999Z" would pass as well. The length test comes first
    // because the loop indexes both strings with the same i.
    constexpr std::string_view kShape = "9999-99-99T99:99:99.999Z";
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '9' ? !digit : text[i] != kShape[i]) return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    // getline splits at raw newlines, so an event that wrote its "\n" unescaped would show up as
    // two lines and upset the counts in the tests.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The names cover what JSON must escape (quote, backslash, newline, tab, a control byte) and
// multi-byte UTF-8, which has to come back unchanged after parsing.
TEST(JsonlAnalyticsTest, WritesOneEscapedJsonLinePerEvent) {
    prefs_test::ScratchDir dir;
    const std::vector<std::string> names = {"GameStartV19", "quote\" back\\slash", "new\nline\ttab",
                                            "ünïcödé 🚗", "ctrl\x01"};
    JsonlAnalytics client(dir.path());
    for (const auto& name : names) client.LogEvent(name);
    // The one event with a parameter goes last, so index i below names.size() belongs to names[i]
    // and lines.back() is this one.
    client.LogEvent("SelctedLevelV19", "Le\"vel", 42);

    // Flushed per event: readable while the client is still open.
    const auto lines = Lines(dir.path() / "events.jsonl");
    // Fatal on purpose: five names and one event with a parameter make six lines, and with another
    // count the indexes below would no longer match the names.
    ASSERT_EQ(lines.size(), names.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto event = nlohmann::json::parse(lines[i]);
        ASSERT_TRUE(event.is_object());
        // Exactly the four keys time, name, param and value; an extra key fails here, a missing
        // one also makes at() throw.
        EXPECT_EQ(event.size(), 4u);
        EXPECT_TRUE(IsIsoUtcTime(event.at("time").get<std::string>()));
        if (i < names.size()) {
            EXPECT_EQ(event.at("name"), names[i]);
            // Without a parameter both keys are still written, as null, so 0 stays distinguishable
            // from no value.
            EXPECT_TRUE(event.at("param").is_null());
            EXPECT_TRUE(event.at("value").is_null());
        }
    }
    const auto last = nlohmann::json::parse(lines.back());
    EXPECT_EQ(last.at("name"), "SelctedLevelV19");
    EXPECT_EQ(last.at("param"), "Le\"vel");
    EXPECT_EQ(last.at("value"), 42);
}

// Each client is a temporary that is destroyed at the end of its statement, so the second one
// opens a file that already holds a line.
TEST(JsonlAnalyticsTest, AppendsToAnEarlierRunsFile) {
    prefs_test::ScratchDir dir;
    { JsonlAnalytics(dir.path()).LogEvent("First"); }
    { JsonlAnalytics(dir.path()).LogEvent("Second", "Level", 2); }
    const auto lines = Lines(dir.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("name"), "First");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("name"), "Second");
}

TEST(JsonlAnalyticsTest, TextThatIsNotUtf8StillGivesValidJson) {
    prefs_test::ScratchDir dir;
    JsonlAnalytics client(dir.path());
    // The bytes 0xff and 0xfe never occur in UTF-8, and 0xc3 opens a two-byte sequence that is not
    // completed here.
    client.LogEvent("bad\xff\xfe", "p\xc3", 1);
    const auto lines = Lines(dir.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    const auto event = nlohmann::json::parse(lines[0]);
    // rfind with position 0 is a prefix test: "bad" must survive, while what stands for the broken
    // bytes is left open.
    EXPECT_EQ(event.at("name").get<std::string>().rfind("bad", 0), 0u);
    EXPECT_EQ(event.at("value"), 1);
}

TEST(JsonlAnalyticsTest, AnUnwritablePlaceLogsOnceAndDropsEvents) {
    prefs_test::ScratchDir dir;
    // A regular file in the place of a parent folder makes "sub" impossible to create, whatever
    // rights the user running the test has.
    const auto file = dir.path() / "plain-file";
    { std::ofstream(file) << "x"; }
    // Cleared before the client exists, so the single line counted below may come from its
    // constructor or from either event.
    DevLog::Clear();
    JsonlAnalytics client(file / "sub");
    client.LogEvent("Dropped");
    client.LogEvent("Dropped", "Level", 1);
    ASSERT_EQ(DevLog::Lines().size(), 1u);
    EXPECT_NE(DevLog::Lines()[0].find("Analytics"), std::string::npos);
}

}  // namespace
}  // namespace sky
