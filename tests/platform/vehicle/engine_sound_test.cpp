// The engine sound: on while the gameplay panel shows, silent when its object is off, pitch by
// speed, two layers crossfading with the load.
#include "platform/audio/audio.h"
#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

// Checks the engine sound at two levels: the pure pitch and layer formulas, then a built car whose
// sound starts, changes and stops voices on a silent backend that records them. Steps moves only
// the controls and physics, so a test drives the car first and then calls Update itself to carry
// speed and load into the sound. The backend is shared by the whole audio system, so it is
// installed and removed around each test.
class EngineSoundTest : public VehicleFixture {
  protected:
    EngineSoundTest() { Audio::SetBackend(&audio); }
    // The backend is a member of this class and dies before the base fixture's engine and world,
    // so it is unhooked while it still exists.
    ~EngineSoundTest() override { Audio::SetBackend(nullptr); }
    SilentAudio audio;
};

TEST_F(EngineSoundTest, PitchRisesWithSpeedToTheTopSpeed) {
    GameObject& o = GameObject::Create("Sounds");
    auto& sound = o.AddComponent<EngineSound>();
    struct Case {
        float speed, top, pitch;
    };
    // Halfway to the top speed gives 0.8 + 0.5 * (2.2 - 0.8) = 1.5. Past the top speed the pitch
    // holds at 2.2, and a top speed of zero gives the lowest pitch instead of dividing by it.
    const Case cases[] = {
        {0, 150, 0.8f}, {75, 150, 1.5f}, {150, 150, 2.2f}, {200, 150, 2.2f}, {50, 0, 0.8f}};
    for (const Case& c : cases) EXPECT_NEAR(sound.PitchFor(c.speed, c.top), c.pitch, 1e-5f);
}

TEST_F(EngineSoundTest, TheHighLayerTakesOverWithLoadAndSpeedAtEqualPower) {
    struct Case {
        float load, share;
    };
    // The last case lies outside 0 to 1 on both inputs and must still give gains of equal power.
    const Case cases[] = {{0, 0}, {1, 0}, {0, 1}, {0.5f, 0.5f}, {1, 1}, {2, -1}};
    for (const Case& c : cases) {
        const auto g = EngineSound::LayersFor(c.load, c.share);
        EXPECT_NEAR(g.low * g.low + g.high * g.high, 1.0f, 1e-4f) << c.load << " " << c.share;
        // When the high layer reaches 1 the low one is about 0, and rounding may leave it just
        // below.
        EXPECT_GE(g.low, -1e-6f);
        EXPECT_GE(g.high, 0.0f);
    }
    const auto idle = EngineSound::LayersFor(0, 0);
    EXPECT_GT(idle.low, 0.9f) << "idling is the low layer";
    EXPECT_GT(EngineSound::LayersFor(1, 0).high, idle.high) << "gas brings in the high layer";
    EXPECT_GT(EngineSound::LayersFor(0, 1).high, idle.high) << "so does speed";
    EXPECT_NEAR(EngineSound::LayersFor(1, 1).high, 1.0f, 1e-4f) << "flat out is all high layer";
}

TEST_F(EngineSoundTest, PlaysWithTheGameplayPanelAndFollowsTheCar) {
    Ground({0, -0.5f, 0}, {500, 1, 500});
    VehicleController& car = Car(1);
    // The sound is found by its place among the children of the built car, so a change in their
    // order breaks this lookup.
    auto* sound = car.gameObject().child(6)->GetComponent<EngineSound>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->vehicle, &car);
    GameObject& panel = GameObject::Create("GameplayPanel");
    sound->gameplayPanel = &panel;

    car.inputs->SetDriverInput(1, 0, 0);
    Steps(150);
    sound->Update();
    EXPECT_TRUE(sound->playing());
    // No physics step runs after Update, so the speed read here is the one the pitch was made
    // from.
    EXPECT_NEAR(sound->pitch(), sound->PitchFor(car.speed(), car.maxSpeed), 1e-5f);
    EXPECT_GT(sound->pitch(), sound->minPitch);

    panel.SetActive(false);
    // The panel's state is picked up by the next Update, whereas switching off the sound's own
    // object below takes effect with no Update at all.
    sound->Update();
    EXPECT_FALSE(sound->playing());
    panel.SetActive(true);
    sound->Update();
    EXPECT_TRUE(sound->playing());
    car.gameObject().child(6)->SetActive(false);  // the level switches the car's sounds off
    EXPECT_FALSE(sound->playing());
}

