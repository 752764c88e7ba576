// Waiting routines: each clock under the time scales in use, nesting, stopping and failures.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "hook_recorder.h"

namespace sky::testing {
namespace {

using Log = std::vector<std::string>;

// Owns the routines of a test and the reusable waits a controller would keep.
class RoutineHost : public Component {
    SKY_COMPONENT(RoutineHost)
  public:
    // A member, so the same wait object outlives each co_await and can be awaited again, as
    // ReuseWait does.
    WaitForSecondsRealtime halfSecond{0.5f};
};

const ClassInfo& RoutineHost::StaticInfo() {
    static const ClassInfo info = Describe<RoutineHost>("RoutineHost");
    return info;
}

// Sets its flag when the routine frame that holds it is freed.
struct FreedFlag {
    explicit FreedFlag(bool* f) : flag(f) {}
    // A copy would set the flag when it died, while the routine frame was still alive.
    FreedFlag(const FreedFlag&) = delete;
    ~FreedFlag() { *flag = true; }
    bool* flag;
};

// The end frame is written only after the wait, so a caller that starts it at 0 can tell a
// finished wait from a pending one. The target must outlive the routine.
Routine RealWait(float seconds, std::uint64_t* endFrame) {
    co_await WaitForSecondsRealtime(seconds);
    *endFrame = Time::frameCount();
}

Routine ScaledWait(float seconds, std::uint64_t* endFrame) {
    co_await WaitForSeconds{seconds};
    *endFrame = Time::frameCount();
}

// The flag latches: one resume outside a physics step, or with a delta other than 0.02, leaves it
// false for good. The loop has no end, so the caller must stop the routine before the two locals
// go out of scope.
Routine CountPhysicsSteps(int* count, bool* allInStep) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        ++*count;
        *allInStep = *allInStep && Time::inFixedStep() && Time::deltaTime() == 0.02f;
    }
}

Routine CountFrames(int* count) {
    for (;;) {
        co_await NextFrame{};
        ++*count;
    }
}

// It never waits; co_return is what makes this function a coroutine.
Routine Note(Log* log, std::string text) {
    log->push_back(text);
    co_return;
}

// The text is taken by value, so it is copied into the routine frame and is still there after the
// wait.
Routine NoteAfterFrame(Log* log, std::string text) {
    co_await NextFrame{};
    log->push_back(text);
}

Routine ReuseWait(RoutineHost* host, std::vector<std::uint64_t>* frames) {
    for (int i = 0; i < 3; ++i) {
        co_await host->halfSecond;
        frames->push_back(Time::frameCount());
    }
}

// With zero frames the loop is skipped and the child ends without ever suspending.
Routine Child(Log* log, int frames) {
    log->push_back("child begins");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    log->push_back("child ends");
}

Routine Parent(Log* log, int childFrames) {
    log->push_back("parent begins");
    co_await Child(log, childFrames);
    log->push_back("parent resumes");
    co_await Child(log, 0);
    log->push_back("parent ends");
}

Routine Grandparent(Log* log) {
    co_await Parent(log, 1);
    log->push_back("grandparent ends");
}

// With zero frames it throws during its first run, inside StartCoroutine; otherwise it throws when
// the engine resumes it.
Routine Throw(int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
    throw std::runtime_error("boom");
}

// The loop never ends, so the guard's flag is set only when the suspended frame is destroyed from
// outside.
Routine Guarded(bool* freed, Log* log) {
    FreedFlag guard(freed);
    for (;;) {
        co_await NextFrame{};
        log->push_back("tick");
    }
}

// The child never finishes by itself, so the last line would be logged only if stopping the child
// wrongly resumed its parent.
Routine GuardedParent(bool* parentFreed, bool* childFreed, Log* log) {
    FreedFlag guard(parentFreed);
    co_await Guarded(childFreed, log);
    log->push_back("parent after child");
}

