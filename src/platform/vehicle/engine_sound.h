// The engine sound: two looping layers that play while the gameplay panel shows, their pitch and
// volume following the car's speed, the mix between them following the load (the gas held).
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
    // The looped clips, content/sounds/NAME.wav: the low layer (idle, coasting) and the rough
    // high layer that takes over under load and at speed.
    std::string clip = "engine_low";
    std::string highClip = "engine_high";
    // The high layer plays this much lower than the low one, as its note is an octave up.
    float highPitchRatio = 0.78f;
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
    // The low and high layers' gains for a load (0..1) and a share of the top speed: an
    // equal-power crossfade, so the engine's loudness holds while its tone changes.
    struct Layers {
        float low, high;
    };
    static Layers LayersFor(float load, float speedShare);
    float load() const { return load_; }

    // The backend's voices while the sound plays, else 0.
    VoiceId voice() const { return voice_; }
    VoiceId highVoice() const { return highVoice_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StopVoice();

    VoiceId voice_ = 0;
    VoiceId highVoice_ = 0;
    float load_ = 0;
    bool playing_ = false;
    float pitch_ = 0.8f;
    float volume_ = 0.5f;
};

}  // namespace sky
