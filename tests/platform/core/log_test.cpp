// The development log keeps a window of recent lines: a long run does not grow it, and a reader
// can hold its place across the lines that fall out.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace sky {
namespace {

TEST(DevLogTest, KeepsTheRecentLinesAndCountsTheRest) {
    DevLog::Clear();
    constexpr std::size_t kWritten = 3 * DevLog::kKeptLines + 17;
    std::size_t most = 0;
    for (std::size_t i = 0; i < kWritten; ++i) {
        DevLog::Write("line " + std::to_string(i));
        most = std::max(most, DevLog::Lines().size());
    }
    EXPECT_LE(most, DevLog::kKeptLines);
    EXPECT_GE(DevLog::Lines().size(), DevLog::kKeptLines / 2);
    EXPECT_EQ(DevLog::Dropped() + DevLog::Lines().size(), kWritten);
    // Each kept line sits at the place its count says.
    for (std::size_t i = 0; i < DevLog::Lines().size(); ++i)
        ASSERT_EQ(DevLog::Lines()[i], "line " + std::to_string(DevLog::Dropped() + i));
    DevLog::Clear();
    EXPECT_TRUE(DevLog::Lines().empty());
    EXPECT_EQ(DevLog::Dropped(), 0u);
}

}  // namespace
}  // namespace sky
