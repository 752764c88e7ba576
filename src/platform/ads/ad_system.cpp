// The ad network ticked by the frame loop.
#include "platform/ads/ad_system.h"

#include "platform/ads/network.h"
#include "platform/core/main_thread.h"
#include "platform/core/time.h"

namespace sky::ads {

AdNetworkSystem::AdNetworkSystem() {
    // A new app starts with a fresh network: default fill and latency, nothing loaded.
    SimulatedNetwork::Get().Reset();
    SimulatedNetwork::Get().SetClock([] { return Time::realtimeSinceStartup(); });
}

AdNetworkSystem::~AdNetworkSystem() {
    SimulatedNetwork::Get().SetClock(nullptr);
}

void AdNetworkSystem::BeginFrame() {
    SimulatedNetwork::Get().Tick(Time::realtimeSinceStartup());
    // Loads that came due are delivered before this frame starts, not one frame later.
    MainThreadQueue::Drain();
}

}  // namespace sky::ads
