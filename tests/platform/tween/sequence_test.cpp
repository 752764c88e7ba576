// Sequences: append and join timing, order of starts and callbacks, intervals, completion, kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace sky::testing {
namespace {

// Lays tweens, pauses and callbacks on a sequence's timeline, runs engine time forward and
// compares the targets and the logged callbacks at chosen moments. Append puts a step at the end,
// while Join starts one together with the last appended step. The calls can be chained, since each
// hands back the sequence, so an OnComplete inside the brackets of Append belongs to the tween and
// one after them to the sequence. Exact comparisons are made where a step has ended or not yet
// begun; in between, mostly ranges are checked.
class SequenceTest : public TweenFixture {
  protected:
    // The position set here is where a tween starts, since the tweens are given only their end.
    RectTransform& Rect(const std::string& name, Vec2 at) {
        auto& r = GameObject::Create(name).AddComponent<RectTransform>();
        r.anchoredPosition = at;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedStepsRunOneAfterAnotherForTheirTotalDuration) {
    // The menu entrance: two bars, a scale-up, a button; 1.75 s in all.
    auto& top = Rect("Top", {0, 500});
    auto& down = Rect("Down", {0, -500});
    GameObject& cars = GameObject::Create("Cars");
    // TweenScale takes a single number for all three axes, so this grows from nothing to {1, 1,
    // 1}.
    cars.transform().SetLocalScale({0, 0, 0});
    auto& coins = Rect("Coins", {900, 0});
    Sequence s = NewSequence();
    s.Append(TweenAnchoredPosition(top, {0, 0}, 0.5f).OnComplete([&] { log.push_back("top"); }))
        .Append(
            TweenAnchoredPosition(down, {0, 0}, 0.25f).OnComplete([&] { log.push_back("down"); }))
        .Append(TweenScale(cars.transform(), 1, 0.5f).OnComplete([&] { log.push_back("cars"); }))
        .Append(TweenAnchoredPosition(coins, {0, 0}, 0.5f));
    s.OnComplete([&] { log.push_back("sequence"); });
    // 0.5 + 0.25 + 0.5 + 0.5 s.
    EXPECT_FLOAT_EQ(s.totalDuration(), 1.75f);

    RunSeconds(0.5);
    EXPECT_EQ(top.anchoredPosition, (Vec2{0, 0}));
    // The second bar is due at exactly this moment and still stands at its start, so no step runs
    // ahead of its turn.
    EXPECT_EQ(down.anchoredPosition, (Vec2{0, -500}));
    RunSeconds(0.25);
    EXPECT_EQ(down.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(cars.transform().localScale(), (Vec3{0, 0, 0}));
    RunSeconds(0.5);
    EXPECT_EQ(cars.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(coins.anchoredPosition, (Vec2{900, 0}));
    RunSeconds(0.25);
    // At 1.5 s the last step, which runs from 1.25 to 1.75 s, is only halfway.
    EXPECT_GT(coins.anchoredPosition.x, 0);
    RunSeconds(0.25);
    EXPECT_EQ(coins.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"top", "down", "cars", "sequence"}));
    // More time after the end must not fire a callback twice.
    RunSeconds(1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SequenceTest, JoinedTweenRunsAlongsideTheLastAppendedOne) {
    auto& panel = Rect("Panel", {0, 1000});
    auto& data = Rect("Data", {0, -1000});
    auto& after = Rect("After", {5, 5});
    Sequence s = NewSequence();
    // The first join runs from 0 to 0.5 s beside the panel, the second from 1 to 1.25 s beside the
    // last append. Both move the same target but never at the same time.
    s.Append(TweenAnchoredPosition(panel, {0, 0}, 1).OnComplete([&] { log.push_back("panel"); }))
        .Join(TweenAnchoredPosition(data, {0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(TweenAnchoredPosition(after, {0, 0}, 0.5f))
        .Join(TweenAnchoredPosition(data, {0, 7}, 0.25f));
    // The join after the last append starts with it, at 1 s; the shorter joins do not add time.
    EXPECT_FLOAT_EQ(s.totalDuration(), 1.5f);
    RunSeconds(0.25);
    // Halfway through its 0.5 s. The linear ease set above makes this exactly half of -1000.
    EXPECT_NEAR(data.anchoredPosition.y, -500, 1e-2);
    EXPECT_GT(panel.anchoredPosition.y, 0);
    RunSeconds(0.75);
    EXPECT_EQ(panel.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(data.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(after.anchoredPosition, (Vec2{5, 5}));
    RunSeconds(0.25);
    EXPECT_EQ(data.anchoredPosition, (Vec2{0, 7}));
    EXPECT_NE(after.anchoredPosition, (Vec2{0, 0}));
    RunSeconds(0.25);
    EXPECT_EQ(after.anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"panel"}));
}

TEST_F(SequenceTest, LaterStepsStartFromWhereEarlierOnesLeftTheTarget) {
    // A fill bar: full, then back to its value with an overshoot below it.
    auto& bar = GameObject::Create("Bar").AddComponent<Image>();
    bar.fillAmount = 0;
    Sequence s = NewSequence();
    // Both tweens are made while the fill is 0, yet the second must run from 1 down to 0.6. Its
    // start is therefore read when its turn comes, not when it is made.
    s.Append(TweenFillAmount(bar, 1, 0.35f))
        .Append(TweenFillAmount(bar, 0.6f, 0.5f).SetEase(Ease::OutBack));
    RunSeconds(0.35);
    EXPECT_EQ(bar.fillAmount, 1.0f);
    // The overshoot lies inside the step, so the fill is sampled frame by frame. The ease goes
    // about a tenth too far: 1 - 0.4 * 1.1 = 0.56, below the 0.6 it settles at.
    float lowest = 1;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrames(1);
        lowest = std::min(lowest, bar.fillAmount);
    }
    EXPECT_LT(lowest, 0.6f);
    EXPECT_EQ(bar.fillAmount, 0.6f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestToTheEndInOrder) {
    auto& bar = GameObject::Create("Bar").AddComponent<Image>();
    bar.fillAmount = 0;
    Sequence s = NewSequence();
    s.Append(TweenFillAmount(bar, 1, 0.35f).OnComplete([&] { log.push_back("full"); }))
        .AppendCallback([&] { log.push_back("call"); })
        .Append(TweenFillAmount(bar, 0.6f, 0.5f).OnComplete([&] { log.push_back("settled"); }));
    s.OnComplete([&] { log.push_back("sequence"); });
    RunSeconds(0.2);
    // Overwritten in the middle of the first step, so the 0.6 below can come only from Complete.
    bar.fillAmount = 0;
    // No frame runs between this call and the checks: it ends the current step, runs the callback
    // and the last step, then reports the sequence itself.
    s.Complete();
    EXPECT_EQ(bar.fillAmount, 0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"full", "call", "settled", "sequence"}));
    // Completing again, or after it has ended, changes nothing.
    bar.fillAmount = 0;
    s.Complete();
    RunSeconds(1);
    EXPECT_EQ(bar.fillAmount, 0.0f);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SequenceTest, IntervalsAndCallbacksTakeTheirPlaceOnTheTimeline) {
    Sequence s = NewSequence();
    // Callbacks take no time, so the total is 0.5 + 0.25 + 0.25 s.
    s.AppendCallback([&] { log.push_back("at 0"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("at 0.5"); })
        .Append(TweenLocalPositionX(target.transform(), 1, 0.25f))
        .AppendInterval(0.25f);
    s.OnComplete([&] { log.push_back("end"); });
    EXPECT_FLOAT_EQ(s.totalDuration(), 1.0f);
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0"}));
    RunSeconds(0.5);
    EXPECT_EQ(log.back(), "at 0.5");
    RunSeconds(0.25);
    EXPECT_EQ(pos().x, 1.0f);
    // The tween is done, but the interval after it still holds back the end.
    EXPECT_EQ(log.size(), 2u);
    RunSeconds(0.25);
    EXPECT_EQ(log.back(), "end");
}

TEST_F(SequenceTest, ShortStepsEachFinishEvenWhenAFrameCoversSeveral) {
    // Hiding a panel: three steps of 0.0001 s all land in one frame, in order.
    auto& bg = GameObject::Create("BG").AddComponent<Image>();
    auto& modes = Rect("Modes", {0, 0});
    auto& levels = Rect("Levels", {0, 0});
    Sequence s = NewSequence();
    // The time a step leaves over in a frame must pass on to the next one. Otherwise each step
    // would cost a frame of its own, and only the first would be done here.
    s.Append(TweenAlpha(bg, 0, 0.0001f))
        .Append(TweenAnchoredPosition(modes, {-1000, 0}, 0.0001f))
        .Append(TweenAnchoredPosition(levels, {1000, 0}, 0.0001f));
    s.OnComplete([&] { log.push_back("hidden"); });
    engine.RunFrames(1);
    EXPECT_EQ(bg.color.a, 0.0f);
    EXPECT_EQ(modes.anchoredPosition, (Vec2{-1000, 0}));
    EXPECT_EQ(levels.anchoredPosition, (Vec2{1000, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"hidden"}));
}

TEST_F(SequenceTest, KillStopsEveryChildWhereItIs) {
    int done = 0;
    // The handle is kept after the append, so the test can ask whether the child died with its
    // sequence.
    Tween child = TweenLocalPositionX(target.transform(), 10, 1).OnComplete([&] { ++done; });
    Sequence s = NewSequence();
    // Child and sequence both count into done, so 0 below means that neither reported completion.
    s.Append(child).OnComplete([&] { ++done; });
    RunSeconds(0.25);
    const Vec3 at = pos();
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    RunSeconds(1);
    // A kill leaves the target where it was, neither back at its start nor at its end.
    EXPECT_EQ(pos(), at);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(SequenceTest, DestroyedTargetDropsItsStepAndTheRestPlayOn) {
    GameObject& doomed = GameObject::Create("Doomed");
    int done = 0;
    Sequence s = NewSequence();
    s.Append(TweenLocalPositionX(doomed.transform(), 1, 0.5f).OnComplete([&] {
         ++done;
     })).Append(TweenLocalPositionX(target.transform(), 2, 0.5f));
    s.OnComplete([&] { ++done; });
    // The first step is under way, though far from its end, when its target goes.
    engine.RunFrames(3);
    GameObject::Destroy(&doomed);
    // One second covers the whole timeline, so the second step ends in time even if the dropped
    // step still takes up its half second.
    RunSeconds(1);
    EXPECT_EQ(pos().x, 2.0f);
    // Only the sequence's own callback ran; the dropped step never reports completion.
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, UnscaledSequenceRunsAtTimeScaleZero) {
    Sequence s = NewSequence();
    s.Append(TweenLocalPositionX(target.transform(), 1, 0.5f));
    // Set on the sequence alone, this carries its child along too; on scaled time nothing would
    // move at a scale of 0.
    s.SetUnscaled();
    Time::SetTimeScale(0);
    RunSeconds(0.5);
    EXPECT_EQ(pos().x, 1.0f);
}

TEST_F(SequenceTest, ASequenceCanHoldAnother) {
    Sequence inner = NewSequence();
    inner.Append(TweenLocalPositionX(target.transform(), 1, 0.25f))
        .Append(TweenLocalPositionX(target.transform(), 2, 0.25f));
    Sequence outer = NewSequence();
    // The inner sequence counts as one step of its full 0.5 s, so the outer one lasts 1 s.
    outer.AppendInterval(0.5f).Append(inner).OnComplete([&] { log.push_back("outer"); });
    EXPECT_FLOAT_EQ(outer.totalDuration(), 1.0f);
    // 0.75 s is 0.25 s into the inner sequence, just where its first step ends.
    RunSeconds(0.75);
    EXPECT_EQ(pos().x, 1.0f);
    RunSeconds(0.25);
    EXPECT_EQ(pos().x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
}

}  // namespace
}  // namespace sky::testing
