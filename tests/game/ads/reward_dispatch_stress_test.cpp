// Ten thousand rewarded-video events from two threads through the dispatcher, across a scene
// change: every reward that reaches the game pays exactly once, and none pays twice.
#include <algorithm>
#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "ads/admob_rewarded_ads.h"
#include "ads/rewarder_ads.h"
#include "ads_fixture.h"

namespace sky::testing {
namespace {

// Two worker threads raise random ad events while the main thread runs frames, taps through videos
// and replaces the rewarded objects half-way. Rewards are counted in two independent ways: by the
// log line written on delivery and by the action that pays. The log lines carry distinct amounts,
// so a repeated delivery shows up as a repeated amount. Once both workers are joined and the queue
// is emptied, the two counts must agree.
constexpr int kEventsPerThread = 5000;
const std::string kRewardLine = "HandleRewardedAdRewarded event received for ";

class RewardDispatchStress : public AdsFixture {
  protected:
    void TearDown() override {
        // The action holds a reference to a local of the finished test, so it is removed before
        // the base tear-down drains the queue.
        RewarderAds::SetRewardAction(reward_code::FreeCoins, nullptr);
        AdsFixture::TearDown();
    }
    // The rewarded pair as scene set-up makes it, in a scene of its own.
    void MakeRewardedPair() {
        engine->Build([] {
            GameObject& o = GameObject::Create("RewardedAds");
            auto& videos = o.AddComponent<AdmobRewardedAds>();
            auto& dispatcher = o.AddComponent<RewarderAds>();
            videos.tarnwickAd = TarnwickAd::Instance;
            videos.rewarderAds = &dispatcher;
            dispatcher.admobRewardedAds = &videos;
            dispatcher.option = reward_code::FreeCoins;
        });
    }
};

TEST_F(RewardDispatchStress, EachDeliveredRewardPaysOnceAcrossThreadsAndASceneChange) {
    net().SetThreadedEvents(true);
    net().SetLatency(0.02);
    // The manager and its canvases are made by hand, without the usual persistent set, so that the
    // rewarded pair sits on an object of its own that can be destroyed alone.
    engine->Build([] {
        auto& manager = GameObject::Create("TarnwickAd").AddComponent<TarnwickAd>();
        manager.smallBannerCanvas =
            &GameObject::Create("SmallBannerCanvas").AddComponent<SmallBannerCanvas>();
        manager.largeBannerCanvas =
            &GameObject::Create("LargeBannerCanvas").AddComponent<LargeBannerCanvas>();
    });
    MakeRewardedPair();
    engine->Frame();
    int paid = 0;
    RewarderAds::SetRewardAction(reward_code::FreeCoins, [&] { ++paid; });

    // Written by the main thread as videos are replaced and read by both workers, hence atomic.
    std::atomic<int> target{AdmobRewardedAds::instance->rewardedAd->id()};
    std::atomic<int> progress{0};
    std::atomic<int> running{2};
    auto worker = [&](int index) {
        // Fixed seeds, 7 and 8, repeat each worker's sequence from run to run, though the
        // interleaving still varies.
        std::mt19937 rng(7 + index);
        for (int i = 0; i < kEventsPerThread; ++i) {
            ads::AdEvent event;
            event.type = static_cast<ads::AdEventType>(rng() % 6);
            if (event.type == ads::AdEventType::EarnedReward) {
                // Worker 0 uses amounts 1 to 5000 and worker 1 uses 5001 to 10000, so no two
                // raised rewards share one.
                event.reward = {"coins", static_cast<double>(1 + index * kEventsPerThread + i)};
            }
            // Sometimes an older video: events for replaced or destroyed ads.
            net().Raise(target - static_cast<int>(rng() % 3), event);
            ++progress;
            if (rng() % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        --running;
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);

    // The log keeps only its recent lines: reward lines are gathered as they come, by count.
    std::set<std::string> amounts;
    int delivered = 0;
    // Counts lines since the log began, dropped ones included, so the position stays valid when
    // old lines fall out.
    std::size_t read = DevLog::Dropped() + DevLog::Lines().size();
    auto gather = [&] {
        const auto& lines = DevLog::Lines();
        // With read at 120 and 100 lines dropped, reading resumes at index 20. If 130 were
        // dropped, the subtraction would go below zero, so min makes it start at the first kept
        // line.
        for (std::size_t i = read - std::min(read, DevLog::Dropped()); i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.rfind(kRewardLine, 0) != 0) continue;
            ++delivered;
            EXPECT_TRUE(amounts.insert(line.substr(kRewardLine.size())).second)
                << "delivered twice: " << line;
        }
        read = DevLog::Dropped() + lines.size();
    };

    std::mt19937 rng(3);
    bool sceneChanged = false;
    // Taps count up from a million, clear of the workers' amounts.
    double tap = 1'000'000;
    int frame = 0;
    // Runs at least 300 frames, then on until both workers have finished and no callback waits.
    while (frame < 300 || running > 0 || !MainThreadQueue::Empty()) {
        if (!sceneChanged && progress >= kEventsPerThread) {
            // Events still in flight for the old pair must find nobody.
            GameObject::Destroy(GameObject::Find("RewardedAds"));
            // This frame runs with no rewarded pair, and its log is read before a new pair is
            // made.
            engine->Frame();
            gather();
            MakeRewardedPair();
            sceneChanged = true;
        }
        switch (rng() % 3) {
            case 0:
                RewarderAds::instance->ViewRewarded_Admob();
                break;
            case 1:
                net().Reward(tap++);
                break;
            default:
                net().Close();
                break;
        }
        engine->Frame();
        gather();
        // Follows the current video, so that the workers keep hitting live ads as well as replaced
        // ones.
        if (AdmobRewardedAds::instance && AdmobRewardedAds::instance->rewardedAd) {
            target = AdmobRewardedAds::instance->rewardedAd->id();
        }
        ++frame;
    }
    // The order matters: joining ends new events, flushing lets the network hand over the rest,
    // and the last frame runs them before the final count.
    first.join();
    second.join();
    net().Flush();
    engine->Frame();
    gather();

    EXPECT_TRUE(sceneChanged);
    // Guards against an empty pass, since 0 paid would equal 0 delivered.
    EXPECT_GT(delivered, 0);
    EXPECT_EQ(paid, delivered);
}

}  // namespace
}  // namespace sky::testing
