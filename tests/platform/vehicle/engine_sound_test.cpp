// The engine sound: on while the gameplay panel shows, silent when its object is off, pitch by
// speed.
#include "platform/audio/audio.h"
#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

class EngineSoundTest : public VehicleFixture {
  protected:
    EngineSoundTest() { Audio::SetBackend(&audio); }
    ~EngineSoundTest() override { Audio::SetBackend(nullptr); }
    SilentAudio audio;
};

TEST_F(EngineSoundTest, PitchRisesWithSpeedToTheTopSpeed) {
    GameObject& o = GameObject::Create("Sounds");
    auto& sound = o.AddComponent<EngineSound>();
    struct Case {
        float speed, top, pitch;
    };
    const Case cases[] = {
        {0, 150, 0.8f}, {75, 150, 1.5f}, {150, 150, 2.2f}, {200, 150, 2.2f}, {50, 0, 0.8f}};
    for (const Case& c : cases) EXPECT_NEAR(sound.PitchFor(c.speed, c.top), c.pitch, 1e-5f);
}

TEST_F(EngineSoundTest, PlaysWithTheGameplayPanelAndFollowsTheCar) {
    Ground({0, -0.5f, 0}, {500, 1, 500});
    VehicleController& car = Car(1);
    auto* sound = car.gameObject().child(6)->GetComponent<EngineSound>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->vehicle, &car);
    GameObject& panel = GameObject::Create("GameplayPanel");
    sound->gameplayPanel = &panel;

    car.inputs->SetDriverInput(1, 0, 0);
    Steps(150);
    sound->Update();
    EXPECT_TRUE(sound->playing());
    EXPECT_NEAR(sound->pitch(), sound->PitchFor(car.speed(), car.maxSpeed), 1e-5f);
    EXPECT_GT(sound->pitch(), sound->minPitch);

    panel.SetActive(false);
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

    sound->Update();
    ASSERT_NE(sound->voice(), 0u);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "engine");
    EXPECT_TRUE(audio.played()[0].params.loop);
    const float idle = audio.Voice(sound->voice())->pitch;
    EXPECT_NEAR(idle, sound->minPitch, 1e-5f);

    car.inputs->SetDriverInput(1, 0, 0);
    Steps(150);
    sound->Update();
    const VoiceParams* driving = audio.Voice(sound->voice());
    ASSERT_NE(driving, nullptr);
    EXPECT_GT(driving->pitch, idle + 0.1f);
    EXPECT_NEAR(driving->pitch, sound->pitch(), 1e-5f);
    EXPECT_EQ(audio.played().size(), 1u) << "one voice, changed while it plays";

    struct Case {
        const char* what;
        GameObject* off;
    };
    for (const Case& c : {Case{"panel hidden", &panel}, Case{"sound switched off", &effects}}) {
        const VoiceId before = sound->voice();
        c.off->SetActive(false);
        sound->Update();
        EXPECT_EQ(sound->voice(), 0u) << c.what;
        EXPECT_FALSE(audio.IsPlaying(before)) << c.what;
        c.off->SetActive(true);
        sound->Update();
        EXPECT_TRUE(audio.IsPlaying(sound->voice())) << c.what;
    }
    const VoiceId last = sound->voice();
    car.gameObject().child(6)->SetActive(false);
    EXPECT_FALSE(audio.IsPlaying(last)) << "switching the car's sounds off stops the voice";
}

}  // namespace
}  // namespace sky::testing
