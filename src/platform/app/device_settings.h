// What the app knows about the device it runs on, as the headless backend pretends it.
#pragma once

#include <string>

namespace sky {

struct DeviceSettings {
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 160;
    int memoryMB = 4096;
    int internetReachability = 2;  // 0 none, 1 carrier data, 2 local area network
    std::string version = SKYWAY_VERSION;
    std::string packageId = SKYWAY_PACKAGE;
};

}  // namespace sky
