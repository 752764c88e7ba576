// Game time: frame times under the time scales in use, the physics step count and the frame cap.
#include <cmath>
#include <vector>

#include "hook_recorder.h"

namespace sky::testing {
namespace {

// Counts physics steps and what the clock reads inside them.
class StepProbe : public EngineSystem {
  public:
    void PhysicsStep(float dt) override {
        ++steps;
        stepLengths.push_back(dt);
        deltaInStep.push_back(Time::deltaTime());
        unscaledInStep.push_back(Time::unscaledDeltaTime());
        // One reading outside a step turns the flag false, and it stays false until the probe is
        // reset.
        inFixedStep = inFixedStep && Time::inFixedStep();
    }
    int steps = 0;
    bool inFixedStep = true;
    std::vector<float> stepLengths, deltaInStep, unscaledInStep;
};

class TimeTest : public CoreTest {
  protected:
    TimeTest() { engine.AddSystem(&probe); }
    // The engine holds a plain pointer to the probe, so it must let go before the member is
    // destroyed.
    ~TimeTest() override { engine.RemoveSystem(&probe); }
    StepProbe probe;
};

constexpr float kScales[] = {1.0f, 1.2f, 0.0001f, 0.0f};

TEST_F(TimeTest, FrameTimesUnderEachScale) {
    for (float scale : kScales) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        const double timeBefore = Time::time();
        const double realBefore = Time::realtimeSinceStartup();
        // 60 frames of 1/60 s make one real second, so game time gains the scale itself: 1.2 s at
        // 1.2, nothing at 0. The clock runs on between cases, hence the differences.
        engine.RunFrames(60);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
        EXPECT_NEAR(Time::deltaTime(), scale / 60, 1e-7);
        EXPECT_NEAR(Time::time() - timeBefore, scale, 1e-6);
        EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 1.0, 1e-9);
        EXPECT_FALSE(Time::inFixedStep());
    }
}

TEST_F(TimeTest, PhysicsStepsPerSecondFollowTheScale) {
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    // Expected steps are frames / 60 * scale / 0.02. Six frames at scale 1 hold 0.1 s, so 5 steps;
    // 12000 frames at 0.0001 hold 200 s * 0.0001 = 0.02 s, just one step.
    const Case cases[] = {
        {1.0f, 60, 50},   {1.0f, 6, 5},        {1.2f, 60, 60}, {1.2f, 1, 1},
        {0.0001f, 60, 0}, {0.0001f, 12000, 1}, {0.0f, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", " << c.frames << " frames");
        // Time left over from the previous case would count towards this one's first step.
        engine.clock().physicsAccumulator = 0;
        Time::SetTimeScale(c.scale);
        probe.steps = 0;
        engine.RunFrames(c.frames);
        EXPECT_EQ(probe.steps, c.steps);
    }
}

TEST_F(TimeTest, AtScaleOneSixFramesHoldFiveStepsStartingOnTheSecond) {
    std::vector<int> perFrame;
    for (int i = 0; i < 6; ++i) {
        const int before = probe.steps;
        engine.Frame();
        perFrame.push_back(probe.steps - before);
    }
    // A frame adds 0.0167 s, short of a 0.02 s step, so the first has none. The second reaches
    // 0.0333, takes one step and leaves 0.0133; the remainder shrinks by 0.0033 a frame until the
    // sixth lands on 0.02 and leaves nothing.
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1}));
}

TEST_F(TimeTest, InsideThePhysicsPhaseFrameTimeReadsTheStepLength) {
    for (float scale : {1.0f, 1.2f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        probe = {};
        engine.RunFrames(10);
        // Without a step the loop below would check nothing and the flag would still be true.
        ASSERT_FALSE(probe.deltaInStep.empty());
        EXPECT_TRUE(probe.inFixedStep);
        for (std::size_t i = 0; i < probe.deltaInStep.size(); ++i) {
            EXPECT_FLOAT_EQ(probe.stepLengths[i], 0.02f);
            EXPECT_FLOAT_EQ(probe.deltaInStep[i], 0.02f);
            EXPECT_FLOAT_EQ(probe.unscaledInStep[i], 0.02f / scale);
        }
        EXPECT_NEAR(Time::deltaTime(), scale / 60, 1e-7) << "back to frame time after the phase";
    }
}

TEST_F(TimeTest, FixedUpdateSeesTheStepLength) {
    Time::SetTimeScale(1.2f);
    float seen = 0;
    HookRecorder& rec = Recorder("a");
    rec.on["FixedUpdate"] = [&] { seen = Time::deltaTime(); };
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(seen, 0.02f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, LongFramesAreCappedAtAThirdOfASecond) {
    FixedFrameClock clock(1.0);
    engine.SetClock(&clock);
    for (float scale : {1.0f, 1.2f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        engine.clock().physicsAccumulator = 0;
        probe.steps = 0;
        const double timeBefore = Time::time();
        const double realBefore = Time::realtimeSinceStartup();
        // The cap cuts the 1 s frame to 1/3 s before the scale applies, so at 1.2 game time gains
        // 0.4 s.
        engine.Frame();
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3);
        EXPECT_FLOAT_EQ(Time::deltaTime(), scale / 3);
        EXPECT_NEAR(Time::time() - timeBefore, scale / 3.0, 1e-6);
        EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup() - realBefore, 1.0) << "real time is real";
        // 0.3333 / 0.02 = 16.67 gives 16 steps and 0.4 / 0.02 gives 20; the small addend keeps a
        // quotient just under a whole number from losing a step.
        EXPECT_EQ(probe.steps, static_cast<int>(std::floor(scale / 3.0 / 0.02 + 1e-6)));
    }
    clock.seconds = 0.25;
    engine.Frame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f) << "shorter frames are not touched";
    // The clock is a local, so the engine must drop its pointer before the test returns.
    engine.SetClock(nullptr);
}

TEST_F(TimeTest, HeadlessFramesFollowTheTargetFrameRate) {
    EXPECT_EQ(Time::targetFrameRate(), -1);
    Time::SetTargetFrameRate(30);
    engine.Frame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 30);
    const std::uint64_t before = Time::frameCount();
    engine.RunFrames(30);
    EXPECT_EQ(Time::frameCount(), before + 30);
}

TEST_F(TimeTest, NegativeScaleClampsToZero) {
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace sky::testing
