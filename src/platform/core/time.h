// Game time as components read it: frame times, the time scale and the physics step.
#pragma once

#include <cstdint>

namespace sky {

class Time {
  public:
    static constexpr float kFixedStep = 0.02f;

    // Inside the physics phase these read the physics step length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedStep; }
    // Real seconds that one physics step stands for at the current time scale.
    static float fixedUnscaledDeltaTime();
    // Scaled seconds since start, and real seconds since start.
    static double time();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
    static bool inFixedStep();

    // -1 means the backend's own pace (60 frames a second headless).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace sky
