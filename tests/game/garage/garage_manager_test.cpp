// The car catalogue: start-up locks, browsing with wrap, choosing, specs, and video unlocks.
#include "garage/garage_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "garage_fixture.h"

namespace sky::testing {
namespace {

// The catalogue is judged by what it leaves behind: stored preferences, the active state of cars,
// panels and locks, and the label texts. SetUp only builds, so a test can store preferences first
// and then let Begin run the garage's start, or call Start or SetSpecs directly. Browsing goes
// through ChangeCar, SetCarPlayerPref stores the shown car, and videos are paid through the
// fixture's Reward.
class GarageManagerTest : public GarageFixture {
  protected:
    void SetUp() override {
        BuildMenu();
        BuildGarage();
    }
    void Begin() { engine.Frame(); }
    std::string Label(Text* t) const { return t->text; }
};

TEST_F(GarageManagerTest, FreshInstallShowsCarOneLockedAndOnlyCarTwoFree) {
    Begin();
    // A stored 1 means unlocked. The first start writes it for car 2 and leaves car 1 without a
    // key, which is why car 1 is on show with its lock.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CarLock(2), 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::CarLock(1)));
    EXPECT_EQ(garage->currentCar, 1);
    for (int car = 1; car <= kCars; ++car) {
        EXPECT_EQ(CarShown(car), car == 1) << car;
        EXPECT_EQ(garage->CarPanels[car - 1]->activeSelf(), car == 1) << car;
        EXPECT_EQ(LockShown(car), car != 2) << car;
        EXPECT_FLOAT_EQ(garage->CarPricesAmount[car - 1]->originalValue, 1000.0f * car) << car;
    }
    // Browsing to car 1 again shows no paint button for it.
    garage->ChangeCar(1);
    EXPECT_TRUE(garage->PaintCarButton->activeSelf());
    garage->ChangeCar(-1);
    EXPECT_FALSE(garage->PaintCarButton->activeSelf());
}

TEST_F(GarageManagerTest, StartShowsTheStoredCar) {
    PlayerPrefs::SetInt(keys::CurrentCar, 5);
    Begin();
    EXPECT_EQ(garage->currentCar, 5);
    EXPECT_TRUE(CarShown(5));
    EXPECT_FALSE(CarShown(1));
}

TEST_F(GarageManagerTest, ArrowsStepAndWrapAtBothEnds) {
    Begin();
    struct Case {
        int from, step, to;
    };
    // Stepping past an end lands on the other one: 7 + 1 = 8 becomes 1 and 1 - 1 = 0 becomes 7.
    // The remaining cases step next to the ends without wrapping.
    const Case cases[] = {{7, 1, 1}, {1, -1, 7}, {3, 1, 4}, {4, -1, 3}, {6, 1, 7}, {2, -1, 1}};
    for (const Case& c : cases) {
        // Set directly, so that a case does not depend on where the one before it ended.
        garage->currentCar = c.from;
        garage->ChangeCar(c.step);
        EXPECT_EQ(garage->currentCar, c.to) << c.from << " " << c.step;
        for (int car = 1; car <= kCars; ++car) EXPECT_EQ(CarShown(car), car == c.to);
        // Browsing stores nothing.
        EXPECT_FALSE(PlayerPrefs::HasKey(keys::CurrentCar));
    }
}

TEST_F(GarageManagerTest, BrowsingReplaysTheSparksAndShowsPaintOnlyForUnlockedCars) {
    Begin();
    // Hidden first, so that seeing them active again is the work of ChangeCar.
    menu->SparkParticles->SetActive(false);
    garage->ChangeCar(1);  // car 2, free
    EXPECT_TRUE(menu->SparkParticles->activeSelf());
    EXPECT_TRUE(garage->PaintCarButton->activeSelf());
    garage->ChangeCar(1);  // car 3, locked
    EXPECT_FALSE(garage->PaintCarButton->activeSelf());
}

TEST_F(GarageManagerTest, StoredCarOutsideTheCatalogueShowsNoCarUntilBrowsed) {
    for (int stored : {0, 9, -3}) {
        PlayerPrefs::SetInt(keys::CurrentCar, stored);
        // Start is called directly so that each stored value is read anew. A number outside 1 to 7
        // matches no car, and it is kept as it is, not corrected.
        garage->Start();
        for (int car = 1; car <= kCars; ++car) EXPECT_FALSE(CarShown(car)) << stored;
    }
    // A result below 1 goes straight to the last car and is not counted round: -3 + 1 = -2 gives
    // 7, where modulo arithmetic would give 5.
    garage->ChangeCar(1);  // from -3: wraps to the last car
    EXPECT_EQ(garage->currentCar, kCars);
    EXPECT_TRUE(CarShown(kCars));
}

TEST_F(GarageManagerTest, ConfirmStoresTheShownCarEvenWhenLockedAndClosesTheGarage) {
    Begin();
    menu->GaragePanel->SetActive(true);
    garage->ChangeCar(1);
    garage->ChangeCar(1);  // car 3, locked
    garage->SetCarPlayerPref();
    // The default of 1 differs from the expected 3, so a missing key would fail here.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentCar, 1), 3);
    EXPECT_FALSE(menu->GaragePanel->activeSelf());
}

TEST_F(GarageManagerTest, SpecsFillEveryBarAndNumber) {
    garage->SetSpecs();
    for (int car = 1; car <= kCars; ++car) {
        const int i = car - 1;
        EXPECT_FLOAT_EQ(garage->SpeedFillBars[i]->fillvalue, 10.0f * car / 100) << car;
        EXPECT_FLOAT_EQ(garage->BrakeFillBars[i]->fillvalue, 5.0f * car / 50) << car;
        EXPECT_FLOAT_EQ(garage->HandlingFillBars[i]->fillvalue, 1.0f * car / 10) << car;
        EXPECT_FLOAT_EQ(garage->SpeedAmount[i]->originalValue, 10.0f * car) << car;
        EXPECT_FLOAT_EQ(garage->BrakeAmount[i]->originalValue, 5.0f * car) << car;
        EXPECT_FLOAT_EQ(garage->HandlingAmount[i]->originalValue, 1.0f * car) << car;
    }
}

TEST_F(GarageManagerTest, EachCarUnlocksAfterItsOwnNumberOfVideos) {
    Begin();
    // Indexed by car - 3. The null for car 3 is not read, because one video unlocks that car and
    // the inner loop does not run for it.
    Text* labels[] = {nullptr, garage->RewardedTxtCar4, garage->RewardedTxtCar5,
                      garage->RewardedTxtCar6, garage->RewardedTxtCar7};
    for (int car = 3; car <= 7; ++car) {
        const int needed = car - 2;
        EXPECT_EQ(GarageManager::VideosNeeded(car), needed);
        // Stops one video short of the unlock. Car 6 needs four, so after videos 1, 2 and 3 the
        // label asks for 3, 2 and 1 more.
        for (int n = 1; n < needed; ++n) {
            Reward(car);
            EXPECT_EQ(PlayerPrefs::GetInt(keys::BuyTimesWatched(car), 0), n) << car;
            EXPECT_TRUE(LockShown(car)) << car;
            EXPECT_EQ(labels[car - 3]->text,
                      "WATCH " + std::to_string(needed - n) + " MORE VIDEOS TO UNLOCK THIS CAR")
                << car;
        }
        Reward(car);
        // The default of -1 tells a counter reset to a stored 0 from a key that is missing.
        EXPECT_EQ(PlayerPrefs::GetInt(keys::BuyTimesWatched(car), -1), 0) << car;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::CarLock(car), 0), 1) << car;
        EXPECT_FALSE(LockShown(car)) << car;
        // The other cars' counters and locks are untouched.
        for (int other = car + 1; other <= 7; ++other) {
            EXPECT_FALSE(PlayerPrefs::HasKey(keys::BuyTimesWatched(other))) << other;
            EXPECT_TRUE(LockShown(other)) << other;
        }
    }
}

