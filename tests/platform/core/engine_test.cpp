// The frame loop: hook order and counts, activation, set-up builds, scene loads and destruction.
#include <string>
#include <utility>
#include <vector>

#include "hook_recorder.h"

namespace sky::testing {
namespace {

using Log = std::vector<std::string>;

// Adds nothing to CoreTest, which supplies the engine, the log and the recorders; it gives these
// tests a suite name of their own.
class EngineTest : public CoreTest {};

// Physics steps are 0.02 s apart. One frame at 60 a second adds about 0.0167 s, too little for a
// step; after two it is 0.0333 s, enough for one. Hence the single FixedUpdate, in the second
// frame.
TEST_F(EngineTest, HooksArriveInFrameOrderOverALifetime) {
    GameObject& object = GameObject::Create("A");
    Recorder(object, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    // At 60 frames a second the first frame holds no physics step, the second one.
    engine.RunFrames(2);
    GameObject::Destroy(&object);
    EXPECT_EQ(log.size(), 8u) << "destruction waits for the end of the frame";
    // The frame that carries out the destruction gives the object no further FixedUpdate or
    // Update, only OnDisable and OnDestroy, which makes ten entries.
    engine.Frame();
    EXPECT_EQ(log,
              (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                   "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    engine.RunFrames(3);
    EXPECT_EQ(log.size(), 10u);
}

// Takes a pointer because the routine goes on after the call has returned: the entry must land in
// the test's log, not in a copy.
Routine NoteNextFrame(Log* log) {
    co_await NextFrame{};
    log->push_back("routine.NextFrame");
}

TEST_F(EngineTest, OneFrameTakesItsPhasesInOrder) {
    // Writes to the same log as the component's hooks, so one list shows how the engine's system
    // phases interleave with them.
    SystemRecorder system(log, "sys");
    engine.AddSystem(&system);
    HookRecorder& a = Recorder("a");
    // Each Update starts a routine. The one from the second frame would resume in a third, which
    // does not run, so it leaves no entry.
    a.on["Update"] = [&] { a.StartCoroutine(NoteNextFrame(&log)); };
    // Drops Awake and OnEnable, which ran as the component was added; the comparison begins with
    // the first frame.
    log.clear();
    Time::SetTargetFrameRate(50);  // one physics step a frame
    engine.RunFrames(2);
    // The system is a local and is destroyed before the fixture's engine, so it must be taken out
    // of the engine first.
    engine.RemoveSystem(&system);
    // The held input and the driving controls come before the steps, so what a player does
    // as a frame begins acts in that frame's physics; trigger enters follow the steps.
    EXPECT_EQ(log,
              (Log{"sys.BeginFrame", "a.Start", "sys.ApplyHeldInput", "sys.WriteDriveInputs",
                   "a.FixedUpdate", "sys.PhysicsStep", "sys.AfterPhysics", "sys.ProcessInput",
                   "a.Update", "sys.AdvanceTweens", "a.LateUpdate", "sys.Render",
                   // the second frame: the routine started in the first one's Update
                   "sys.BeginFrame", "sys.ApplyHeldInput", "sys.WriteDriveInputs", "a.FixedUpdate",
                   "sys.PhysicsStep", "sys.AfterPhysics", "sys.ProcessInput", "a.Update",
                   "routine.NextFrame", "sys.AdvanceTweens", "a.LateUpdate", "sys.Render"}));
}

TEST_F(EngineTest, HookCountsOverOneSecond) {
    Recorder("a");
    // Sixty frames at 60 a second make one second, which holds 50 physics steps of 0.02 s. The
    // remaining time is carried from frame to frame; otherwise no frame would ever reach a step.
    engine.RunFrames(60);
    const std::vector<std::pair<std::string, int>> expected = {
        {"a.Awake", 1},   {"a.OnEnable", 1},    {"a.Start", 1},     {"a.FixedUpdate", 50},
        {"a.Update", 60}, {"a.LateUpdate", 60}, {"a.OnDisable", 0}, {"a.OnDestroy", 0}};
    for (const auto& [hook, count] : expected) EXPECT_EQ(Count(hook), count) << hook;
}

// A phase finishes for all components before the next begins: both Starts come before the first
// Update, and so on.
TEST_F(EngineTest, ComponentsRunInCreationOrderWithinEachPhase) {
    Recorder("a");
    Recorder("b");
    log.clear();
    engine.RunFrames(2);
    EXPECT_EQ(log, (Log{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                        "b.LateUpdate", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                        "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(EngineTest, AwakeWaitsForActivation) {
    struct Case {
        const char* name;
        bool parentActive;
        bool selfActive;
        bool enabled;
    };
    const Case cases[] = {
        {"object inactive", true, false, true},
        {"parent inactive", false, true, true},
        {"both inactive", false, false, true},
        {"inactive and disabled", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject& parent = GameObject::Create("P");
        GameObject& child = GameObject::Create("C", &parent);
        parent.SetActive(c.parentActive);
        child.SetActive(c.selfActive);
        HookRecorder& rec = Recorder(child, "c");
        rec.SetEnabled(c.enabled);
        // A whole frame passes while the object is inactive, to show that running frames does not
        // wake it either.
        engine.Frame();
        EXPECT_TRUE(log.empty());

        // Both calls are made in every case. For an object that is already active the call changes
        // nothing, so the component wakes once, when the last inactive link becomes active.
        parent.SetActive(true);
        child.SetActive(true);
        // A disabled component on an active object still gets its Awake, but neither OnEnable nor
        // Start.
        const Log woken = c.enabled ? Log{"c.Awake", "c.OnEnable"} : Log{"c.Awake"};
        EXPECT_EQ(log, woken);
        engine.Frame();
        EXPECT_EQ(Count("c.Start"), c.enabled ? 1 : 0);
        // Destroys the child along with the parent, so the next case does not pick up hooks from
        // this one.
        GameObject::Destroy(&parent);
        engine.Frame();
    }
}

TEST_F(EngineTest, DeactivationPausesHooksAndReactivationDoesNotRepeatAwakeOrStart) {
    GameObject& parent = GameObject::Create("P");
    Recorder(parent, "p");
    Recorder(GameObject::Create("C", &parent), "c");
    engine.Frame();
    log.clear();

    parent.SetActive(false);
    // Sleeping goes from the children up and waking from the parents down, so a child is never
    // enabled while its parent is still asleep.
    EXPECT_EQ(log, (Log{"c.OnDisable", "p.OnDisable"})) << "children go to sleep first";
    engine.RunFrames(3);
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"p.OnEnable", "c.OnEnable"})) << "parents wake first";
    engine.Frame();
    // Counted since the log was cleared: all four must stay at zero because both components had
    // already awoken and started in the first frame.
    EXPECT_EQ(Count("p.Start") + Count("p.Awake") + Count("c.Start") + Count("c.Awake"), 0);
    EXPECT_EQ(Count("p.Update"), 1);
}

TEST_F(EngineTest, EnabledFlagPairsOnEnableWithOnDisable) {
    HookRecorder& rec = Recorder("a");
    log.clear();
    rec.SetEnabled(false);
    // Setting the same value again is no change, so there is no second OnDisable in the log.
    rec.SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(log, (Log{"a.OnDisable"})) << "a disabled component neither starts nor updates";
    // The component was disabled before its first frame and so never started. Start comes in the
    // first frame after it is enabled, ahead of its FixedUpdate.
    rec.SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                        "a.LateUpdate"}));
}

TEST_F(EngineTest, BuildHoldsAwakeBackUntilSetUpIsDone) {
    HookRecorder* a = nullptr;
    HookRecorder* b = nullptr;
    // Components made inside Build() are created at once, but their hooks wait until the outermost
    // call returns. The pointers are declared outside so that they can be checked afterwards.
    engine.Build([&] {
        a = &Recorder("a");
        b = &Recorder("b");
        GameObject& hidden = GameObject::Create("Hidden");
        Recorder(hidden, "h");
        hidden.SetActive(false);
        a->setting = 7;
        // The end of an inner Build() releases nothing, so n wakes together with a and b, in
        // creation order.
        engine.Build([&] { Recorder("n"); });  // nested: still held back
        EXPECT_TRUE(log.empty());
    });
    EXPECT_EQ(a->settingAtAwake, 7) << "Awake sees the values the set-up wrote";
    EXPECT_EQ(log,
              (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "n.Awake", "n.OnEnable"}));
    log.clear();
    // The object was inactive when the build ended, so it got no Awake then; it is found here
    // while still inactive, and activating it wakes it as usual.
    engine.FindObject("Hidden", true)->SetActive(true);
    EXPECT_EQ(log, (Log{"h.Awake", "h.OnEnable"}));
}

TEST_F(EngineTest, FieldOverrideReachesAwake) {
    // The override is looked up by class and field name and applied before Awake, so the component
    // already sees 42 in that hook.
    engine.SetFieldOverride("HookRecorder", "setting", 42);
    HookRecorder& rec = Recorder("a");
    EXPECT_EQ(rec.settingAtAwake, 42);
}

TEST_F(EngineTest, BuildWakesExistingObjectsItActivates) {
    GameObject& kept = GameObject::Create("Kept");
    Recorder(kept, "k");
    GameObject& asleep = GameObject::Create("Asleep");
    asleep.SetActive(false);
    Recorder(asleep, "s");
    // Kept has been awake before, while Asleep never was. That is why the build gives the first
    // only OnEnable and the second Awake as well.
    kept.SetActive(false);
    log.clear();

    engine.Build([&] {
        kept.SetActive(true);
        asleep.SetActive(true);
    });
    EXPECT_EQ(log, (Log{"k.OnEnable", "s.Awake", "s.OnEnable"}));
    engine.Frame();
    EXPECT_EQ(Count("k.Update"), 1);
    EXPECT_EQ(Count("s.Update"), 1);
}

TEST_F(EngineTest, ComponentEnabledByStartStartsInTheSamePass) {
    // The enabled one comes after or before the enabler in creation order.
    for (bool enabledFirst : {false, true}) {
        SCOPED_TRACE(enabledFirst ? "enabled one created first" : "enabler created first");
        log.clear();
        HookRecorder* enabled = nullptr;
        HookRecorder* enabler = nullptr;
        if (enabledFirst) enabled = &Recorder("late");
        enabler = &Recorder("enabler");
        if (!enabledFirst) enabled = &Recorder("late");
        enabled->SetEnabled(false);
        // Enabling from inside another component's Start must be noticed while the engine is still
        // going through its starts, even for a component whose turn has already passed.
        enabler->on["Start"] = [enabled] { enabled->SetEnabled(true); };
        engine.Frame();
        EXPECT_EQ(Count("late.Start"), 1);
        EXPECT_EQ(Count("late.Update"), 1);
        // Destroy() only requests removal; the frame that follows carries it out and leaves the
        // engine empty for the second round.
        for (GameObject* root : engine.roots()) GameObject::Destroy(root);
        engine.Frame();
    }
}

TEST_F(EngineTest, ComponentAddedDuringStartStartsInTheSamePass) {
    HookRecorder& a = Recorder("a");
    // Awake and OnEnable of the new component run inside this hook; its Start follows in the same
    // pass, before anyone's Update.
    a.on["Start"] = [this] { Recorder("added"); };
    engine.Frame();
    EXPECT_EQ(log,
              (Log{"a.Awake", "a.OnEnable", "a.Start", "added.Awake", "added.OnEnable",
                   "added.Start", "a.Update", "added.Update", "a.LateUpdate", "added.LateUpdate"}));
}

TEST_F(EngineTest, DestroyStopsHooksAtOnceAndFreesAtTheEndOfTheFrame) {
    HookRecorder& a = Recorder("a");
    GameObject& target = GameObject::Create("B");
    Recorder(target, "b");
    Recorder(GameObject::Create("Child", &target), "child");
    engine.Frame();
    log.clear();
    bool destroyed = false;
    a.on["Update"] = [&] {
        // exchange() returns the old value, so the first call goes on to destroy the target and
        // any later one returns here.
        if (std::exchange(destroyed, true)) return;
        GameObject::Destroy(&target);
        EXPECT_EQ(GameObject::Find("B"), nullptr) << "a destroyed object is not found";
    };
    // Physics comes before Update, so b and child still get FixedUpdate. The recorder a was
    // created first, so its Update destroys them before theirs would run. At the end of the frame
    // the child is taken down before its parent.
    engine.Frame();
    EXPECT_EQ(
        log, (Log{"a.FixedUpdate", "b.FixedUpdate", "child.FixedUpdate", "a.Update", "a.LateUpdate",
                  "child.OnDisable", "child.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(engine.roots().size(), 1u);
    EXPECT_EQ(engine.components().size(), 1u);
}

TEST_F(EngineTest, DestroyingANeverAwokenComponentSkipsOnDestroy) {
    GameObject& object = GameObject::Create("A");
    // Made inactive before the component is added, so Awake never runs; OnDisable and OnDestroy
    // are owed only to components that had it.
    object.SetActive(false);
    Recorder(object, "a");
    GameObject::Destroy(&object);
    engine.Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, ObjectDestroyedInOnDestroyGoesInTheSameFlush) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    // Destroys another object while the engine is already removing the first. The request has to
    // be handled in the same pass, not left for the next frame.
    Recorder(first, "f").on["OnDestroy"] = [&] { GameObject::Destroy(&second); };
    Recorder(second, "s");
    GameObject::Destroy(&first);
    engine.Frame();
    EXPECT_EQ(Count("s.OnDestroy"), 1);
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(EngineTest, FocusReachesLiveComponentsOnly) {
    Recorder("on");
    // Adding the second recorder and disabling it leaves entries of their own, which are dropped
    // before the focus changes.
    Recorder("off").SetEnabled(false);
    log.clear();
    engine.SetFocus(false);
    engine.SetFocus(true);
    EXPECT_EQ(log, (Log{"on.Focus(false)", "on.Focus(true)"}));
}

// Registers two scenes and loads the first, so each test begins with Keep, its child and old
// already started. Scene 0 marks Keep to survive later loads; scene 1 holds a single recorder.
class SceneLoadTest : public CoreTest {
  protected:
    SceneLoadTest() {
        engine.RegisterScene(0, [this] {
            GameObject& keep = GameObject::Create("Keep");
            Recorder(keep, "keep");
            Recorder(GameObject::Create("KeepChild", &keep), "keepChild");
            keep.DontDestroyOnLoad();
            Recorder("old");
        });
        engine.RegisterScene(1, [this] { Recorder("new"); });
        // LoadScene() only asks for the load; the following Frame() performs it and also runs the
        // scene's first hooks.
        engine.LoadScene(0);
        engine.Frame();
    }
};

TEST_F(SceneLoadTest, LoadBetweenFramesHappensAtTheStartOfTheNextFrame) {
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_EQ(Count("old.Start"), 1) << "the loaded scene starts in the frame of its load";
}

TEST_F(SceneLoadTest, LoadReplacesEverythingButSurvivorsAtTheEndOfTheRequestingFrame) {
    // Looks up by class name and gets the first match, which is the recorder on Keep because scene
    // 0 creates it first. The cast gives access to its hook table.
    HookRecorder* keep = dynamic_cast<HookRecorder*>(engine.FindComponent("HookRecorder"));
    ASSERT_NE(keep, nullptr);
    // Asks for the load in the middle of a frame; the active index must stay 0 until that frame is
    // over.
    keep->on["Update"] = [this] {
        engine.LoadScene(1);
        EXPECT_EQ(engine.activeSceneIndex(), 0);
    };
    log.clear();
    engine.Frame();
    // Keep survives the load, so its hook would ask for scene 1 again in the next frame if it were
    // left in place.
    keep->on.clear();

    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_FALSE(engine.sceneLoadPending());
    // The old scene finishes its frame; the new one wakes at its end and starts next frame.
    EXPECT_EQ(log, (Log{"keep.FixedUpdate", "keepChild.FixedUpdate", "old.FixedUpdate",
                        "keep.Update", "keepChild.Update", "old.Update", "keep.LateUpdate",
                        "keepChild.LateUpdate", "old.LateUpdate", "old.OnDisable", "old.OnDestroy",
                        "new.Awake", "new.OnEnable"}));
    // Only Keep was marked to survive; its child stays because it belongs to it.
    EXPECT_NE(GameObject::Find("Keep/KeepChild"), nullptr);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("new"), nullptr);
    log.clear();
    engine.Frame();
    EXPECT_EQ(Count("new.Start"), 1);
    EXPECT_EQ(Count("keep.Start"), 0);
}

// The log is not cleared after the fixture's first load, so the counts include it: old awakes once
// there and once here, with one OnDestroy in between.
TEST_F(SceneLoadTest, ReloadingTheSameSceneBuildsItAfresh) {
    engine.LoadScene(0);
    engine.Frame();
    EXPECT_EQ(Count("old.OnDestroy"), 1);
    EXPECT_EQ(Count("old.Awake"), 2);
    EXPECT_EQ(Count("keep.OnDestroy"), 0);
    // The survivor is kept and the new scene's set-up makes a second one next to it.
    EXPECT_EQ(Count("keep.Awake"), 2);
}

// An index that was not registered must not tear anything down: the message is logged, scene 0
// stays active and old is not destroyed.
TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndIgnored) {
    engine.LoadScene(7);
    engine.Frame();
    EXPECT_TRUE(Logged("Scene 7 is not in the build"));
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_EQ(Count("old.OnDestroy"), 0);
}

}  // namespace
}  // namespace sky::testing
