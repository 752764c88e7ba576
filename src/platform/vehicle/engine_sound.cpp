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
    playing_ = !gameplayPanel || gameplayPanel->activeInHierarchy();
    const float speed = vehicle ? vehicle->speed() : 0;
    const float top = vehicle ? vehicle->maxSpeed : 0;
    pitch_ = PitchFor(speed, top);
    const float share = top > 0 ? std::clamp(speed / top, 0.0f, 1.0f) : 0.0f;
    volume_ = minVolume + (maxVolume - minVolume) * share;
}

}  // namespace sky