class RoutineTest : public CoreTest {
  protected:
    RoutineTest() : object(GameObject::Create("Host")), host(object.AddComponent<RoutineHost>()) {
        engine.Frame();
    }
    // Frames run until the flag is set, or -1 when limit frames pass without it.
    template <class Done>
    int FramesUntil(Done done, int limit) {
        // Checks after each frame, so the result is the number of frames run, the finishing one
        // included.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame();
            if (done()) return i;
        }
        return -1;
    }

    // Must stay ahead of host, which is initialised from it.
    GameObject& object;
    RoutineHost& host;
};

// Normal speed, faster, almost stopped and fully stopped.
constexpr float kScales[] = {1.0f, 1.2f, 0.0001f, 0.0f};

TEST_F(RoutineTest, RealTimeWaitsEndOnTimeWhateverTheScale) {
    for (float scale : kScales) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        std::uint64_t start = Time::frameCount(), end = 0;
        host.StartCoroutine(RealWait(1.5f, &end));
        // 1.5 s at 60 frames a second is 90 frames, the same for each scale, even 0.
        EXPECT_EQ(FramesUntil([&] { return end != 0; }, 200), 90);
        EXPECT_EQ(end, start + 90);
    }
}

TEST_F(RoutineTest, ScaledWaitsStretchWithTheScale) {
    struct Case {
        float scale;
        int frames;  // -1: still waiting after the limit
    };
    // A frame adds 1/60 s times the scale. At 1.2 that is 0.02 s, so one second takes 50 frames;
    // at 0.0001 the whole limit of 1200 frames adds only 0.002 s.
    const Case cases[] = {{1.0f, 60}, {1.2f, 50}, {0.0001f, -1}, {0.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Time::SetTimeScale(c.scale);
        std::uint64_t end = 0;
        host.StartCoroutine(ScaledWait(1.0f, &end));
        EXPECT_EQ(FramesUntil([&] { return end != 0; }, 1200), c.frames);
        // Two of the cases are still waiting here and hold a pointer to this iteration's end, so
        // they must be stopped before it goes out of scope.
        host.StopAllCoroutines();
    }
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowThePhysicsPhase) {
    struct Case {
        float scale;
        int steps;  // in 60 frames
    };
    // Sixty frames are one real second. Divided by the 0.02 s step that gives 50 steps, or 60 at
    // scale 1.2; at 0.0001 the total stays far below one step.
    const Case cases[] = {{1.0f, 50}, {1.2f, 60}, {0.0001f, 0}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Time::SetTimeScale(c.scale);
        // Time left over from the previous case could add a step to this one.
        engine.clock().physicsAccumulator = 0;
        int count = 0;
        bool allInStep = true;
        host.StartCoroutine(CountPhysicsSteps(&count, &allInStep));
        engine.RunFrames(60);
        EXPECT_EQ(count, c.steps);
        EXPECT_TRUE(allInStep);
        host.StopAllCoroutines();
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAfterUpdate) {
    for (float scale : kScales) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        int count = 0;
        host.StartCoroutine(CountFrames(&count));
        // The routine has run to its first wait, which comes before the increment.
        EXPECT_EQ(count, 0);
        engine.RunFrames(5);
        EXPECT_EQ(count, 5);
        host.StopAllCoroutines();
    }
}

TEST_F(RoutineTest, RoutineStartedInUpdateResumesNextFrameBetweenUpdateAndLateUpdate) {
    HookRecorder& rec = Recorder("a");
    engine.Frame();
    bool started = false;
    rec.on["Update"] = [&] {
        // Only the first Update starts a routine; exchange returns the old value, so later ones
        // leave here.
        if (std::exchange(started, true)) return;
        rec.StartCoroutine(NoteAfterFrame(&log, "resumed"));
    };
    engine.Frame();
    // Drops the starting frame's entries. A routine that resumed too early, in that same frame,
    // would lose its line here and fail the check below.
    log.clear();
    engine.Frame();
    // At 50 steps to 60 frames some frames have no FixedUpdate, so running more or fewer frames
    // before this one can change the expected list.
    EXPECT_EQ(log, (Log{"a.FixedUpdate", "a.Update", "resumed", "a.LateUpdate"}));
}

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitAtOnce) {
    host.StartCoroutine(Note(&log, "ran"));
    EXPECT_EQ(log, (Log{"ran"}));
    EXPECT_EQ(engine.waitingRoutines(), 0u);
}

