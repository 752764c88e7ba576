// The gameplay scene's driving controls: a key and an on-screen control held as a frame begins
// both act in that frame's physics step; fingers hold the controls they are on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "level/level.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "scenes/scenes.h"

namespace sky {
namespace {

// The gameplay scene of a headless run, through the intro to the moment the controls show, at
// one physics step a frame.
class DrivingControlsTest : public ::testing::Test {
  protected:
    DrivingControlsTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-controls-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        runtime_ = std::make_unique<Runtime>(RuntimeConfig{dir_, true});
        RegisterGameClasses();
        RegisterScenes(engine());
        engine().Build([] { CreatePersistentObjects(); });
        engine().LoadScene(3);
        engine().Frame();
        LevelManager& level = *LevelManager::instance;
        for (int frame = 0; frame < 60 * 10 && !level.VehicleCanvas->activeInHierarchy(); ++frame)
            engine().Frame();
        controls = level.VehicleCanvas->GetComponent<TouchDriveControls>();
        car = CarManager::instance->currentVehicleController;
        Time::SetTargetFrameRate(50);
        MobileInputs::SetDevice(&device);
    }
    ~DrivingControlsTest() override {
        MobileInputs::SetDevice(nullptr);
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    Engine& engine() { return runtime_->engine(); }
    static Vec2 At(const Button* b) {
        return b->gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen().center();
    }
    // Lets go of everything and waits until the wheel is straight and the car at rest.
    void Settle() {
        device = {};
        for (int frame = 0; frame < 50 * 4; ++frame) {
            engine().Frame();
            if (std::fabs(car->forwardSpeed()) < 0.5f && car->inputs->steer() == 0) break;
        }
        car->inputs->ForceBrake(1);
        for (int frame = 0; frame < 25; ++frame) engine().Frame();
        car->inputs->ReleaseForced();
        engine().Frame();
    }

    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
    DriveInputState device;  // the window's keys, as the backend keeps them
    TouchDriveControls* controls = nullptr;
    VehicleController* car = nullptr;
};

TEST_F(DrivingControlsTest, AKeyAndAnOnScreenControlActInThePhysicsStepOfTheFrameTheyArePressedIn) {
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->gas->isActiveAndEnabled());
    const MobileInputs& in = *car->inputs;
    struct Case {
        const char* what;
        std::function<void()> press;
        std::function<bool()> acted;  // read after the frame: what its physics step resolved
    };
    const auto gas = [&] { return in.gas() == 1; };
    const auto brake = [&] { return in.brake() == 1; };
    const auto left = [&] { return in.keySteer() < 0; };
    const auto right = [&] { return in.keySteer() > 0; };
    const Case cases[] = {
        {"up key", [&] { device.up = true; }, gas},
        {"gas pedal", [&] { Input::TouchDown(1, At(controls->gas)); }, gas},
        {"down key", [&] { device.down = true; }, brake},
        {"brake pedal", [&] { Input::TouchDown(1, At(controls->brake)); }, brake},
        {"left key", [&] { device.left = true; }, left},
        {"left button", [&] { Input::TouchDown(1, At(controls->left)); }, left},
        {"right key", [&] { device.right = true; }, right},
        {"right button", [&] { Input::TouchDown(1, At(controls->right)); }, right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        ASSERT_FALSE(c.acted()) << "held before the press";
        c.press();
        engine().Frame();
        EXPECT_TRUE(c.acted());
        Input::TouchUp(1);
    }

    // The gas pushes the car on in that same step.
    Settle();
    const Rigidbody& body = *car->gameObject().GetComponent<Rigidbody>();
    const auto ahead = [&] { return Dot(body.velocity(), car->transform().forward()); };
    const float before = ahead();
    Input::TouchDown(1, At(controls->gas));
    engine().Frame();
    EXPECT_GT(ahead(), before + 0.05f);
    Input::TouchUp(1);
}

TEST_F(DrivingControlsTest, OneFingerHoldsTheGasWhileAnotherSteersAndSlidingOffLetsGo) {
    const MobileInputs& in = *car->inputs;
    Input::TouchDown(1, At(controls->gas));
    Input::TouchDown(2, At(controls->left));
    engine().Frame();
    EXPECT_EQ(in.gas(), 1.0f);
    EXPECT_LT(in.keySteer(), 0.0f);

    for (int frame = 0; frame < 10; ++frame) engine().Frame();
    EXPECT_EQ(in.gas(), 1.0f) << "held across frames";
    const float steered = in.keySteer();
    EXPECT_LT(steered, -0.3f);

    // The steering finger slides onto the other steering button; the gas finger off the gas,
    // to the middle of the screen, where nothing is.
    Input::TouchMove(2, At(controls->right));
    Input::TouchMove(1, {Screen::width() * 0.5f, Screen::height() * 0.5f});
    engine().Frame();
    EXPECT_EQ(in.gas(), 0.0f) << "a finger that slides off the gas lets it go";
    EXPECT_GT(in.keySteer(), steered) << "swinging back the other way";

    // A panel that covers the controls lets them go in the frame it shows.
    Input::TouchMove(1, At(controls->gas));
    engine().Frame();
    EXPECT_EQ(in.gas(), 1.0f);
    ASSERT_FALSE(controls->coveringPanels.empty());
    controls->coveringPanels.front()->SetActive(true);
    engine().Frame();
    EXPECT_EQ(in.gas(), 0.0f);
    Input::TouchUp(1);
    Input::TouchUp(2);
}

}  // namespace
}  // namespace sky
