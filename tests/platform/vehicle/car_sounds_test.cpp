// Tyre squeal from slip and hard braking; the landing thump after a jump, only when heard.
#include "platform/audio/audio.h"
#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

// Checks when a car squeals, thumps and scrapes, and how loudly, using a silent backend that
// records the clips played. The level formulas are tested directly with plain numbers. The other
// tests run a whole car: each physics step is followed by a call to Advance, which lets the sounds
// react to the state that step produced. A voice of 0 means that the sound is not playing.
class CarSoundsTest : public VehicleFixture {
  protected:
    CarSoundsTest() { Audio::SetBackend(&audio); }
    // Runs before the audio member is destroyed, so Audio does not keep a pointer to a backend
    // that is gone.
    ~CarSoundsTest() override { Audio::SetBackend(nullptr); }

    // Counts since the start of the test, so a test with several rounds has to compare against an
    // earlier count.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& p : audio.played()) n += p.clip == clip ? 1 : 0;
        return n;
    }

    SilentAudio audio;
};

TEST_F(CarSoundsTest, SquealsWhenSlidingOrBrakingHardOnTheGround) {
    struct Case {
        const char* what;
        float speed, forward, brake;
        bool grounded;
        float squeal;
    };
    // Sideways speed is what total and forward speed leave over: 50 and 20 give about 45.8, a full
    // squeal, while 40 and 39.5 give about 6.3, which stays silent.
    const Case cases[] = {
        {"rolling straight", 80, 80, 0, true, 0},
        {"sliding sideways", 50, 20, 0, true, 1},
        {"a slight drift", 40, 39.5f, 0, true, 0},
        {"hard brake at speed", 80, 80, 1, true, 0.8f},
        {"brake at a crawl", 20, 20, 1, true, 0},
        {"reversing on the brake", 30, -30, 1, true, 0},
        {"sliding in the air", 50, 20, 1, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CarSounds::SquealFor(c.speed, c.forward, c.brake, c.grounded), c.squeal, 1e-4f)
            << c.what;
}

TEST_F(CarSoundsTest, TheThumpGrowsWithTheTimeInTheAir) {
    GameObject& o = GameObject::Create("Sounds");
    auto& sounds = o.AddComponent<CarSounds>();
    EXPECT_EQ(sounds.LandingVolumeFor(0), 0);
    EXPECT_EQ(sounds.LandingVolumeFor(sounds.minAirSeconds - 0.01f), 0);
    // The limit itself already counts as a jump; 0.01 seconds less is silent.
    const float short_ = sounds.LandingVolumeFor(sounds.minAirSeconds);
    const float long_ = sounds.LandingVolumeFor(sounds.minAirSeconds + 1);
    EXPECT_GT(short_, 0);
    EXPECT_GT(long_, short_);
    // Even a minute in the air may not exceed the set volume.
    EXPECT_LE(sounds.LandingVolumeFor(60), sounds.landVolume);
}

TEST_F(CarSoundsTest, ADroppedCarThumpsOnceWhenHeard) {
    for (const bool heard : {true, false}) {
        GameObject& effects = GameObject::Create("SoundEffects");
        // An inactive switch object stands for sound effects turned off.
        effects.SetActive(heard);
        // Each floor is 20 wide, so at 0 and 30 they do not overlap and the second car lands on
        // its own.
        const float x = heard ? 0.0f : 30.0f;
        Ground({x, -0.5f, 0}, {20, 1, 20});
        VehicleController& car = Car(1, {x, 4, 0});
        auto* sounds = car.gameObject().child(6)->GetComponent<CarSounds>();
        ASSERT_NE(sounds, nullptr);
        EXPECT_EQ(sounds->vehicle, &car);
        sounds->soundSwitch = &effects;
        const int before = Played("land");
        for (int i = 0; i < 200; ++i) {
            Steps(1);
            sounds->Advance(Time::kFixedStep);
        }
        EXPECT_TRUE(car.anyWheelGrounded());
        // With effects off the landing is not counted either, so the counter follows thumps played
        // and not touchdowns.
        EXPECT_EQ(sounds->landings(), heard ? 1 : 0) << "heard " << heard;
        EXPECT_EQ(Played("land") - before, heard ? 1 : 0) << "heard " << heard;
        EXPECT_EQ(sounds->squealVoice(), 0u) << "a car at rest does not squeal";
    }
}

TEST_F(CarSoundsTest, TheScrapeFollowsHowFastTheBodySlides) {
    EXPECT_EQ(CarSounds::ScrapeFor(0), 0);     // resting on something
    EXPECT_EQ(CarSounds::ScrapeFor(1.4f), 0);  // barely moving
    EXPECT_GT(CarSounds::ScrapeFor(5), 0);
    EXPECT_GT(CarSounds::ScrapeFor(9), CarSounds::ScrapeFor(5));
    // The level stops at 1 however fast the slide.
    EXPECT_EQ(CarSounds::ScrapeFor(40), 1);
}

TEST_F(CarSoundsTest, ACarSlidingOnItsRoofScrapesUntilItStops) {
    Ground({0, -0.5f, 0}, {200, 1, 200});
    VehicleController& car = Car(1, {0, 1.5f, 0});
    car.transform().SetRotation(Quat::Euler({0, 0, 180}));
    auto* sounds = car.gameObject().child(6)->GetComponent<CarSounds>();
    auto* rb = car.gameObject().GetComponent<Rigidbody>();
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            sounds->Advance(Time::kFixedStep);
        }
    };
    run(60);  // down on its roof, at rest
    // The roof is touching the road here, but without sliding there is no scrape.
    EXPECT_EQ(sounds->scrapeVoice(), 0u);
    rb->SetVelocity({0, 0, 12});
    run(6);
    EXPECT_GT(sounds->scrapeLevel(), 0.3f);
    EXPECT_TRUE(audio.IsPlaying(sounds->scrapeVoice()));
    // Six sliding steps start the clip once; it goes on playing and is not restarted at each step.
    EXPECT_EQ(Played("scrape"), 1);
    run(400);  // friction brings it to rest
    EXPECT_LT(rb->velocity().Length(), 0.5f);
    // The voice is released at rest, and the count below shows that it was not started again on
    // the way.
    EXPECT_EQ(sounds->scrapeVoice(), 0u);
    EXPECT_EQ(Played("scrape"), 1);
}

TEST_F(CarSoundsTest, ACarDrivingOnItsWheelsNeverScrapes) {
    Ground({0, -0.5f, 0}, {400, 1, 400});
    VehicleController& car = Car(1);
    auto* sounds = car.gameObject().child(6)->GetComponent<CarSounds>();
    for (int i = 0; i < 300; ++i) {
        car.inputs->SetDriverInput(1, 0, i > 150 ? 0.5f : 0.0f);
        Steps(1);
        sounds->Advance(Time::kFixedStep);
    }
    // Proves that the car really drove, since a standing car would pass the scrape check too.
    EXPECT_GT(car.speed(), 40);
    EXPECT_EQ(Played("scrape"), 0);
}

}  // namespace
}  // namespace sky::testing
