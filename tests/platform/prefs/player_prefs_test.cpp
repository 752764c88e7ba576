// The preferences facade: the installed store, and the in-memory fallback without one.
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include "platform/prefs/preferences_store.h"
#include "scratch_dir.h"

namespace sky {
namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The installed store is shared by the whole process, so it is uninstalled after each test to
    // keep one test's store out of the next.
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    prefs_test::ScratchDir dir_;
};

TEST_F(PlayerPrefsTest, WithoutAStoreReadsDefaultAndWritesStayInMemory) {
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("MemOnly", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("MemOnly"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("MemOnly"));
    // With no store installed the value must still be readable through the facade for the rest of
    // the test.
    PlayerPrefs::SetInt("MemOnly", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("MemOnly", 9), 4);
    EXPECT_TRUE(PlayerPrefs::HasKey("MemOnly"));
}

TEST_F(PlayerPrefsTest, GoesThroughTheInstalledStore) {
    auto store = PreferencesStore::Open(dir_.path());
    ASSERT_NE(store, nullptr);
    // Written to the store directly, so the read below proves that the facade looks in this store
    // and not in its own memory.
    store->SetInt("Coins", 70);
    PlayerPrefs::Use(store.get());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 70);
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", 3), 3);
    PlayerPrefs::SetInt("Mode", 1);
    EXPECT_EQ(store->GetInt("Mode"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("Mode"));

    // Back to memory: the store's keys are not visible there.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    // The store is installed again and then destroyed while still in use, so the change to memory
    // that follows has to work after its end.
    PlayerPrefs::Use(store.get());
    store.reset();
    PlayerPrefs::Use(nullptr);

    // A fresh store sees only what reached the disk, so this shows that the write made through the
    // facade was saved.
    auto reopened = PreferencesStore::Open(dir_.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Mode"), 1);
}

}  // namespace
}  // namespace sky
