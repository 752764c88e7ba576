// The desktop services with the launcher's device settings: memory and internet reachability.
#pragma once

#include "platform/app/desktop_services.h"

namespace sky {

class LauncherServices : public DesktopServices {
  public:
    // memoryMB 0 keeps this machine's memory.
    LauncherServices(int memoryMB, int internetReachability)
        : memoryMB_(memoryMB), internet_(internetReachability) {}

    int systemMemorySize() const override {
        return memoryMB_ > 0 ? memoryMB_ : DesktopServices::systemMemorySize();
    }
    int internetReachability() const override { return internet_; }

  private:
    int memoryMB_;
    int internet_;
};

}  // namespace sky
