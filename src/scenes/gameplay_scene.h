// The gameplay scene (build index 3): its set-up and the tuning values it gives its components.
#pragma once

namespace sky {

// Builds the scene: sixty level slots, seven cars, cameras, light, sound, the HUD and panels.
void BuildGameplayScene();

// The time limit of every timer-mode level, seconds: the reference driver needs at most 80.5 s
// (car 4, track 58; car 1 at most 76 s on track 55), intro included, so 95 leaves over 15 %.
inline constexpr float kTimerLevelSeconds = 95;

// The intro camera's flight and the countdown's step, seconds of game time.
inline constexpr float kIntroFlightSeconds = 1.5f;
inline constexpr float kCountdownStepSeconds = 0.8f;

}  // namespace sky
