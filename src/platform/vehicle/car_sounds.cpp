// Tyre squeal from slip, the landing thump from the time spent in the air.
#include "platform/vehicle/car_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/body_scrape.h"
#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sky {

// Turns the car's motion into a one-shot landing thump and two looped voices, squeal and scrape.
// Update hands the frame time to Advance, which does nothing without a vehicle; it settles the
// landing first, then calls Scrape, then does the squeal, whose quiet case returns early. The
// squeal and scrape levels keep following the car while the sounds are not heard, and only the
// voices stop. A voice id of 0 means no voice, and the Stop methods restore it, so they can be
// called repeatedly.
const ClassInfo& CarSounds::StaticInfo() {
    static const ClassInfo info =
        Describe<CarSounds>("CarSounds")
            .Field("vehicle", &CarSounds::vehicle)
            .Field("gameplayPanel", &CarSounds::gameplayPanel)
            .Field("soundSwitch", &CarSounds::soundSwitch)
            .Field("squealClip", &CarSounds::squealClip)
            .Field("landClip", &CarSounds::landClip)
            .Field("scrapeClip", &CarSounds::scrapeClip)
            .Field("scrapeVolume", &CarSounds::scrapeVolume)
            .Field("squealVolume", &CarSounds::squealVolume)
            .Field("landVolume", &CarSounds::landVolume)
            .Field("minAirSeconds", &CarSounds::minAirSeconds)
            .Computed("squealLevel", [](const CarSounds& s) { return s.squealLevel(); })
            .Computed("landings", [](const CarSounds& s) { return s.landings(); })
            .Computed("scrapeLevel", [](const CarSounds& s) { return s.scrapeLevel(); });
    return info;
}

float CarSounds::SquealFor(float speedKmh, float forwardKmh, float brake, bool grounded) {
    if (!grounded) return 0;
    // Takes the sideways part of the speed by Pythagoras. The max keeps rounding from putting a
    // negative number under the root, which would give NaN. At 50 km/h with 48 forward the
    // sideways part is 14, so slide is (14 - 8) / 20 = 0.3.
    const float sideways = std::sqrt(std::max(0.0f, speedKmh * speedKmh - forwardKmh * forwardKmh));
    const float slide = std::clamp((sideways - 8.0f) / 20.0f, 0.0f, 1.0f);
    // Braking against forward motion; held brake while reversing is the reverse gear.
    const float braking = forwardKmh > 25 ? std::clamp(brake, 0.0f, 1.0f) *
                                                std::clamp((forwardKmh - 25) / 40, 0.0f, 1.0f)
                                          : 0.0f;
    // The stronger cause wins and the two are not added. Braking alone reaches at most 0.8, with
    // full brake from 65 km/h; at 45 km/h full brake gives 0.4.
    return std::max(slide, 0.8f * braking);
}

float CarSounds::ScrapeFor(float slideSpeed) {
    // A body at rest on something is silent; a fast slide is full scrape.
    return std::clamp((slideSpeed - 1.5f) / 10.0f, 0.0f, 1.0f);
}

float CarSounds::LandingVolumeFor(float airSeconds) const {
    if (airSeconds < minAirSeconds) return 0;
    // With the default fields, a hop of exactly 0.35 s gives 0.75 * 0.55, about 0.41, and the full
    // 0.75 is reached at 1.85 s in the air.
    return landVolume * std::clamp(0.55f + 0.3f * (airSeconds - minAirSeconds), 0.0f, 1.0f);
}

bool CarSounds::heard() const {
    return isActiveAndEnabled() && (!gameplayPanel || gameplayPanel->activeInHierarchy()) &&
           (!soundSwitch || soundSwitch->activeInHierarchy());
}

void CarSounds::Awake() {
    // The search starts at this object itself and stops at the nearest controller; a vehicle
    // already set is kept.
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
        // The air time is read before it is cleared below. On later grounded frames it is 0, which
        // is under the threshold, so each landing thumps once; this needs minAirSeconds to stay
        // above 0.
        const float thump = LandingVolumeFor(air_);
        if (thump > 0 && on) {
            VoiceParams params;
            params.volume = thump;
            params.oneShot = true;
            audio.Start(landClip, params);
            // Counts only thumps that were started, not short hops or landings while the sound is
            // off.
            ++landings_;
        }
        air_ = 0;
    }

    Scrape(dt, on);

    const float brake = vehicle->inputs ? vehicle->inputs->brake() : 0.0f;
    const float target = SquealFor(vehicle->speed(), vehicle->forwardSpeed(), brake, grounded);
    // Closes a share of the gap each frame, a sixth at 60 frames a second. The cap at 1 keeps a
    // frame longer than 0.1 s from overshooting the target.
    level_ += (target - level_) * std::min(1.0f, dt * 10);
    // The easing only creeps toward 0, so this cut-off is what ends the loop.
    if (!on || level_ < 0.02f) {
        StopSqueal();
        return;
    }
    VoiceParams params;
    params.volume = squealVolume * level_;
    params.pitch = 0.9f + 0.2f * level_;
    params.loop = true;
    // A running loop is adjusted in place, as starting it every frame would stack voices. A new
    // clip name therefore takes effect only at the next start.
    if (squeal_ && audio.IsPlaying(squeal_))
        audio.Change(squeal_, params);
    else
        squeal_ = audio.Start(squealClip, params);
}

void CarSounds::Scrape(float dt, bool on) {
    // Uses vehicle unchecked, so it may be called only after Advance has tested it.
    const auto* body = vehicle->gameObject().GetComponent<Rigidbody>();
    const float target = body ? ScrapeFor(ScrapeOf(*body).slideSpeed) : 0.0f;
    // Starts at once, dies away over a few frames so that a bouncing body does not stutter.
    const float rate = target > scrapeLevel_ ? 30.0f : 8.0f;
    // At 60 frames a second a rise covers half the gap per frame and a fall about 13 percent.
    scrapeLevel_ += (target - scrapeLevel_) * std::min(1.0f, dt * rate);
    if (!on || scrapeLevel_ < 0.02f) {
        StopScrape();
        return;
    }
    VoiceParams params;
    params.volume = scrapeVolume * scrapeLevel_;
    params.pitch = 0.85f + 0.3f * scrapeLevel_;
    params.loop = true;
    AudioBackend& audio = Audio::backend();
    if (scrape_ && audio.IsPlaying(scrape_))
        audio.Change(scrape_, params);
    else
        scrape_ = audio.Start(scrapeClip, params);
}

void CarSounds::OnDisable() {
    StopSqueal();
    StopScrape();
}

void CarSounds::OnDestroy() {
    StopSqueal();
    StopScrape();
}

void CarSounds::StopScrape() {
    // Clearing the id afterwards lets the next loud enough frame start a fresh voice.
    if (scrape_) Audio::backend().Stop(scrape_);
    scrape_ = 0;
}

void CarSounds::StopSqueal() {
    if (squeal_) Audio::backend().Stop(squeal_);
    squeal_ = 0;
}

}  // namespace sky
