// The engine sound: on while the gameplay panel shows, silent when its object is off, pitch by
// speed.
#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

class EngineSoundTest : public VehicleFixture {};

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

}  // namespace
}  // namespace sky::testing
