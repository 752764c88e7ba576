// The ad network's turn in the frame: completes due loads and hands their events over between
// frames, timed by the engine's real-time clock.
#pragma once

#include "platform/core/engine.h"

namespace sky::ads {

class AdNetworkSystem : public EngineSystem {
  public:
    // Resets the network for a new app and starts its load clock on the engine's real time;
    // the app adds the system to its engine.
    AdNetworkSystem();
    ~AdNetworkSystem() override;
    AdNetworkSystem(const AdNetworkSystem&) = delete;
    AdNetworkSystem& operator=(const AdNetworkSystem&) = delete;

    void BeginFrame() override;
};

}  // namespace sky::ads
