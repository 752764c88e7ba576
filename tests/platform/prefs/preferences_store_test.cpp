// The preferences store: defaults, persistence, value and key round trips, the log's growth.
#include "platform/prefs/preferences_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "scratch_dir.h"

namespace sky {
namespace {

// Checks the preferences store through real files in a scratch directory that the fixture makes
// anew for each test. A test closes a store by letting its unique_ptr leave an inner scope, then
// opens another on the same directory, so later reads must come from disk. The log is shared
// state: SetUp clears it before each test, so expecting no lines, or exactly one, speaks of the
// current test alone.
class PreferencesStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { DevLog::Clear(); }

    // ASSERT_NE can't be used here, as it returns void; a failed open is recorded and the null
    // pointer still goes back to the caller.
    std::unique_ptr<PreferencesStore> OpenStore() {
        auto store = PreferencesStore::Open(dir_.path());
        EXPECT_NE(store, nullptr);
        return store;
    }

    // As a fixture member it outlives the stores local to a test body, so the directory is removed
    // after they close.
    prefs_test::ScratchDir dir_;
};

TEST_F(PreferencesStoreTest, NeverWrittenKeysGiveTheirDefault) {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetInt("CampaignCurrentLevel", 1), 1);
    EXPECT_EQ(store->GetInt("Missing", -7), -7);
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "prefs.db"));
    EXPECT_TRUE(DevLog::Lines().empty());
}

TEST_F(PreferencesStoreTest, CreatesMissingDirectories) {
    // Neither level exists in a fresh scratch directory, so Open has two to create.
    const auto nested = dir_.path() / "a" / "b";
    auto store = PreferencesStore::Open(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->path(), nested / "prefs.db");
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
}

TEST_F(PreferencesStoreTest, ValuesSurviveCloseAndReopen) {
    {
        auto store = OpenStore();
        store->SetInt("Coins", 500);
        store->SetInt("Coins", 510);  // the last write wins
        store->SetInt("CurrentCar", 3);
        EXPECT_EQ(store->GetInt("Coins"), 510);  // read back before any reopen
        EXPECT_TRUE(store->HasKey("CurrentCar"));
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Coins"), 510);
    EXPECT_EQ(store->GetInt("CurrentCar", 1), 3);
    EXPECT_TRUE(store->HasKey("Coins"));
    EXPECT_FALSE(store->HasKey("Mode"));
    EXPECT_TRUE(DevLog::Lines().empty());
}

TEST_F(PreferencesStoreTest, ExtremeValuesRoundTrip) {
    const std::vector<int> values = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
    // Built by insertion: GCC 12 at -O3 warns falsely (-Wrestrict) on "v" + to_string(...).
    const auto key = [](std::size_t i) {
        std::string k = std::to_string(i);
        k.insert(k.begin(), 'v');
        return k;
    };
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < values.size(); ++i) {
            store->SetInt(key(i), values[i]);
        }
    }
    auto store = OpenStore();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default 12345 is not among the values, so a lost key can't pass by chance, as a lost
        // 0 would with a default of 0.
        EXPECT_EQ(store->GetInt(key(i), 12345), values[i]) << "value " << i;
    }
}

TEST_F(PreferencesStoreTest, KeysAreStoredExactlyAsGiven) {
    using namespace std::string_literals;
    // Keys reach the database only as bound parameters, so none of these is read as SQL.
    const std::vector<std::string> keys = {
        "CarLock3",
        "carlock3",  // keys are case-sensitive
        "it's \"quoted\"", "semi;colon", "x'); DROP TABLE prefs; --", "ключ", "車🚗", "",
        "nul\0inside"s,    "nul",        std::string(1000, 'k'),
    };
    {
        auto store = OpenStore();
        // Each key's value is its index, so keys that ran together would show. Were the key with
        // the embedded NUL cut short there, "nul" would overwrite its 8 with 9.
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    }
    auto store = OpenStore();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << "key " << i;
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << "key " << i;
    }
    EXPECT_FALSE(store->HasKey("CARLOCK3"));
    EXPECT_TRUE(DevLog::Lines().empty());
}

TEST_F(PreferencesStoreTest, LongSessionsKeepTheLogBoundedAndLoseNothing) {
    constexpr int kWrites = 5000;  // several times the checkpoint threshold
    {
        auto store = OpenStore();
        for (int i = 0; i < kWrites; ++i) store->SetInt("k" + std::to_string(i % 50), i);
        // Checked while the store is open, since SQLite normally removes the write-ahead log when
        // the last connection closes.
        const auto wal = dir_.path() / "prefs.db-wal";
        ASSERT_TRUE(std::filesystem::exists(wal));
        EXPECT_LT(std::filesystem::file_size(wal), 8u * 1024 * 1024);
    }
    auto store = OpenStore();
    for (int k = 0; k < 50; ++k) {
        // Key k was last written in the final round of 50: for k = 7 that is i = 4957, which is
        // 5000 - 50 + 7.
        EXPECT_EQ(store->GetInt("k" + std::to_string(k), -1), kWrites - 50 + k);
    }
}

TEST_F(PreferencesStoreTest, UnusableDirectoryGivesNoStoreAndOneLogLine) {
    const auto file = dir_.path() / "plain-file";
    { std::ofstream(file) << "x"; }
    EXPECT_EQ(PreferencesStore::Open(file / "sub"), nullptr);
    // Must be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(DevLog::Lines().size(), 1u);
    EXPECT_NE(DevLog::Lines()[0].find("Preferences"), std::string::npos);
}

}  // namespace
}  // namespace sky