TEST_F(GarageManagerTest, CarFiveCountsThreeVideosAndLeavesCarFourAlone) {
    Begin();
    // Car 4 starts with one video counted, so the test would notice car 5's videos adding to that
    // counter or resetting it.
    PlayerPrefs::SetInt(keys::BuyTimesWatched(4), 1);
    Reward(5);
    EXPECT_EQ(garage->RewardedTxtCar5->text, "WATCH 2 MORE VIDEOS TO UNLOCK THIS CAR");
    Reward(5);
    EXPECT_EQ(garage->RewardedTxtCar5->text, "WATCH 1 MORE VIDEOS TO UNLOCK THIS CAR");
    EXPECT_TRUE(LockShown(5));
    Reward(5);
    EXPECT_FALSE(LockShown(5));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::BuyTimesWatched(5), -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::BuyTimesWatched(4), 0), 1);
    EXPECT_EQ(garage->RewardedTxtCar4->text, "scene text");
}

TEST_F(GarageManagerTest, CarThreeIsCodeEightAndCodeThreeIsNotACar) {
    Begin();
    EXPECT_EQ(GarageManager::RewardCode(3), 8);
    // Code 3 still runs through the dispatcher, but no car is paid for it. Cars 4 to 7 use their
    // own number as the code; only car 3 differs.
    rewarder->option = 3;
    rewarder->AdFinished();
    EXPECT_TRUE(LockShown(3));
    rewarder->option = 8;
    rewarder->AdFinished();
    EXPECT_FALSE(LockShown(3));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CarLock(3), 0), 1);
}

