// The engine sound as values for the audio backend: plays while the gameplay panel shows, pitch by
// speed.
#pragma once

#include "platform/core/object.h"

namespace sky {

class VehicleController;

class EngineSound : public Component {
    SKY_COMPONENT(EngineSound)
  public:
    // The car whose speed sets the pitch; found among the parents when not set.
    VehicleController* vehicle = nullptr;
    // The low engine sound plays while this panel is shown (always, when none is set).
    GameObject* gameplayPanel = nullptr;
    float minPitch = 0.8f;  // standing still
    float maxPitch = 2.2f;  // at the car's top speed
    float minVolume = 0.5f;
    float maxVolume = 1.0f;

    // What the audio backend reads each frame. Switching this object off silences it.
    bool playing() const { return playing_ && isActiveAndEnabled(); }
    float pitch() const { return pitch_; }
    float volume() const { return volume_; }

    // Pitch for a speed as a share of the top speed.
    float PitchFor(float speedKmh, float maxSpeedKmh) const;

    void Awake() override;
    void Update() override;

  private:
    bool playing_ = false;
    float pitch_ = 0.8f;
    float volume_ = 0.5f;
};

}  // namespace sky