TEST_F(RoutineTest, OneRealTimeWaitObjectServesRepeatedWaits) {
    Time::SetTimeScale(0.0001f);
    std::vector<std::uint64_t> frames;
    const std::uint64_t start = Time::frameCount();
    host.StartCoroutine(ReuseWait(&host, &frames));
    engine.RunFrames(100);
    // Each wait takes 0.5 s, or 30 frames, so the object must count afresh on every co_await. The
    // tiny scale shows that it does not use scaled time.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{start + 30, start + 60, start + 90}));
    EXPECT_FLOAT_EQ(host.halfSecond.seconds(), 0.5f);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    host.StartCoroutine(Grandparent(&log));
    // One StartCoroutine call runs down through all three levels and stops at the child's first
    // wait.
    EXPECT_EQ(log, (Log{"parent begins", "child begins"}));
    engine.Frame();
    // A child that ends without waiting lets its parent go on without a pause.
    EXPECT_EQ(log, (Log{"parent begins", "child begins", "child ends", "parent resumes",
                        "child begins", "child ends", "parent ends", "grandparent ends"}));
    EXPECT_EQ(engine.waitingRoutines(), 0u);
}

TEST_F(RoutineTest, StopAllCoroutinesFromInsideARoutine) {
    int ticks = 0;
    host.StartCoroutine(CountFrames(&ticks));
    bool freed = false;
    host.StartCoroutine(Guarded(&freed, &log));
    // The lambda takes parameters instead of captures. Parameters are copied into the routine
    // frame, while captures would live in the lambda object, which is gone once this statement
    // ends.
    host.StartCoroutine([](RoutineHost* self, Log* log) -> Routine {
        co_await NextFrame{};
        self->StopAllCoroutines();
        log->push_back("runs on to its next wait");
        co_await NextFrame{};
        log->push_back("never");
    }(&host, &log));
    engine.RunFrames(3);
    // Routines resume in the order they were started, so this one and the guarded one each had a
    // turn before the third stopped them all.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(log, (Log{"tick", "runs on to its next wait"}));
    EXPECT_EQ(engine.waitingRoutines(), 0u);
}

TEST_F(RoutineTest, StopAllCoroutinesAfterAnotherRoutineEndedInTheSamePass) {
    // The first routine ends while the pass is still running; stopping must not touch it.
    host.StartCoroutine(NoteAfterFrame(&log, "first ends"));
    // Sits between the routine that has already ended and one that has not yet had its turn in
    // this pass.
    host.StartCoroutine([](RoutineHost* self) -> Routine {
        co_await NextFrame{};
        self->StopAllCoroutines();
    }(&host));
    int ticks = 0;
    host.StartCoroutine(CountFrames(&ticks));
    engine.RunFrames(3);
    EXPECT_EQ(log, (Log{"first ends"}));
    // The counter was next in the pass but was stopped before its first resume.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(engine.waitingRoutines(), 0u);
}

