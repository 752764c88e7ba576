// Cost of ad network events from raise to delivery on the main thread.
#include <benchmark/benchmark.h>

#include "platform/ads/ads.h"
#include "platform/core/main_thread.h"

namespace {

// A batch of events raised on one video, then drained as the frame loop would.
void BM_AdEventsRaiseToDelivery(benchmark::State& state) {
    auto& net = sky::ads::SimulatedNetwork::Get();
    net.Reset();
    sky::ads::RewardedAd video("bench");
    std::int64_t paid = 0;
    video.OnRewardEarned = [&](const sky::ads::Reward&) { ++paid; };
    const int batch = static_cast<int>(state.range(0));
    const sky::ads::AdEvent event{sky::ads::AdEventType::EarnedReward, {}, {"coins", 1}};
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) net.Raise(video.id(), event);
        sky::MainThreadQueue::Drain();
    }
    state.SetItemsProcessed(paid);
    net.Reset();
}

// One whole rewarded round: load, tick, show, reward and close, with the events raised on the
// caller's thread or on the network's worker.
void BM_RewardedRound(benchmark::State& state) {
    auto& net = sky::ads::SimulatedNetwork::Get();
    net.Reset();
    net.SetLatency(0);
    net.SetThreadedEvents(state.range(0) != 0);
    sky::ads::RewardedAd video("bench");
    std::int64_t paid = 0;
    video.OnRewardEarned = [&](const sky::ads::Reward&) { ++paid; };
    double now = 0;
    for (auto _ : state) {
        video.Load({});
        net.Tick(now += 1.0 / 60);
        net.Flush();
        sky::MainThreadQueue::Drain();
        video.Show();
        net.Reward(1);
        net.Flush();
        sky::MainThreadQueue::Drain();
    }
    state.SetItemsProcessed(paid);
    net.Reset();
}

}  // namespace

BENCHMARK(BM_AdEventsRaiseToDelivery)->Arg(1)->Arg(100);
BENCHMARK(BM_RewardedRound)->Arg(0)->Arg(1);
