// The ad network's turn in the frame: completes due loads and hands their events over between
// frames, timed by the engine's real-time clock.
#pragma once

#include "platform/core/engine.h"

namespace sky::ads {

class AdNetworkSystem : public EngineSystem {
  public:
    // Starts the network's load clock on the engine's real time; the engine adds the system.
    AdNetworkSystem();
    ~AdNetworkSystem() override;
    AdNetworkSystem(const AdNetworkSystem&) = delete;
    AdNetworkSystem& operator=(const AdNetworkSystem&) = delete;

    void BeginFrame() override;
};

}  // namespace sky::ads
