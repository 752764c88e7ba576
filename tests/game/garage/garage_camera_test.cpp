// The garage camera: the rig's follow, clamp and roll, and the drag input with its idle spin.
#include <gtest/gtest.h>

#include <cmath>

#include "garage/camera_follow_script.h"
#include "garage/follow_player.h"
#include "garage_fixture.h"

namespace sky::testing {
namespace {

// The camera is tested as a pair: CameraFollowScript turns drags, or an idle spin, into the offset
// of a FollowPlayer rig, and the rig moves to the car and turns to the car's rotation plus that
// offset. The fixture's pointer helpers post one event and run one frame, so each step is seen by
// its own update. On the 1920x1080 screen a drag across the full width is 180 degrees of yaw and
// one over the full height is 90 degrees of pitch, upwards being negative.
class GarageCameraTest : public GarageFixture {
  protected:
    void SetUp() override {
        engine.Build([&] {
            car = &GameObject::Create("CarPlace");
            // Position and yaw differ from zero so that following the car can be told apart from a
            // rig that stays at its defaults.
            car->transform().SetPosition({3, 1, 4});
            car->transform().SetLocalEulerAngles({0, 30, 0});
            GameObject& r = GameObject::Create("Rig");
            rig = &r.AddComponent<FollowPlayer>();
            rig->player = car;
            rig->damping = 5;
            rig->low = -10;
            rig->high = 30;
            GameObject& in = GameObject::Create("Input");
            input = &in.AddComponent<CameraFollowScript>();
            controls = &GameObject::Create("GarageControls");
            input->Canvas = controls;
            input->followPlayer = rig;
            GameObject& canvas = GameObject::Create("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<CanvasScaler>();
            GameObject& button = GameObject::Create("Button", &canvas);
            auto& rt = button.AddComponent<RectTransform>();
            rt.anchoredPosition = {-760, 0};  // centred at (200, 540) on screen
            rt.sizeDelta = {200, 200};
            button.AddComponent<Image>();
        });
        engine.Frame();
    }
    // The drag angles are not public, so they are read through the class's reflection data. The
    // name passed in must match the field's registered name.
    float Private(const char* field) const {
        return CameraFollowScript::StaticInfo().Field(field)->get(input).as<float>();
    }
    void Down(Vec2 p) {
        Input::PointerDown(p);
        engine.Frame();
    }
    void Move(Vec2 p) {
        Input::PointerMove(p);
        engine.Frame();
    }
    void Up() {
        Input::PointerUp();
        engine.Frame();
    }

    GameObject* car = nullptr;
    GameObject* controls = nullptr;
    FollowPlayer* rig = nullptr;
    CameraFollowScript* input = nullptr;
};

TEST_F(GarageCameraTest, StartSetsTheTimeScaleAndOpensInput) {
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(input->can);
    EXPECT_EQ(FollowPlayer::instance, rig);
    EXPECT_EQ(CameraFollowScript::instance, input);
}

TEST_F(GarageCameraTest, RigFollowsTheCarAndSettlesOnItsRotationPlusOffset) {
    input->SetEnabled(false);  // keep the spin out of the way: it is tested on its own
    // The roll of 7 is there to be removed: the rig sets offset.z to 0, while pitch and yaw are
    // kept.
    rig->offset = {20, 45, 7};
    // The rotation is damped and closes in over many frames, so it gets 300 of them and looser
    // tolerances than the position.
    engine.RunFrames(300);
    const Vec3 p = rig->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.z, 4, 1e-4f);
    EXPECT_FLOAT_EQ(rig->offset.z, 0);
    const Vec3 e = rig->transform().eulerAngles();
    EXPECT_NEAR(e.x, 20, 0.2f);
    EXPECT_NEAR(e.y, 30 + 45, 0.5f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(GarageCameraTest, PitchOffsetIsClampedToTheRange) {
    input->SetEnabled(false);
    struct Case {
        float in, out;
    };
    // One value above the range, one below it, one inside and one exactly on the upper bound. The
    // clamp is written back to offset.x itself, not just to the rotation.
    for (const Case& c : {Case{50, 30}, Case{-40, -10}, Case{12, 12}, Case{30, 30}}) {
        rig->offset.x = c.in;
        engine.Frame();
        EXPECT_FLOAT_EQ(rig->offset.x, c.out) << c.in;
    }
}

TEST_F(GarageCameraTest, RollIsAlwaysZero) {
    // Without damping the rig does not turn towards its target, so the yaw of 20 stays and the
    // roll of 35 is the part that must go. Update is called directly, which keeps the input's spin
    // out of it.
    rig->damping = 0;
    rig->transform().SetLocalEulerAngles({10, 20, 35});
    rig->Update();
    EXPECT_NEAR(rig->transform().localEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(rig->transform().localEulerAngles().y, 20, 1e-3f);
}

TEST_F(GarageCameraTest, LerpTakesFractionsOutsideZeroToOneAsTheEnds) {
    const Quat a = Quat::Euler({0, 0, 0}), b = Quat::Euler({0, 90, 0});
    // Sums the differences of the four components. It is stricter than comparing rotations: a
    // quaternion and its negative turn alike but would not count as near.
    auto near = [](Quat x, Quat y) {
        return std::abs(x.x - y.x) + std::abs(x.y - y.y) + std::abs(x.z - y.z) +
                   std::abs(x.w - y.w) <
               1e-5f;
    };
    EXPECT_TRUE(near(FollowPlayer::Lerp(a, b, 2), b));
    EXPECT_TRUE(near(FollowPlayer::Lerp(a, b, -1), a));
    EXPECT_NEAR(FollowPlayer::Lerp(a, b, 0.5f).EulerAngles().y, 45, 0.1f);
}

TEST_F(GarageCameraTest, IdleSpinsAFixedStepAFrameWithTheControlsShown) {
    // Hidden first, so that finding them active afterwards shows that the idle frames brought them
    // back.
    controls->SetActive(false);
    const float before = rig->offset.y;
    engine.RunFrames(10);
    EXPECT_NEAR(rig->offset.y, before + 10 * CameraFollowScript::kIdleSpin, 1e-4f);
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(GarageCameraTest, DragAcrossTheScreenTurnsHalfRoundAndHidesTheControls) {
    Down({0, 0});
    Move({1920, 0});
    // Exactly 180 although the idle spin ran before the drag: a drag writes its own angle over
    // offset.y and does not add to it.
    EXPECT_NEAR(rig->offset.y, 180, 1e-3f);
    EXPECT_FALSE(controls->activeSelf());
    Move({960, 1080});
    // Both angles count from where the finger went down: 960 of 1920 px gives 90 degrees of yaw,
    // and all 1080 px upwards give -90 of pitch.
    EXPECT_NEAR(Private("xAngle"), 90, 1e-3f);
    EXPECT_NEAR(Private("yAngle"), -90, 1e-3f);
    // The lifting frame changes nothing; the next one, without a touch, brings the controls back.
    Up();
    EXPECT_FALSE(controls->activeSelf());
    engine.Frame();
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(GarageCameraTest, PitchAngleIsNotClampedSoTheNextDragStartsPastTheLimit) {
    Down({960, 600});
    Move({960, 0});  // down by 600 px: +50 degrees of pitch, past high = 30
    EXPECT_NEAR(Private("yAngle"), 50, 1e-3f);
    EXPECT_FLOAT_EQ(rig->offset.x, 30);
    Up();
    // This drag starts from the unclamped 50 degrees, not from the rig's 30. The first 240 px
    // upwards, 20 degrees, therefore do not move the rig.
    Down({960, 0});
    Move({960, 120});  // back 10 degrees: still past the limit
    EXPECT_NEAR(Private("yAngle"), 40, 1e-3f);
    EXPECT_FLOAT_EQ(rig->offset.x, 30);
    Move({960, 480});  // back 40 degrees: under the limit again
    EXPECT_NEAR(Private("yAngle"), 10, 1e-3f);
    EXPECT_FLOAT_EQ(rig->offset.x, 10);
}

TEST_F(GarageCameraTest, SpinDoesNotMoveTheDragYawSoTheNextDragJumpsBack) {
    Down({960, 540});
    Move({1920, 540});  // +90 yaw
    Up();
    engine.RunFrames(100);
    // The frame run by Up adds no spin, so the count is exactly the 100 frames after it.
    EXPECT_NEAR(rig->offset.y, 90 + 100 * CameraFollowScript::kIdleSpin, 1e-3f);
    EXPECT_NEAR(Private("xAngle"), 90, 1e-3f);
    Down({960, 540});
    Move({970, 540});
    // The drag goes on from the stored 90 degrees and the spin of the last 100 frames is dropped.
    // Ten pixels add 10 * 180 / 1920 = 0.9375 degrees.
    EXPECT_NEAR(rig->offset.y, 90 + 10 * 180.0f / 1920, 1e-3f);
}

TEST_F(GarageCameraTest, FingerOverTheInterfaceOrInControlMeansIdle) {
    Down({200, 540});  // on the button
    // The button is 200 px wide around x = 200, so 250 is still on it and the finger counts as
    // over the interface throughout.
    Move({250, 540});
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_NEAR(Private("xAngle"), 0, 1e-6f);
    Up();

    input->SetInControl(true);
    const float spun = rig->offset.y;
    Down({960, 540});
    Move({1500, 540});
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_NEAR(Private("xAngle"), 0, 1e-6f);
    // Down and Move run one frame each, and both are idle frames here, hence two steps of spin.
    EXPECT_NEAR(rig->offset.y, spun + 2 * CameraFollowScript::kIdleSpin, 1e-4f);
}

TEST_F(GarageCameraTest, ASecondFingerSwitchesToIdleUntilOnlyOneIsLeft) {
    Input::TouchDown(1, {960, 540});
    engine.Frame();
    Input::TouchMove(1, {1200, 540});
    engine.Frame();
    EXPECT_FALSE(controls->activeSelf());
    // The finger has moved 240 px, which is 22.5 degrees; this angle has to outlast the two-finger
    // phase.
    const float yaw = Private("xAngle");

    // A second finger comes down: controls back, spin on, the drag's angle left where it was.
    Input::TouchDown(2, {300, 300});
    engine.Frame();
    // Read after the frame in which the second finger lands, so that a single frame of spin is
    // left to check.
    const float spun = rig->offset.y;
    Input::TouchMove(1, {1500, 540});
    Input::TouchMove(2, {400, 300});
    engine.Frame();
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_NEAR(Private("xAngle"), yaw, 1e-4f);
    EXPECT_NEAR(rig->offset.y, spun + CameraFollowScript::kIdleSpin, 1e-4f);

    // The second finger lifts: with one finger left, its next move drags again.
    Input::TouchUp(2);
    // The first frame carries the lift; the second runs with one finger resting before it moves
    // again.
    engine.Frame();
    engine.Frame();
    Input::TouchMove(1, {1600, 540});
    engine.Frame();
    EXPECT_FALSE(controls->activeSelf());
}

TEST_F(GarageCameraTest, ClearedCanStopsDragsButNotTheIdleSpin) {
    input->can = false;
    Down({960, 540});
    Move({1500, 540});
    EXPECT_NEAR(Private("xAngle"), 0, 1e-6f);
    Up();
    // Taken after the lifting frame, which changes nothing, so the next frame's spin stands alone.
    const float before = rig->offset.y;
    engine.Frame();
    EXPECT_NEAR(rig->offset.y, before + CameraFollowScript::kIdleSpin, 1e-4f);
}

// A later rig holds the static; drags and the idle spin turn the rig the input was given.
TEST_F(GarageCameraTest, TurnsTheRigItWasHandedNotTheLatestOne) {
    FollowPlayer* decoy = nullptr;
    engine.Build([&] { decoy = &GameObject::Create("OtherRig").AddComponent<FollowPlayer>(); });
    // The frame lets the second rig take over the static instance, without which the test would
    // prove nothing.
    engine.Frame();
    ASSERT_EQ(FollowPlayer::instance, decoy);
    const Vec3 untouched = decoy->offset;
    const float before = rig->offset.y;
    engine.RunFrames(4);
    EXPECT_NEAR(rig->offset.y, before + 4 * CameraFollowScript::kIdleSpin, 1e-4f);
    Down({0, 0});
    Move({1920, 0});
    EXPECT_NEAR(rig->offset.y, 180, 1e-3f);
    // Compared exactly, with no tolerance, because neither the spin nor the drag may write to this
    // rig at all.
    EXPECT_EQ(decoy->offset.x, untouched.x);
    EXPECT_EQ(decoy->offset.y, untouched.y);
}

}  // namespace
}  // namespace sky::testing
