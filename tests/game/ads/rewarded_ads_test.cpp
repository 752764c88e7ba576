// Rewarded videos: the load, show and reload cycle, the event log and the reward dispatch.
#include <atomic>
#include <map>

#include "ads/admob_rewarded_ads.h"
#include "ads/rewarder_ads.h"
#include "ads_fixture.h"
#include "platform/ui/graphic.h"

namespace sky::testing {
namespace {

using ads::AdKind;

// Registers a counter for each known reward code, so a test can see which action ran and how
// often. The network is stepped by hand: asking opens a video, and the test then decides whether
// it is rewarded, closed or failed.
class RewardedAdsTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        for (int code : kAllCodes) {
            RewarderAds::SetRewardAction(code, [this, code] { ++paid[code]; });
        }
    }
    void TearDown() override {
        // The actions outlive the fixture and capture it, so they are cleared before anything else
        // is taken down.
        for (int code : kAllCodes) RewarderAds::SetRewardAction(code, nullptr);
        AdsFixture::TearDown();
    }
    AdmobRewardedAds& videos() { return *AdmobRewardedAds::instance; }
    RewarderAds& dispatcher() { return *RewarderAds::instance; }
    // Asks for a video with a code and watches it to the end.
    void Watch(int code, double amount = 10) {
        // Set before asking, since the dispatcher picks the action by this code when the reward
        // arrives.
        dispatcher().option = code;
        dispatcher().ViewRewarded_Admob();
        engine->Frame();
        // A failed assertion here leaves Watch only; the calling test carries on.
        ASSERT_TRUE(net().Reward(amount));
        // The reward reaches the game when this frame runs.
        engine->Frame();
    }

    static constexpr int kAllCodes[] = {1, 2, 12, 13, 3, 4, 5, 6, 7, 8};
    std::map<int, int> paid;
};

TEST_F(RewardedAdsTest, LoadsAtStartAndLogsIt) {
    Boot();
    EXPECT_FALSE(videos().isRewardedLoaded);
    RunFor(0.6);
    EXPECT_TRUE(videos().isRewardedLoaded);
    EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
}

TEST_F(RewardedAdsTest, EachCodePaysItsOwnActionOnce) {
    BootAndLoad();
    for (int code : kAllCodes) {
        SCOPED_TRACE(code);
        RunFor(0.6);  // the reloaded video
        // Cleared for each code, so the comparison of the whole map also catches an action of
        // another code being run.
        paid.clear();
        Watch(code);
        EXPECT_EQ(paid, (std::map<int, int>{{code, 1}}));
        EXPECT_EQ(dispatcher().option, code) << "the code is kept after use";
    }
}

TEST_F(RewardedAdsTest, UnknownCodesPayNothing) {
    BootAndLoad();
    // These values lie in the gaps of kAllCodes and beyond its ends.
    for (int code : {0, 9, 11, -1}) {
        RunFor(0.6);
        Watch(code);
    }
    EXPECT_TRUE(paid.empty());
}

TEST_F(RewardedAdsTest, AnAbsentOwnerDropsTheReward) {
    // Replaces the counter the fixture registered, leaving code 3 without an action.
    RewarderAds::SetRewardAction(3, nullptr);
    BootAndLoad();
    Watch(3);
    EXPECT_TRUE(paid.empty());
    // The line proves the reward did arrive, so the empty map means it was dropped and not lost on
    // the way.
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 10 coins"));
}

TEST_F(RewardedAdsTest, ACompletedViewMakesTwoLoadRequestsTheSecondReplacingTheFirst) {
    BootAndLoad();
    ASSERT_EQ(net().LoadsRequested(AdKind::Rewarded), 1);
    Watch(1, 2.5);
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 2.5 coins"));
    EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
    // One load at the start plus two for the completed view. An early close adds just one, so the
    // other comes with the reward.
    EXPECT_EQ(net().LoadsRequested(AdKind::Rewarded), 3);
    EXPECT_EQ(net().RewardedShown(), 1);
    RunFor(0.6);
    EXPECT_TRUE(videos().CurrentLoaded());
    // The second request replaced the first, and the video it brought must be watchable like the
    // first one.
    Watch(1);
    EXPECT_EQ(paid[1], 2);
}