TEST_F(EngineSoundTest, TheVoiceLoopsAtTheSpeedsPitchAndStopsWithTheSound) {
    Ground({0, -0.5f, 0}, {500, 1, 500});
    VehicleController& car = Car(1);
    auto* sound = car.gameObject().child(6)->GetComponent<EngineSound>();
    GameObject& panel = GameObject::Create("GameplayPanel");
    GameObject& effects = GameObject::Create("SoundEffects");
    sound->gameplayPanel = &panel;
    sound->soundSwitch = &effects;

    // The car has not been stepped yet, so this first Update starts both voices at the standing
    // pitch.
    sound->Update();
    ASSERT_NE(sound->voice(), 0u);
    ASSERT_NE(sound->highVoice(), 0u);
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clip, "engine_low");
    EXPECT_EQ(audio.played()[1].clip, "engine_high");
    EXPECT_TRUE(audio.played()[0].params.loop);
    EXPECT_TRUE(audio.played()[1].params.loop);
    // Kept as plain numbers, because the same two voices are changed in place once the car drives.
    const float idle = audio.Voice(sound->voice())->pitch;
    EXPECT_NEAR(idle, sound->minPitch, 1e-5f);
    const float idleHigh = audio.Voice(sound->highVoice())->volume;

    car.inputs->SetDriverInput(1, 0, 0);
    Steps(150);
    sound->Update();
    const VoiceParams* driving = audio.Voice(sound->voice());
    ASSERT_NE(driving, nullptr);
    EXPECT_GT(driving->pitch, idle + 0.1f);
    EXPECT_NEAR(driving->pitch, sound->pitch(), 1e-5f);
    EXPECT_NEAR(audio.Voice(sound->highVoice())->pitch, sound->pitch() * sound->highPitchRatio,
                1e-5f);
    EXPECT_GT(audio.Voice(sound->highVoice())->volume, idleHigh + 0.1f)
        << "the gas held brings the high layer up";
    EXPECT_EQ(audio.played().size(), 2u) << "two voices, changed while they play";

    struct Case {
        const char* what;
        GameObject* off;
    };
    for (const Case& c : {Case{"panel hidden", &panel}, Case{"sound switched off", &effects}}) {
        // Taken before the switch goes off: the sound then reports 0 for both, and the old ids are
        // the only way to ask whether those voices stopped.
        const VoiceId before = sound->voice(), beforeHigh = sound->highVoice();
        c.off->SetActive(false);
        sound->Update();
        EXPECT_EQ(sound->voice(), 0u) << c.what;
        EXPECT_EQ(sound->highVoice(), 0u) << c.what;
        EXPECT_FALSE(audio.IsPlaying(before)) << c.what;
        EXPECT_FALSE(audio.IsPlaying(beforeHigh)) << c.what;
        // Switching back on brings both voices back, which also gives the next case something to
        // stop.
        c.off->SetActive(true);
        sound->Update();
        EXPECT_TRUE(audio.IsPlaying(sound->voice())) << c.what;
        EXPECT_TRUE(audio.IsPlaying(sound->highVoice())) << c.what;
    }
    // Read again because the ids were reset to 0 and assigned anew in the loop.
    const VoiceId last = sound->voice(), lastHigh = sound->highVoice();
    car.gameObject().child(6)->SetActive(false);
    EXPECT_FALSE(audio.IsPlaying(last)) << "switching the car's sounds off stops the voices";
    EXPECT_FALSE(audio.IsPlaying(lastHigh));
}

}  // namespace
}  // namespace sky::testing
