// The engine sound's rule: on with the gameplay panel, pitch rising with speed, the high layer
// coming in with the load.
#include "platform/vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sky {

// Derives pitch and volume from the car's share of its top speed and a smoothed load from the gas,
// then spreads the volume over two looped layers. Update works these values out before it checks
// whether the sound plays, so pitch, volume and load stay current during silence. Awake supplies
// the vehicle if none is set; without one the engine idles. Each layer keeps its own voice id, 0
// when it has none, and StopVoice ends both.
const ClassInfo& EngineSound::StaticInfo() {
    static const ClassInfo info =
        Describe<EngineSound>("EngineSound")
            .Field("vehicle", &EngineSound::vehicle)
            .Field("gameplayPanel", &EngineSound::gameplayPanel)
            .Field("soundSwitch", &EngineSound::soundSwitch)
            .Field("clip", &EngineSound::clip)
            .Field("highClip", &EngineSound::highClip)
            .Field("highPitchRatio", &EngineSound::highPitchRatio)
            .Field("minPitch", &EngineSound::minPitch)
            .Field("maxPitch", &EngineSound::maxPitch)
            .Field("minVolume", &EngineSound::minVolume)
            .Field("maxVolume", &EngineSound::maxVolume)
            .Computed("playing", [](const EngineSound& s) { return s.playing(); })
            .Computed("pitch", [](const EngineSound& s) { return s.pitch(); })
            .Computed("load", [](const EngineSound& s) { return s.load(); });
    return info;
}

float EngineSound::PitchFor(float speedKmh, float maxSpeedKmh) const {
    // A top speed of 0 counts as standing still, which avoids the division. With the default
    // pitches, 100 of 200 km/h gives 0.8 + 1.4 * 0.5 = 1.5.
    const float share = maxSpeedKmh > 0 ? std::clamp(speedKmh / maxSpeedKmh, 0.0f, 1.0f) : 0.0f;
    return minPitch + (maxPitch - minPitch) * share;
}

EngineSound::Layers EngineSound::LayersFor(float load, float speedShare) {
    // The weights add up to 1, with load counting most. The mix is never below 0.15, so even at
    // idle the high layer has a gain of about 0.23 against 0.97 for the low one.
    const float mix = std::clamp(
        0.15f + 0.55f * std::clamp(load, 0.0f, 1.0f) + 0.3f * std::clamp(speedShare, 0.0f, 1.0f),
        0.0f, 1.0f);
    constexpr float kQuarterTurn = 1.5707963f;
    // The squares of the two gains add up to 1 at any mix, which is what keeps the power equal.
    return {std::cos(mix * kQuarterTurn), std::sin(mix * kQuarterTurn)};
}

void EngineSound::Awake() {
    for (GameObject* o = &gameObject(); o && !vehicle; o = o->parent())
        vehicle = o->GetComponent<VehicleController>();
}

void EngineSound::Update() {
    // Leaves out whether this component is enabled; playing() adds that test.
    playing_ = (!gameplayPanel || gameplayPanel->activeInHierarchy()) &&
               (!soundSwitch || soundSwitch->activeInHierarchy());
    const float speed = vehicle ? vehicle->speed() : 0;
    const float top = vehicle ? vehicle->maxSpeed : 0;
    pitch_ = PitchFor(speed, top);
    const float share = top > 0 ? std::clamp(speed / top, 0.0f, 1.0f) : 0.0f;
    volume_ = minVolume + (maxVolume - minVolume) * share;
    // The load eases after the pedal (at once when no time has passed, as in a single step).
    const float gas = vehicle && vehicle->inputs ? vehicle->inputs->gas() : 0.0f;
    const float dt = Time::deltaTime();
    // At 60 frames a second the load closes a tenth of the gap per frame, and the cap at 1
    // prevents overshoot on long frames.
    load_ = dt > 0 ? load_ + (gas - load_) * std::min(1.0f, dt * 6) : gas;

    if (!playing_) {
        StopVoice();
        return;
    }
    const Layers layers = LayersFor(load_, share);
    auto play = [&](VoiceId& voice, const std::string& name, float gain, float pitch) {
        VoiceParams params;
        params.volume = std::clamp(volume_ * gain, 0.0f, 1.0f);
        params.pitch = std::max(pitch, 0.0f);
        params.loop = true;
        AudioBackend& audio = Audio::backend();
        // Changes a running loop instead of restarting it, so the engine note has no breaks. A
        // layer with an empty clip name is not started, and a changed name waits until the voice
        // has ended.
        if (voice && audio.IsPlaying(voice))
            audio.Change(voice, params);
        else if (!name.empty())
            voice = audio.Start(name, params);
    };
    play(voice_, clip, layers.low, pitch_);
    // Both layers follow the same speed-driven pitch, so their ratio holds: a low layer at 1.5
    // puts the high one at 1.17 by default.
    play(highVoice_, highClip, layers.high, pitch_ * highPitchRatio);
}

void EngineSound::OnDisable() {
    StopVoice();
}

void EngineSound::OnDestroy() {
    StopVoice();
}

void EngineSound::StopVoice() {
    // Loops over pointers so that the reset to 0 reaches the members and not copies.
    for (VoiceId* v : {&voice_, &highVoice_}) {
        if (*v) Audio::backend().Stop(*v);
        *v = 0;
    }
}

}  // namespace sky