TEST_F(RewardedAdsTest, ClosingEarlyPaysNothingAndReloads) {
    BootAndLoad();
    dispatcher().option = 1;
    dispatcher().ViewRewarded_Admob();
    engine->Frame();
    EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
    ASSERT_TRUE(net().Close());
    engine->Frame();
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(net().LoadsRequested(AdKind::Rewarded), 2);
}

TEST_F(RewardedAdsTest, AFailedShowOnlyLogs) {
    BootAndLoad();
    dispatcher().option = 13;
    dispatcher().ViewRewarded_Admob();
    engine->Frame();
    // The show fails after the ask, so the test covers the path on which neither a reward nor a
    // close follows.
    ASSERT_TRUE(net().FailShow("no decoder"));
    engine->Frame();
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToShow event received with message: no decoder"));
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(dispatcher().option, 13);
}

TEST_F(RewardedAdsTest, AFailedLoadIsNotRetriedAndAsksShowNothing) {
    // Set before booting, because the first load starts with the first frames.
    net().SetFill(AdKind::Rewarded, false);
    BootAndLoad();
    EXPECT_FALSE(videos().isRewardedLoaded);
    dispatcher().ViewRewarded_Admob();
    engine->Frame();
    EXPECT_EQ(net().RewardedShown(), 0);
    // Five more seconds leave room for a delayed retry, and the count must still be the single
    // first request.
    RunFor(5);
    EXPECT_EQ(net().LoadsRequested(AdKind::Rewarded), 1);
}

TEST_F(RewardedAdsTest, TheDebugLabelCollectsProgress) {
    engine->Build([] {
        GameObject& label = GameObject::Create("DebugLog");
        label.AddComponent<Text>();
        ads::CreatePersistentAdObjects();
        // Not awake yet: reached through its object, as scene set-up does.
        auto* manager = GameObject::Find("TarnwickAd")->GetComponent<TarnwickAd>();
        // Switched on before the first frame, or the message of the initial load would be missing
        // from the label.
        manager->isDebugLog = true;
        manager->debugLogText = label.GetComponent<Text>();
    });
    engine->Frame();
    RunFor(0.6);
    videos().ShowAdmobRewarded();
    // Three messages joined without separators: the load call, the loaded event and the show
    // check. The spaces belong to the last message.
    EXPECT_EQ(manager().debugLogText->text,
              "CreateAndLoadRewardedAd()HandleRewardedAdLoaded event received WAS  LOADED ");
}

TEST(RewardAmountFormat, PrintsTheShortestForm) {
    // The value 0.1 has no exact binary form, so it shows that the shortest text is printed and
    // not the full digits.
    const std::vector<std::pair<double, std::string>> cases{
        {10, "10"}, {2.5, "2.5"}, {0, "0"}, {0.1, "0.1"}, {-3, "-3"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(FormatRewardAmount(amount), text);
}

TEST_F(RewardedAdsTest, ThreadedEventsPayEachWatchedVideoExactlyOnce) {
    net().SetThreadedEvents(true);
    BootAndLoad();
    // Frames run far faster than the worker here; let it catch up before each ask.
    auto settle = [&] {
        // Flushing waits for the network's thread to hand its events over; the frame then runs
        // them on the main thread. Without both, a round could ask before its video has loaded.
        net().Flush();
        engine->Frame();
    };
    settle();
    int watched = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        dispatcher().option = 1;
        dispatcher().ViewRewarded_Admob();
        engine->Frame();
        // Counted, not asserted, so a round without a video shows up in the total below.
        if (net().Reward(1)) ++watched;
        settle();
        // A second tap on the same video never pays twice.
        net().Reward(1);
        // Gives the reload 33 frames before the next round asks.
        RunFor(0.55);
        settle();
    }
    settle();
    // Checked as well as the payments, because equal counts alone would also hold if few videos
    // had been shown.
    EXPECT_EQ(watched, kRounds) << "every round's video loaded, showed and paid";
    EXPECT_EQ(paid[1], watched);
}

}  // namespace
}  // namespace sky::testing