TEST_F(RoutineTest, StopAllCoroutinesFromInsideANestedRoutine) {
    for (bool childWaitsFirst : {false, true}) {
        SCOPED_TRACE(childWaitsFirst ? "after a wait" : "on the child's first run");
        log.clear();
        host.StartCoroutine([](RoutineHost* self, Log* log, bool wait) -> Routine {
            // Without the wait, the stop comes while StartCoroutine is still on the stack and
            // neither routine has suspended yet. With it, the stop comes from the engine's resume
            // pass. Either way the child ends at its next wait and must not hand control back to
            // the parent.
            co_await [](RoutineHost* self, bool wait) -> Routine {
                if (wait) co_await NextFrame{};
                self->StopAllCoroutines();
                co_await NextFrame{};
            }(self, wait);
            log->push_back("parent went on");
        }(&host, &log, childWaitsFirst));
        engine.RunFrames(3);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(engine.waitingRoutines(), 0u);
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponent) {
    bool freed = false, parentFreed = false, childFreed = false;
    host.StartCoroutine(Guarded(&freed, &log));
    host.StartCoroutine(GuardedParent(&parentFreed, &childFreed, &log));
    engine.Frame();
    // One tick comes from the plain routine and one from the child nested in the parent.
    EXPECT_EQ(log, (Log{"tick", "tick"}));
    GameObject::Destroy(&object);
    EXPECT_FALSE(freed) << "the component lives to the end of the frame";
    engine.Frame();
    EXPECT_TRUE(freed);
    // The parent is suspended on its child, so both frames have to be freed, not just the one that
    // was waiting for a frame.
    EXPECT_TRUE(parentFreed);
    EXPECT_TRUE(childFreed);
    EXPECT_EQ(engine.waitingRoutines(), 0u);
    engine.RunFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent after child"), 0);
}

TEST_F(RoutineTest, SceneLoadsEndRoutinesExceptThoseOfSurvivors) {
    bool sceneFreed = false, keptFreed = false;
    engine.RegisterScene(0, [&] {
        GameObject& kept = GameObject::Create("Kept");
        kept.DontDestroyOnLoad();
        kept.AddComponent<RoutineHost>().StartCoroutine(Guarded(&keptFreed, &log));
        GameObject::Create("Level").AddComponent<RoutineHost>().StartCoroutine(
            Guarded(&sceneFreed, &log));
    });
    engine.RegisterScene(1, [] {});
    engine.LoadScene(0);
    engine.Frame();
    engine.LoadScene(1);
    engine.Frame();
    EXPECT_TRUE(sceneFreed);
    EXPECT_FALSE(keptFreed);
    // After this, a single tick can come only from the routine on Kept.
    log.clear();
    engine.Frame();
    EXPECT_EQ(log, (Log{"tick"}));
    // keptFreed is a local of this test while the engine belongs to the fixture, so the routine
    // must be freed before the test body ends.
    GameObject::Destroy(GameObject::Find("Kept"));
    engine.Frame();
    EXPECT_TRUE(keptFreed);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndDoesNotEscape) {
    // 0 throws out of the first run inside StartCoroutine, 2 out of a resume during the second
    // frame.
    for (int framesFirst : {0, 2}) {
        SCOPED_TRACE(framesFirst);
        // Without this, the line logged in the first case would satisfy the second.
        DevLog::Clear();
        int ticks = 0;
        host.StartCoroutine(CountFrames(&ticks));
        EXPECT_NO_THROW(host.StartCoroutine(Throw(framesFirst)));
        EXPECT_NO_THROW(engine.RunFrames(3));
        EXPECT_TRUE(Logged("Routine failed: boom"));
        EXPECT_EQ(ticks, 3) << "the other routines go on";
        // The one still waiting is the frame counter.
        EXPECT_EQ(engine.waitingRoutines(), 1u);
        host.StopAllCoroutines();
    }
}

TEST_F(RoutineTest, ExceptionInANestedRoutineIsLogged) {
    host.StartCoroutine([](Log* log) -> Routine {
        co_await Throw(1);
        log->push_back("parent went on");
    }(&log));
    EXPECT_NO_THROW(engine.RunFrames(2));
    EXPECT_TRUE(Logged("Routine failed: boom"));
    // The failure leaves neither the child nor the parent that awaited it waiting.
    EXPECT_EQ(engine.waitingRoutines(), 0u);
}

}  // namespace
}  // namespace sky::testing