TEST_F(GarageManagerTest, WatchButtonsSetTheCodeAndCountNothingWithoutAVideo) {
    Begin();
    using Press = void (GarageManager::*)();
    const std::pair<Press, int> buttons[] = {{&GarageManager::BuyCarWithRewarded3, 8},
                                             {&GarageManager::BuyCarWithRewarded4, 4},
                                             {&GarageManager::BuyCarWithRewarded5, 5},
                                             {&GarageManager::BuyCarWithRewarded6, 6},
                                             {&GarageManager::BuyCarWithRewarded7, 7}};
    for (const auto& [press, code] : buttons) {
        // Pressing a button only records which car the video is for. Counting waits for
        // AdFinished, which is not called here, so no counter key may appear.
        std::invoke(press, *garage);
        EXPECT_EQ(rewarder->option, code);
    }
    for (int car = 3; car <= 7; ++car)
        EXPECT_FALSE(PlayerPrefs::HasKey(keys::BuyTimesWatched(car))) << car;
}

TEST_F(GarageManagerTest, UnlockedWhileShownKeepsThePaintButtonHiddenUntilBrowsedBack) {
    Begin();
    // A step of two goes straight from car 1 to car 3, which is locked.
    garage->ChangeCar(2);  // car 3
    EXPECT_FALSE(garage->PaintCarButton->activeSelf());
    Reward(3);
    EXPECT_FALSE(LockShown(3));
    EXPECT_FALSE(garage->PaintCarButton->activeSelf());
    // The unlock does not refresh the paint button; ChangeCar does, so the test steps away and
    // back to see it.
    garage->ChangeCar(1);
    garage->ChangeCar(-1);
    EXPECT_TRUE(garage->PaintCarButton->activeSelf());
}

TEST_F(GarageManagerTest, UnlockAllOpensEveryCarAndKeepsTheCounters) {
    Begin();
    // One of the four videos car 6 needs, which leaves a counter of 1 for UnlockAllCars to keep.
    Reward(6);
    garage->UnlockAllCars();
    for (int car = 1; car <= kCars; ++car) {
        // Car 1 is included: unlocking everything writes its key, which a first start does not.
        EXPECT_EQ(PlayerPrefs::GetInt(keys::CarLock(car), 0), 1) << car;
        EXPECT_FALSE(LockShown(car)) << car;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(keys::AllCarsUnlocked, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::BuyTimesWatched(6), 0), 1);
}

TEST_F(GarageManagerTest, RewardsWithoutAGarageAreDropped) {
    Begin();
    GameObject::Destroy(&garage->gameObject());
    // The frame lets the destruction finish and the static instance clear. From here on the
    // fixture's garage pointer must not be used.
    engine.Frame();
    EXPECT_EQ(GarageManager::instance, nullptr);
    Reward(3);
    // The video is not kept for later: with no garage to take the reward, nothing is stored.
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::CarLock(3)));
}

}  // namespace
}  // namespace sky::testing
