// The event recorder and the analytics facade in front of it.
#include "platform/analytics/recording_analytics.h"

#include <gtest/gtest.h>

#include "platform/analytics/analytics_facade.h"

namespace sky {
namespace {

TEST(RecordingAnalyticsTest, KeepsEventsInOrderWithTheirParameters) {
    RecordingAnalytics recorder;
    // Lower bound for the first event's time; it has to be read before that event is logged.
    const auto before = std::chrono::system_clock::now();
    recorder.LogEvent("GameStartV19");
    recorder.LogEvent("SelctedLevelV19", "Level", 3);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    recorder.LogEvent("LevelCompletedV19", "Level", -2147483647 - 1);

    const auto& events = recorder.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "GameStartV19");
    EXPECT_FALSE(events[0].param.has_value());
    EXPECT_EQ(events[0].value, 0);
    EXPECT_EQ(events[1].name, "SelctedLevelV19");
    EXPECT_EQ(events[1].param, "Level");
    EXPECT_EQ(events[1].value, 3);
    EXPECT_EQ(events[2].value, -2147483647 - 1);
    EXPECT_GE(events[0].time, before);
    // Less or equal, since two quick readings of the clock can be the same.
    EXPECT_LE(events[0].time, events[2].time);

    recorder.Clear();
    EXPECT_TRUE(recorder.events().empty());
}

TEST(AnalyticsFacadeTest, ForwardsToTheInstalledClientAndDropsWithoutOne) {
    RecordingAnalytics recorder;
    // The installed client is shared through static calls, so the test sets its own starting state
    // instead of relying on what ran before.
    Analytics::Use(nullptr);
    Analytics::LogEvent("Dropped");
    Analytics::LogEvent("Dropped", "Level", 1);

    Analytics::Use(&recorder);
    Analytics::LogEvent("PauseV19");
    Analytics::LogEvent("LevelStartV19", "Level", 7);
    // Uninstalls the recorder before it goes out of scope; the event after this must not reach it,
    // which the count of two confirms.
    Analytics::Use(nullptr);
    Analytics::LogEvent("AlsoDropped");

    ASSERT_EQ(recorder.events().size(), 2u);
    EXPECT_EQ(recorder.events()[0].name, "PauseV19");
    EXPECT_EQ(recorder.events()[1].name, "LevelStartV19");
    EXPECT_EQ(recorder.events()[1].param, "Level");
    EXPECT_EQ(recorder.events()[1].value, 7);
}

}  // namespace
}  // namespace sky
