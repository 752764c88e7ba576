// Time reads the live engine's clock.
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace sky {
namespace {

// The engine is looked up on each call rather than kept, so the values always come from the
// current one.
Engine::Clock& C() {
    return Engine::Get().clock();
}

}  // namespace

float Time::deltaTime() {
    return C().inFixedStep ? kFixedStep : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().inFixedStep ? fixedUnscaledDeltaTime() : C().unscaledDeltaTime;
}
float Time::fixedUnscaledDeltaTime() {
    // At scale 0.5 a step of 0.02 covers 0.04 real seconds, at scale 2 only 0.01. A stopped clock
    // has no such ratio, so the plain step is returned instead of dividing by zero.
    const float scale = C().timeScale;
    return scale > 0 ? kFixedStep / scale : kFixedStep;
}
double Time::time() {
    return C().time;
}
double Time::realtimeSinceStartup() {
    return C().realtime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so time can stop but not run backwards.
    C().timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedStep() {
    return C().inFixedStep;
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}
int Time::vSyncCount() {
    return C().vSyncCount;
}
void Time::SetVSyncCount(int count) {
    C().vSyncCount = count;
}

}  // namespace sky
