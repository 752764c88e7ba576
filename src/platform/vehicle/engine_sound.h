// The engine sound: a looping voice that plays while the gameplay panel shows, its pitch and
// volume following the car's speed.
#pragma once

#include <string>

#include "platform/audio/audio_backend.h"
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
    // Also silent while this object is off (the sound setting and the pause switch it); none: no
    // such condition.
    GameObject* soundSwitch = nullptr;
    // The looped clip: content/sounds/NAME.wav.
    std::string clip = "engine";
    float minPitch = 0.8f;  // standing still
    float maxPitch = 2.2f;  // at the car's top speed
    float minVolume = 0.5f;
    float maxVolume = 1.0f;

    // Whether the engine is heard now. Switching this object off silences it.
    bool playing() const { return playing_ && isActiveAndEnabled(); }
    float pitch() const { return pitch_; }
    float volume() const { return volume_; }

    // Pitch for a speed as a share of the top speed.
    float PitchFor(float speedKmh, float maxSpeedKmh) const;

    // The backend's voice while the sound plays, else 0.
    VoiceId voice() const { return voice_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StopVoice();

    VoiceId voice_ = 0;
    bool playing_ = false;
    float pitch_ = 0.8f;
    float volume_ = 0.5f;
};

}  // namespace sky
