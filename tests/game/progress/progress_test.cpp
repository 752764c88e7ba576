// The stored-progress rules: advancing, stepping back, key pairs by mode, saturating sums.
#include "progress/progress.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>

#include "platform/prefs/prefs.h"
#include "progress/keys.h"

namespace sky {
namespace {

// Runs the progress rules against a real preferences store in a temporary directory made new for
// each test. PlayerPrefs is global and works through whichever store it was last given, so SetUp
// points it at the new store and TearDown detaches it before the store goes away. The tests write
// starting values through PlayerPrefs, call a progress function, then compare its result with what
// was stored. Rules that need no storage are plain tests without the fixture.
class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six trailing X characters in place, so the pattern must be a
        // modifiable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-progress-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_ = PreferencesStore::Open(dir_);
        PlayerPrefs::Use(store_.get());
    }
    void TearDown() override {
        // PlayerPrefs was given a plain pointer, so it has to let go before the store is
        // destroyed. The store in turn goes before its directory is deleted.
        PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<PreferencesStore> store_;
};

TEST(Keys, CarKeysAreBuiltFromTheNumber) {
    EXPECT_EQ(keys::CarLock(3), "CarLock3");
    EXPECT_EQ(keys::CarLock(7), "CarLock7");
    // Here the number sits in the middle of the key, not at the end as in the lock keys.
    EXPECT_EQ(keys::BuyTimesWatched(5), "Buy5TimesWatched");
}

TEST(Progress, ModeSelectsTheKeyPair) {
    EXPECT_EQ(progress::KeysForMode(0).current, "CampaignCurrentLevel");
    EXPECT_EQ(progress::KeysForMode(0).unlocked, "CampaignUnlockedLevels");
    // Mode 0 alone means the campaign; the other values tried, even a negative one, fall to the
    // timer pair.
    for (int mode : {1, 2, -1}) {
        EXPECT_EQ(progress::KeysForMode(mode).current, "TimerCurrentLevel") << mode;
        EXPECT_EQ(progress::KeysForMode(mode).unlocked, "TimerUnlockedLevels") << mode;
    }
}

TEST(Progress, SaturatingAddNeverOverflows) {
    struct Case {
        int value, delta, expected;
    };
    // Signed overflow is undefined in C++, so a sum must be limited before it can wrap: INT_MAX -
    // 10 + 500 would pass the limit by 490 and gives INT_MAX. The last two rows start at a limit
    // and move inward, where the exact sum is still due.
    const Case cases[] = {
        {1, 1, 2},
        {-5, 3, -2},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 10, 500, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, 1, INT_MIN + 1},
        {INT_MAX, -1, INT_MAX - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progress::SaturatingAdd(c.value, c.delta), c.expected)
            << c.value << " + " << c.delta;
}

TEST_F(ProgressTest, ClearingOnAFreshInstallUnlocksTheNextLevel) {
    // A missing current level counts as 1, so the first clear gives 2.
    EXPECT_EQ(progress::AdvanceLevel(0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignCurrentLevel), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignUnlockedLevels), 2);
    // HasKey is used because reading a value could not tell an absent key from a stored default.
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::TimerCurrentLevel));
}

TEST_F(ProgressTest, ClearingAnOldLevelKeepsTheUnlockedCount) {
    PlayerPrefs::SetInt(keys::CampaignCurrentLevel, 3);
    PlayerPrefs::SetInt(keys::CampaignUnlockedLevels, 7);
    // The level moves from 3 to 4, still below the 7 already unlocked, so the count is left alone.
    EXPECT_EQ(progress::AdvanceLevel(0), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignUnlockedLevels), 7);
}

TEST_F(ProgressTest, ClearThenRestartPlaysTheClearedLevelAgain) {
    PlayerPrefs::SetInt(keys::CampaignCurrentLevel, 5);
    PlayerPrefs::SetInt(keys::CampaignUnlockedLevels, 5);
    progress::AdvanceLevel(0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignCurrentLevel), 6);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignUnlockedLevels), 6);
    EXPECT_EQ(progress::StepBackLevel(0), 5);
    // Stepping back from 6 to 5 does not take away the level just unlocked, since 6 was not above
    // the count of 6.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignUnlockedLevels), 6);
}

TEST_F(ProgressTest, StepBackLowersTheUnlockedCountOnlyWhenTheLevelIsAboveIt) {
    PlayerPrefs::SetInt(keys::TimerCurrentLevel, 9);
    PlayerPrefs::SetInt(keys::TimerUnlockedLevels, 4);
    // Level 9 lies above the count of 4, so both go down by one, to 8 and 3.
    EXPECT_EQ(progress::StepBackLevel(1), 8);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::TimerUnlockedLevels), 3);
}

TEST_F(ProgressTest, TimerSkipAdvancesTheTimerPair) {
    PlayerPrefs::SetInt(keys::TimerCurrentLevel, 4);
    PlayerPrefs::SetInt(keys::TimerUnlockedLevels, 4);
    // Mode 2 is not 0, so it uses the timer keys, and no campaign key is created.
    EXPECT_EQ(progress::AdvanceLevel(2), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::TimerUnlockedLevels), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::CampaignCurrentLevel));
}

TEST_F(ProgressTest, StoredExtremesStayInRange) {
    PlayerPrefs::SetInt(keys::CampaignCurrentLevel, INT_MAX);
    PlayerPrefs::SetInt(keys::CampaignUnlockedLevels, INT_MAX);
    // One step past either end of the int range stays where it is instead of wrapping to the other
    // end.
    EXPECT_EQ(progress::AdvanceLevel(0), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignUnlockedLevels), INT_MAX);
    PlayerPrefs::SetInt(keys::CampaignCurrentLevel, INT_MIN);
    EXPECT_EQ(progress::StepBackLevel(0), INT_MIN);
}

TEST_F(ProgressTest, CoinsStopAtTheLimitsAndPersist) {
    EXPECT_EQ(progress::AddCoins(500), 500);
    // Leaves room for only 100 more coins, so adding 500 stops at INT_MAX. The next call subtracts
    // from that limited total.
    PlayerPrefs::SetInt(keys::Coins, INT_MAX - 100);
    EXPECT_EQ(progress::AddCoins(500), INT_MAX);
    EXPECT_EQ(progress::AddCoins(-100), INT_MAX - 100);
    // Closing the store and opening it again from the same directory shows that the total reached
    // the disk. PlayerPrefs keeps the old pointer until Use is called, so nothing may be read in
    // between.
    store_.reset();
    store_ = PreferencesStore::Open(dir_);
    PlayerPrefs::Use(store_.get());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Coins), INT_MAX - 100);
}

}  // namespace
}  // namespace sky
