// The controller's plain rules: the countdown text, the clear reward, and track and car choice.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "level/car_manager.h"
#include "level/level_manager.h"

namespace sky {
namespace {

// Pins the edge values of four small rules with tables of input and expected result: the countdown
// text, the clear reward, and the list index chosen for a track or car number. No engine is
// needed, as the functions are called directly on numbers and bare objects.
TEST(Countdown, ShowsMinutesAndSecondsOfOneSecondMore) {
    struct Case {
        float left;
        const char* shown;
    };
    // The shown time is one second above the whole seconds left: 89.98 gives 89 + 1 = 90, so
    // 01:30, and 600 gives 601, so 10:01. Minutes may pass two digits.
    for (const Case& c :
         {Case{299.99f, "05:00"}, Case{89.98f, "01:30"}, Case{59.5f, "01:00"}, Case{0.5f, "00:01"},
          Case{-0.01f, "00:00"}, Case{600, "10:01"}, Case{6000, "100:01"}})
        EXPECT_EQ(FormatCountdown(c.left), c.shown) << c.left;
}

TEST(Countdown, HugeLimitsFormatWithoutOverflow) {
    EXPECT_FALSE(FormatCountdown(std::numeric_limits<float>::max()).empty());
}

TEST(ClearReward, PaysFiveHundredAndTenPerWholeSecondInTheAir) {
    struct Case {
        float air;
        int reward;
    };
    // Part seconds are dropped: 12.7 s pays 500 + 12 * 10 = 620. Negative and NaN times pay the
    // base alone, and a huge time stops at INT_MAX.
    for (const Case& c :
         {Case{0, 500}, Case{0.99f, 500}, Case{1.0f, 510}, Case{12.7f, 620}, Case{-0.5f, 500},
          Case{1e12f, INT_MAX}, Case{std::numeric_limits<float>::quiet_NaN(), 500}})
        EXPECT_EQ(LevelClearReward(c.air), c.reward) << c.air;
}

TEST(TrackChoice, ANumberWithNoTrackShowsTheLastTrack) {
    LevelManager level;
    // Null entries are enough, since the expected index depends only on how many there are.
    level.Levels.assign(60, nullptr);
    struct Case {
        int level;
        int index;
    };
    for (const Case& c : {Case{1, 0}, Case{30, 29}, Case{60, 59}, Case{61, 59}, Case{90, 59},
                          Case{0, 59}, Case{-5, 59}, Case{INT_MIN, 59}, Case{INT_MAX, 59}})
        EXPECT_EQ(level.TrackIndexFor(c.level), c.index) << c.level;
}

TEST(CarChoice, ANumberOutsideTheCarsDrivesCarOne) {
    CarManager cars;
    cars.Cars.assign(7, nullptr);
    struct Case {
        int car;
        int index;
    };
    // Unlike tracks, where a bad number gives the last entry, a bad car number gives the first:
    // with seven cars, 8 maps to index 0.
    for (const Case& c :
         {Case{1, 0}, Case{7, 6}, Case{8, 0}, Case{0, 0}, Case{-1, 0}, Case{INT_MAX, 0}})
        EXPECT_EQ(cars.CarIndexFor(c.car), c.index) << c.car;
}

}  // namespace
}  // namespace sky
