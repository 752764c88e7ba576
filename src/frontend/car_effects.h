// What the driven car stirs up, seen through the chase camera: tyre smoke while braking hard or
// sliding, a burst of dust and a short shake on a hard landing, sparks where the body scrapes,
// and a slightly wider view at high speed. Sits on the chase camera's object, after its
// ChaseCamera, and follows its target.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/core.h"
#include "platform/render/particle_effect.h"

namespace sky {

// One rear tyre: whether it touches, and how its contact point moves along the surface.
struct TyreFeel {
    bool grounded = false;
    float speed = 0;         // km/h
    float forwardSpeed = 0;  // km/h along the heading, signed
};
enum RearTyre { kRearLeft = 0, kRearRight = 1 };

// What one frame of the car's state calls for; kept apart so that it can be read alone.
struct CarFeel {
    float speed = 0;         // km/h over ground
    float forwardSpeed = 0;  // km/h along the heading, signed
    float brake = 0;         // 0..1
    int groundedWheels = 0;
    std::array<TyreFeel, 2> rear{};  // by RearTyre
    float scrapeSpeed = 0;  // m/s the body slides along what it touches; 0 when it touches nothing
};
struct CarFeelResult {
    std::array<bool, 2> smoke{};  // from each rear tyre, by RearTyre
    bool hardLanding = false;
    bool sparks = false;
    float fieldOfView = 0;
};

class CarEffects : public Component {
    SKY_COMPONENT(CarEffects)
  public:
    // Time in the air after which touching down counts as a hard landing.
    float hardLandingAir = 0.6f;
    float shakeSeconds = 0.35f;
    float shakeMetres = 0.25f;
    // The view widens by up to this many degrees between these speeds (km/h).
    float wideningDegrees = 8;
    float wideningFrom = 70, wideningTo = 160;
    // A body sliding faster than this (m/s) throws sparks.
    float sparkSpeed = 2.5f;
    // Smoke particles a second from each tyre that smokes.
    float smokeRatePerTyre = 30;

    // Advances the time in the air by dt and says what the frame shows.
    CarFeelResult Judge(const CarFeel& feel, float dt, float baseFov);

    void Awake() override;
    void LateUpdate() override;

    bool smoking() const { return smoke_ && smoke_->isPlaying(); }
    bool sparking() const { return wasSparking_; }
    float shakeLeft() const { return shake_; }

  private:
    ParticleEffect* smoke_ = nullptr;
    ParticleEffect* dust_ = nullptr;
    ParticleEffect* sparks_ = nullptr;
    float baseFov_ = -1;
    float air_ = 0;
    float shake_ = 0;
    bool wasSmoking_ = false;
    bool wasSparking_ = false;
    std::uint32_t seed_ = 0x2545f491u;
};

}  // namespace sky
