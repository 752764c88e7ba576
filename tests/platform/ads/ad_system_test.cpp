// The ad network in the frame loop: loads time out on the engine's real-time clock.
#include "platform/ads/ad_system.h"

#include <gtest/gtest.h>

#include "platform/ads/network.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/core/core.h"

namespace sky::ads {
namespace {

TEST(AdNetworkSystem, DeliversALoadAtTheFirstFrameAfterItsLatency) {
    SimulatedNetwork::Get().Reset();
    MainThreadQueue::Drain();
    Engine engine;
    AdNetworkSystem system;
    engine.AddSystem(&system);
    SimulatedNetwork::Get().SetLatency(0.5);

    engine.RunFrames(10);  // the video is asked for well after start
    RewardedAd video("video");
    std::uint64_t loadedAt = 0;
    video.OnLoaded = [&] { loadedAt = Time::frameCount(); };
    video.Load({});
    const std::uint64_t askedAt = Time::frameCount();
    engine.RunFrames(40);
    // 30 frames of 1/60 s later, delivered before that frame's hooks.
    EXPECT_EQ(loadedAt, askedAt + 30);
    engine.RemoveSystem(&system);
    SimulatedNetwork::Get().Reset();
}

}  // namespace
}  // namespace sky::ads
