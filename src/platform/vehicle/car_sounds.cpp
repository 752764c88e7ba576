// Tyre squeal from slip, the landing thump from the time spent in the air.
#include "platform/vehicle/car_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sky {

const ClassInfo& CarSounds::StaticInfo() {
    static const ClassInfo info =
        Describe<CarSounds>("CarSounds")
            .Field("vehicle", &CarSounds::vehicle)
            .Field("gameplayPanel", &CarSounds::gameplayPanel)
            .Field("soundSwitch", &CarSounds::soundSwitch)
            .Field("squealClip", &CarSounds::squealClip)
            .Field("landClip", &CarSounds::landClip)
            .Field("squealVolume", &CarSounds::squealVolume)
            .Field("landVolume", &CarSounds::landVolume)
            .Field("minAirSeconds", &CarSounds::minAirSeconds)
            .Computed("squealLevel", [](const CarSounds& s) { return s.squealLevel(); })
            .Computed("landings", [](const CarSounds& s) { return s.landings(); });
    return info;
}

float CarSounds::SquealFor(float speedKmh, float forwardKmh, float brake, bool grounded) {
    if (!grounded) return 0;
    const float sideways = std::sqrt(std::max(0.0f, speedKmh * speedKmh - forwardKmh * forwardKmh));
    const float slide = std::clamp((sideways - 8.0f) / 20.0f, 0.0f, 1.0f);
    // Braking against forward motion; held brake while reversing is the reverse gear.
    const float braking = forwardKmh > 25 ? std::clamp(brake, 0.0f, 1.0f) *
                                                std::clamp((forwardKmh - 25) / 40, 0.0f, 1.0f)
                                          : 0.0f;
    return std::max(slide, 0.8f * braking);
}

float CarSounds::LandingVolumeFor(float airSeconds) const {
    if (airSeconds < minAirSeconds) return 0;
    return landVolume * std::clamp(0.55f + 0.3f * (airSeconds - minAirSeconds), 0.0f, 1.0f);
}

bool CarSounds::heard() const {
    return isActiveAndEnabled() && (!gameplayPanel || gameplayPanel->activeInHierarchy()) &&
           (!soundSwitch || soundSwitch->activeInHierarchy());
}

void CarSounds::Awake() {
    for (GameObject* o = &gameObject(); o && !vehicle; o = o->parent())
        vehicle = o->GetComponent<VehicleController>();
}

void CarSounds::Update() {
    Advance(Time::deltaTime());
}

void CarSounds::Advance(float dt) {
    if (!vehicle) return;
    const bool grounded = vehicle->anyWheelGrounded();
    const bool on = heard();
    AudioBackend& audio = Audio::backend();
    if (!grounded) {
        air_ += dt;
    } else {
        const float thump = LandingVolumeFor(air_);
        if (thump > 0 && on) {
            VoiceParams params;
            params.volume = thump;
            params.oneShot = true;
            audio.Start(landClip, params);
            ++landings_;
        }
        air_ = 0;
    }

    const float brake = vehicle->inputs ? vehicle->inputs->brake() : 0.0f;
    const float target = SquealFor(vehicle->speed(), vehicle->forwardSpeed(), brake, grounded);
    level_ += (target - level_) * std::min(1.0f, dt * 10);
    if (!on || level_ < 0.02f) {
        StopSqueal();
        return;
    }
    VoiceParams params;
    params.volume = squealVolume * level_;
    params.pitch = 0.9f + 0.2f * level_;
    params.loop = true;
    if (squeal_ && audio.IsPlaying(squeal_))
        audio.Change(squeal_, params);
    else
        squeal_ = audio.Start(squealClip, params);
}

void CarSounds::OnDisable() {
    StopSqueal();
}

void CarSounds::OnDestroy() {
    StopSqueal();
}

void CarSounds::StopSqueal() {
    if (squeal_) Audio::backend().Stop(squeal_);
    squeal_ = 0;
}

}  // namespace sky
