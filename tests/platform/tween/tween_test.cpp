// Single tweens driven by engine frames: timing, clocks, end values, callbacks, kills and targets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tween_fixture.h"

namespace sky::testing {
namespace {

using TweenTest = TweenFixture;

// The tween lasts 30 frames and is checked at the half, one frame before its end and on the end
// itself.
TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReachedWithTheEaseOnTheWay) {
    int done = 0;
    // No ease is set, so the default curve applies: 1 - (1 - 0.5)² = 0.75, and 0.75 of 10 is 7.5.
    TweenLocalPosition(target.transform(), {10, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    engine.RunFrames(15);
    // Half the time, out-quad: three quarters of the way.
    EXPECT_NEAR(pos().x, 7.5f, 1e-3);
    // Frame 29 of 30 gives 1 - (1/30)², about 0.9989, so x is near 9.989 and the callback must
    // still wait.
    engine.RunFrames(14);
    EXPECT_LT(pos().x, 10.0f);
    EXPECT_EQ(done, 0);
    engine.RunFrames(1);
    EXPECT_EQ(pos(), (Vec3{10, 0, 0}));
    EXPECT_EQ(done, 1);
    // Frames after the end must not call back again, and the live count shows that the manager has
    // let the finished tween go.
    engine.RunFrames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    GameObject& other = GameObject::Create("Other");
    TweenLocalPosition(target.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    TweenLocalPosition(other.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUnscaled();
    // Six frames are 0.1 s, a fifth of the duration, and with a linear ease a fifth of the way.
    engine.RunFrames(6);
    const float before = pos().x;
    EXPECT_NEAR(before, 0.2f, 1e-4);
    Time::SetTimeScale(0);
    // Twelve frames add 0.2 s to the unscaled tween: 0.3 of 0.5 s is 0.6. The scaled one gains no
    // time, so its value is compared exactly.
    engine.RunFrames(12);
    EXPECT_EQ(pos().x, before);
    EXPECT_NEAR(other.transform().localPosition().x, 0.6f, 1e-4);
    Time::SetTimeScale(0.5f);
    // At half speed twelve frames add only 0.1 s to the scaled tween: 0.2 of 0.5 s is 0.4. The
    // unscaled one has now had 30 full frames and is at its end.
    engine.RunFrames(12);
    EXPECT_NEAR(pos().x, 0.4f, 1e-4);
    EXPECT_EQ(other.transform().localPosition().x, 1.0f);
}

// Each kind of tween, started on a fresh target, leaves exactly its end value.
struct KindCase {
    // Becomes the suffix of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    std::string name;
    // Hands back the tween so that the test can change its ease after the start.
    std::function<Tween(GameObject&)> start;
    // Compares without a tolerance: the last step has to leave the given value itself, not a
    // result rounded on the way.
    std::function<bool(GameObject&)> atEnd;
};

// Joins the tween scene to the table of kinds, and each kind runs with an engine and manager of
// its own.
class TweenKindTest : public TweenFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKindTest, LeavesItsExactEndValue) {
    GameObject& o = GameObject::Create("UI");
    o.AddComponent<RectTransform>();
    o.AddComponent<Image>().fillAmount = 0;
    // Three different numbers let the single-axis cases prove that the other two axes are kept:
    // the X case must end at {-1, 2, 3}.
    o.transform().SetLocalPosition({1, 2, 3});
    // OutBack runs past the end value and swings back, so the tween has to land on it from beyond.
    GetParam().start(o).SetEase(Ease::OutBack);
    RunSeconds(0.25);
    // Checked halfway so that a start function that simply sets the end value at once would fail.
    EXPECT_FALSE(GetParam().atEnd(o));
    RunSeconds(0.25);
    EXPECT_TRUE(GetParam().atEnd(o));
}

// A quarter turn about y, shared by both rotation cases. The Euler case passes the angles {0, 90,
// 0} and must arrive at this same quaternion.
const Quat kTurned = Quat::Euler({0, 90, 0});

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenKindTest,
    ::testing::Values(
        KindCase{"Position",
                 [](GameObject& o) {
                     return TweenPosition(o.transform(), {0.3f, 7, -1}, 0.5f);
                 },
                 [](GameObject& o) {
                     return o.transform().position() == Vec3{0.3f, 7, -1};
                 }},
        KindCase{"LocalPosition",
                 [](GameObject& o) {
                     // None of these three fractions has an exact float form, so an end value
                     // computed by interpolation could miss them by a rounding step.
                     return TweenLocalPosition(o.transform(), {0.1f, 0.2f, 0.3f}, 0.5f);
                 },
                 [](GameObject& o) {
                     return o.transform().localPosition() == Vec3{0.1f, 0.2f, 0.3f};
                 }},
        KindCase{"LocalPositionX",
                 [](GameObject& o) { return TweenLocalPositionX(o.transform(), -1, 0.5f); },
                 [](GameObject& o) {
                     return o.transform().localPosition() == Vec3{-1, 2, 3};
                 }},
        KindCase{"LocalPositionY",
                 [](GameObject& o) { return TweenLocalPositionY(o.transform(), -1000, 0.5f); },
                 [](GameObject& o) {
                     return o.transform().localPosition() == Vec3{1, -1000, 3};
                 }},
        KindCase{
            "AnchoredPosition",
            [](GameObject& o) {
                return TweenAnchoredPosition(*o.GetComponent<RectTransform>(), {0, 1000}, 0.5f);
            },
            [](GameObject& o) {
                return o.GetComponent<RectTransform>()->anchoredPosition == Vec2{0, 1000};
            }},
        KindCase{"Rotation",
                 [](GameObject& o) { return TweenRotationQuat(o.transform(), kTurned, 0.5f); },
                 [](GameObject& o) { return o.transform().rotation() == kTurned; }},
        KindCase{"LocalRotationEuler",
                 [](GameObject& o) {
                     return TweenLocalRotation(o.transform(), {0, 90, 0}, 0.5f);
                 },
                 [](GameObject& o) { return o.transform().localRotation() == kTurned; }},
        KindCase{"Scale", [](GameObject& o) { return TweenScale(o.transform(), 0.3f, 0.5f); },
                 [](GameObject& o) {
                     return o.transform().localScale() == Vec3{0.3f, 0.3f, 0.3f};
                 }},
        KindCase{"Alpha",
                 [](GameObject& o) { return TweenAlpha(*o.GetComponent<Image>(), 0.1f, 0.5f); },
                 [](GameObject& o) { return o.GetComponent<Image>()->color.a == 0.1f; }},
        KindCase{
            "FillAmount",
            [](GameObject& o) { return TweenFillAmount(*o.GetComponent<Image>(), 0.7f, 0.5f); },
            [](GameObject& o) { return o.GetComponent<Image>()->fillAmount == 0.7f; }}),
    [](const auto& info) { return info.param.name; });

// The tween writes x into the position it finds instead of restoring a whole stored vector. The y
// of 5 set at frame 10 therefore survives, while x still goes from 0.5 to -1.
TEST_F(TweenTest, SingleAxisTweenLeavesTheOtherAxesToOthers) {
    target.transform().SetLocalPosition({0.5f, 1, 2});
    TweenLocalPositionX(target.transform(), -1, 0.5f);
    engine.RunFrames(10);
    // Something else moves y meanwhile: the tween does not put it back.
    target.transform().SetLocalPosition({pos().x, 5, 2});
    RunSeconds(0.5);
    EXPECT_EQ(pos(), (Vec3{-1, 5, 2}));
}

TEST_F(TweenTest, RotationTurnsTheShortWay) {
    target.transform().SetLocalEulerAngles({0, 350, 0});
    // The short way is 30 degrees forward, and half of it takes 350 to 365, which reads back as 5.
    // The long way back would pass 185 at this moment.
    TweenLocalRotation(target.transform(), Vec3{0, 20, 0}, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25);
    // Halfway between 350 and 20 through 0, not through 180.
    EXPECT_NEAR(target.transform().localEulerAngles().y, 5.0f, 1e-2);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadAfterIt) {
    // Traced: at 0.25 s the delay still runs and the object is moved to 4. At 0.5 s the delay is
    // over and 4 becomes the start. At 0.75 s x is halfway from 4 to 10, which is 7, and at 1 s it
    // is 10. A start read at creation would give 5 instead of 7.
    TweenLocalPosition(target.transform(), {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25);
    target.transform().SetLocalPosition({4, 0, 0});
    RunSeconds(0.25);
    EXPECT_EQ(pos().x, 4.0f);
    RunSeconds(0.25);
    EXPECT_NEAR(pos().x, 7.0f, 1e-3);
    RunSeconds(0.25);
    EXPECT_EQ(pos().x, 10.0f);
}

TEST_F(TweenTest, FromOverridesTheStartValue) {
    int done = 0;
    TweenScale(target.transform(), 1, 0.5f).From(0.0f).OnComplete([&] { ++done; });
    // One frame of 30 on the default curve gives 1 - (29/30)², about 0.066. Without From the scale
    // would already stand at 1.
    engine.RunFrames(1);
    EXPECT_LT(target.transform().localScale().x, 0.1f);
    RunSeconds(0.5);
    EXPECT_EQ(target.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstStep) {
    int done = 0;
    TweenScale(target.transform(), 1, 0).From(0.0f).OnComplete([&] { ++done; });
    // Nothing runs inside the creating call. The end value and the callback come with the next
    // frame, which leaves room to chain From and OnComplete first.
    EXPECT_EQ(done, 0);
    engine.RunFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(target.transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, TweensStartedTogetherStepInCreationOrder) {
    // A jump to the start place, then a slide home that begins where the jump left it.
    GameObject& ui = GameObject::Create("Panel");
    auto& rect = ui.AddComponent<RectTransform>();
    // Shorter than one frame, so this jump is over within the first step.
    TweenAnchoredPosition(rect, {-800, 0}, 0.001f);
    TweenAnchoredPosition(rect, {0, 0}, 0.4f).SetEase(Ease::Linear);
    engine.RunFrames(1);
    // The slide reads its start after the jump has written -800 and moves in the same frame: -800
    // + 800 × 0.0167 / 0.4 is about -766.7. Stepped in the other order it would have started from
    // 0.
    EXPECT_NEAR(rect.anchoredPosition.x, -800 + 800 * (1.0f / 60) / 0.4f, 1e-2);
    RunSeconds(0.4);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCallback) {
    int done = 0;
    Tween t = TweenLocalPosition(target.transform(), {10, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    engine.RunFrames(10);
    const Vec3 at = pos();
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // One second is longer than the whole tween, so a kill that only paused it would show here.
    RunSeconds(1);
    EXPECT_EQ(pos(), at);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    int done = 0;
    Tween t = TweenLocalPosition(target.transform(), {10, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    engine.RunFrames(10);
    t.Kill(true);
    EXPECT_EQ(pos(), (Vec3{10, 0, 0}));
    EXPECT_EQ(done, 1);
    // The first Kill(true) has ended the tween, so its handle is dead and these two calls must not
    // run the callback a second time.
    t.Complete();
    t.Kill(true);
    RunSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompletingAnUnstartedTweenStillGoesFromItsTarget) {
    int done = 0;
    Tween t = TweenLocalPositionY(target.transform(), 3, 1).SetDelay(1).OnComplete([&] { ++done; });
    // Completed while the delay still runs, before a start value was read. The tween has to take x
    // and z from its target at this point, or it could not leave them at 0.
    t.Complete();
    EXPECT_EQ(pos(), (Vec3{0, 3, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, OldHandlesDoNothingOnceTheirSlotIsReused) {
    Tween old = TweenLocalPositionX(target.transform(), 1, 0);
    // The zero-length tween ends in these frames and its slot comes free for the next tween.
    engine.RunFrames(2);
    Tween fresh = TweenLocalPositionX(target.transform(), 5, 0.5f);
    old.Kill();
    // Setters on a dead handle can still be chained but reach nothing. If they reached the new
    // tween, its end would run this callback and fail the test.
    old.SetEase(Ease::Linear).OnComplete([] { FAIL() << "stale handle reached a new tween"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.totalDuration(), 0.0f);
    EXPECT_TRUE(fresh.IsActive());
    RunSeconds(0.5);
    EXPECT_EQ(pos().x, 5.0f);
    // A handle that was never given a tween takes the same calls as a dead one.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

// A plain TEST, since the fixture would already own an engine and a manager, and this test needs
// two pairs, one after the other.
TEST(TweenManagerLifetimeTest, HandlesFromAnEarlierManagerReachNothing) {
    Tween kept;
    {
        Engine engine;
        TweenManager tweens;
        // The handle outlives its manager, which is destroyed at the end of this block together
        // with its engine.
        kept = TweenLocalPositionX(GameObject::Create("A").transform(), 1, 1);
    }
    Engine engine;
    TweenManager tweens;
    GameObject& b = GameObject::Create("B");
    // The second manager's first tween may take the same place as the earlier one, so a handle
    // that looked only at its place would kill it below.
    Tween fresh = TweenLocalPositionX(b.transform(), 2, 0.5f);
    kept.Kill();
    EXPECT_FALSE(kept.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    engine.RunFrames(30);
    EXPECT_EQ(b.transform().localPosition().x, 2.0f);
}

TEST_F(TweenTest, CallbacksMayStartNewTweensThatRunFromTheNextFrame) {
    // Declared before the first tween because the callback captures it by reference and fills it
    // in later.
    Tween second;
    TweenLocalPositionX(target.transform(), 1, 0.1f).OnComplete([&] {
        second = TweenLocalPositionX(target.transform(), 2, 0.1f);
    });
    RunSeconds(0.1);
    // The first tween ends on frame 6 and its callback creates the second. An x of exactly 1 shows
    // that the new tween has not yet been stepped in that frame.
    EXPECT_EQ(pos().x, 1.0f);
    EXPECT_TRUE(second.IsActive());
    engine.RunFrames(1);
    EXPECT_GT(pos().x, 1.0f);
    EXPECT_LT(pos().x, 2.0f);
    // With the frame above, these five make up the six frames of the second tween.
    engine.RunFrames(5);
    EXPECT_EQ(pos().x, 2.0f);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCallbacks) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    auto& image = child.AddComponent<Image>();
    int done = 0;
    Tween move = TweenLocalPositionX(parent.transform(), 1, 0.5f).OnComplete([&] { ++done; });
    Tween fade = TweenAlpha(image, 0, 0.5f).OnComplete([&] { ++done; });
    // A control tween on an unrelated object: cleaning up after the parent must leave it running
    // to its end.
    Tween other = TweenLocalPositionX(target.transform(), 1, 0.5f);
    engine.RunFrames(5);
    // Only the parent is destroyed, yet the fade on the child's image has to end too, because
    // children go with their parent.
    GameObject::Destroy(&parent);
    engine.RunFrames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(other.IsActive());
    RunSeconds(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(pos().x, 1.0f);
}

TEST_F(TweenTest, SceneLoadEndsTheOldScenesTweens) {
    engine.RegisterScene(0, [] { GameObject::Create("Fresh"); });
    Tween t = TweenLocalPositionX(target.transform(), 1, 1);
    // The fixture's target belongs to the old scene, so the checks after the load read only the
    // handle and the manager.
    engine.LoadScene(0);
    engine.RunFrames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.liveCount(), 0u);
}

}  // namespace
}  // namespace sky::testing
