// The engine sound's rule: on with the gameplay panel, pitch rising with speed.
#include "platform/vehicle/engine_sound.h"

#include <algorithm>

#include "platform/vehicle/vehicle_controller.h"

namespace sky {

const ClassInfo& EngineSound::StaticInfo() {
    static const ClassInfo info =
        Describe<EngineSound>("EngineSound")
            .Field("vehicle", &EngineSound::vehicle)
            .Field("gameplayPanel", &EngineSound::gameplayPanel)
            .Field("soundSwitch", &EngineSound::soundSwitch)
            .Field("clip", &EngineSound::clip)
            .Field("minPitch", &EngineSound::minPitch)
            .Field("maxPitch", &EngineSound::maxPitch)
            .Field("minVolume", &EngineSound::minVolume)
            .Field("maxVolume", &EngineSound::maxVolume)
            .Computed("playing", [](const EngineSound& s) { return s.playing(); })
            .Computed("pitch", [](const EngineSound& s) { return s.pitch(); });
    return info;
}

float EngineSound::PitchFor(float speedKmh, float maxSpeedKmh) const {
    const float share = maxSpeedKmh > 0 ? std::clamp(speedKmh / maxSpeedKmh, 0.0f, 1.0f) : 0.0f;
    return minPitch + (maxPitch - minPitch) * share;
}

void EngineSound::Awake() {
    for (GameObject* o = &gameObject(); o && !vehicle; o = o->parent())
        vehicle = o->GetComponent<VehicleController>();
}

void EngineSound::Update() {
    playing_ = (!gameplayPanel || gameplayPanel->activeInHierarchy()) &&
               (!soundSwitch || soundSwitch->activeInHierarchy());
    const float speed = vehicle ? vehicle->speed() : 0;
    const float top = vehicle ? vehicle->maxSpeed : 0;
    pitch_ = PitchFor(speed, top);
    const float share = top > 0 ? std::clamp(speed / top, 0.0f, 1.0f) : 0.0f;
    volume_ = minVolume + (maxVolume - minVolume) * share;

    if (!playing_) {
        StopVoice();
        return;
    }
    VoiceParams params;
    params.volume = std::clamp(volume_, 0.0f, 1.0f);
    params.pitch = std::max(pitch_, 0.0f);
    params.loop = true;
    AudioBackend& audio = Audio::backend();
    if (voice_ && audio.IsPlaying(voice_)) {
        audio.Change(voice_, params);
    } else if (!clip.empty()) {
        voice_ = audio.Start(clip, params);
    }
}

void EngineSound::OnDisable() {
    StopVoice();
}

void EngineSound::OnDestroy() {
    StopVoice();
}

void EngineSound::StopVoice() {
    if (voice_) Audio::backend().Stop(voice_);
    voice_ = 0;
}

}  // namespace sky
