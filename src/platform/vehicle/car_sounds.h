// The car's tyre and body sounds: a squeal while the tyres slide or brake hard, a thump when the
// car comes down from a jump, and a scrape while its body slides along the road or a wall.
#pragma once

#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/core/object.h"

namespace sky {

class VehicleController;

class CarSounds : public Component {
    SKY_COMPONENT(CarSounds)
  public:
    // The car they belong to; found among the parents when not set.
    VehicleController* vehicle = nullptr;
    // Heard only while this panel shows and this switch is on (none set: no such condition), as
    // for the engine.
    GameObject* gameplayPanel = nullptr;
    GameObject* soundSwitch = nullptr;
    std::string squealClip = "squeal";
    std::string landClip = "land";
    std::string scrapeClip = "scrape";
    float squealVolume = 0.45f;
    float landVolume = 0.75f;
    float scrapeVolume = 0.6f;
    // Shorter hops come down without a thump.
    float minAirSeconds = 0.35f;

    // How hard the tyres work, 0 (rolling) to 1 (full squeal): sideways slip over ground, or a
    // hard brake at speed.
    static float SquealFor(float speedKmh, float forwardKmh, float brake, bool grounded);
    // How loud the body scrapes, 0 to 1, sliding this fast (m/s) along what it touches.
    static float ScrapeFor(float slideSpeed);
    // The thump's volume after this long in the air: 0 below the threshold, louder with height.
    float LandingVolumeFor(float airSeconds) const;

    bool heard() const;
    VoiceId squealVoice() const { return squeal_; }
    float squealLevel() const { return level_; }
    VoiceId scrapeVoice() const { return scrape_; }
    float scrapeLevel() const { return scrapeLevel_; }
    int landings() const { return landings_; }

    // One frame of listening, this long after the last.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StopSqueal();
    void StopScrape();
    void Scrape(float dt, bool on);

    VoiceId squeal_ = 0;
    VoiceId scrape_ = 0;
    float scrapeLevel_ = 0;
    float level_ = 0;
    float air_ = 0;
    int landings_ = 0;
};

}  // namespace sky
