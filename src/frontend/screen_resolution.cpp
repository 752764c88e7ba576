// The first-frame flag of the run.
#include "frontend/screen_resolution.h"

namespace sky {

// Keeps its object alive across scene loads and raises a static flag in Start, which no code here
// lowers again.
bool ScreenResolution::isDone = false;
ScreenResolution* ScreenResolution::instance = nullptr;

const ClassInfo& ScreenResolution::StaticInfo() {
    static const ClassInfo info = Describe<ScreenResolution>("ScreenResolution")
                                      .Static("isDone", &ScreenResolution::isDone)
                                      .Static("instance", &ScreenResolution::instance);
    return info;
}

void ScreenResolution::Awake() {
    instance = this;
    gameObject().DontDestroyOnLoad();
}

void ScreenResolution::Start() {
    if (!isDone) isDone = true;
}

void ScreenResolution::OnDestroy() {
    // Only the registered component clears the pointer, so destroying an older one leaves a newer
    // registration alone.
    if (instance == this) instance = nullptr;
}

}  // namespace sky
