// Ten thousand ad events in random order from two threads: no race, each reward paid once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/core/main_thread.h"

namespace sky::ads {
namespace {

constexpr int kEventsPerThread = 5000;

struct Raised {
    int adId;
    int rewardId;
};

TEST(AdEventStress, EachEarnedRewardIsPaidExactlyOnce) {
    auto& net = SimulatedNetwork::Get();
    net.Reset();
    MainThreadQueue::Drain();
    net.SetThreadedEvents(true);
    net.SetLatency(0.01);

    // Two videos live throughout; the third goes with a scene change half-way.
    std::vector<std::unique_ptr<RewardedAd>> videos;
    std::map<int, int> paid;  // reward id -> times paid; main thread only
    for (int i = 0; i < 3; ++i) {
        auto video = std::make_unique<RewardedAd>("video");
        video->OnRewardEarned = [&paid](const Reward& r) { ++paid[static_cast<int>(r.amount)]; };
        video->OnClosed = [] {};
        video->OnShowFailed = [](const std::string&) {};
        video->Load({});
        videos.push_back(std::move(video));
    }
    const std::vector<int> ids{videos[0]->id(), videos[1]->id(), videos[2]->id(), 1 << 30};
    const int sceneAd = ids[2];

    std::atomic<int> running{2};
    std::atomic<int> progress{0};
    std::vector<std::vector<Raised>> raised(2);
    auto worker = [&](int index) {
        std::mt19937 rng(1234 + index);
        for (int i = 0; i < kEventsPerThread; ++i) {
            const int adId = ids[rng() % ids.size()];
            AdEvent event;
            event.type = static_cast<AdEventType>(rng() % 6);
            int rewardId = 0;
            if (event.type == AdEventType::EarnedReward) {
                rewardId = 1 + index * kEventsPerThread + i;
                event.reward = {"coins", static_cast<double>(rewardId)};
            } else if (event.type == AdEventType::FailedToShow) {
                event.message = "busy";
            }
            net.Raise(adId, event);
            if (rewardId != 0) raised[index].push_back({adId, rewardId});
            ++progress;
            // Spread the events over many frames of the main thread.
            if (rng() % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        --running;
    };
    std::thread first(worker, 0);
    std::thread second(worker, 1);

    // The main thread plays frames meanwhile: ticks, shows and the player's taps.
    std::mt19937 rng(99);
    std::vector<int> tapped;  // reward ids the player earned through the network
    int nextTap = 1'000'000;
    double now = 0;
    int frame = 0;
    while (frame < 300 || running > 0 || !MainThreadQueue::Empty()) {
        net.Tick(now += 1.0 / 60);
        if (videos[2] && progress >= kEventsPerThread) videos[2].reset();
        RewardedAd& video = *videos[rng() % 2];
        switch (rng() % 4) {
            case 0:
                video.Show();
                break;  // loaded or not
            case 1:
                if (net.Reward(nextTap)) tapped.push_back(nextTap);
                ++nextTap;
                break;
            case 2:
                net.Close();
                break;
            default:
                video.Load({});
                break;
        }
        MainThreadQueue::Drain();
        ++frame;
    }
    first.join();
    second.join();
    net.Flush();
    MainThreadQueue::Drain();

    for (const auto& list : raised) {
        for (const auto& r : list) {
            const int times = paid.count(r.rewardId) ? paid[r.rewardId] : 0;
            if (r.adId == sceneAd) {
                EXPECT_LE(times, 1) << "reward " << r.rewardId;
            } else if (r.adId == ids[3]) {
                EXPECT_EQ(times, 0) << "reward " << r.rewardId << " for an unknown ad";
            } else {
                EXPECT_EQ(times, 1) << "reward " << r.rewardId;
            }
        }
    }
    for (int id : tapped) EXPECT_EQ(paid[id], 1) << "player reward " << id;
    // The run must have paid through both paths for the checks above to mean anything.
    EXPECT_FALSE(tapped.empty());
    EXPECT_GT(paid.size(), tapped.size());
    net.Reset();
    MainThreadQueue::Drain();
}

}  // namespace
}  // namespace sky::ads
