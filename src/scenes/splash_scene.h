// Scene 0, the splash: the run-long objects, the artwork that scales up, and the focus cover.
#pragma once

namespace sky {

// Seconds of the splash scale-up.
inline constexpr float kSplashLoadTime = 2.5f;

void BuildSplashScene();

}  // namespace sky
