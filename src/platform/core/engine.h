// The engine: objects, scenes by build index, the frame loop, time and waiting routines.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace sky {

// A part of the platform that takes its turn in the frame (physics, UI input, tweens, rendering).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Between frames, before time advances (ad callbacks, backend housekeeping).
    virtual void BeginFrame() {}
    // After Start, before the physics steps: which fingers are down and where, for the frame.
    virtual void ApplyHeldInput() {}
    // Then the driving controls write the car's inputs for the frame's physics steps.
    virtual void WriteDriveInputs() {}
    // After FixedUpdate of every component, with the physics step length.
    virtual void PhysicsStep(float dt) { (void)dt; }
    // Once after the frame's physics steps, before input and Update (collected trigger enters).
    virtual void AfterPhysics() {}
    virtual void ProcessInput() {}
    virtual void AdvanceTweens() {}
    virtual void Render() {}
    // Called at the end of the frame for each object removed, before it is freed.
    virtual void ObjectDestroyed(GameObject& object) { (void)object; }
};

// Where frame time comes from: the headless backend ticks a fixed length, the window measures.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    // Real seconds that the frame now starting stands for.
    virtual double NextFrameSeconds(int targetFrameRate) = 0;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; there is one at a time.
    static Engine& Get();
    static bool Exists();

    void SetClock(FrameClock* clock) { clock_ = clock; }
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Scenes by build index; a load replaces the scene at the end of the frame it is asked in.
    void RegisterScene(int index, std::function<void()> build);
    bool HasScene(int index) const { return scenes_.contains(index); }
    void LoadScene(int index);
    // Performs the load at once, between frames: the scene's objects are created and awake, and
    // none has started (the scenario runner acts there before the first frame).
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    // Runs fn with awakening held back, then wakes every component it created in order, so that
    // set-up code can fill fields before Awake sees them.
    void Build(const std::function<void()>& fn);

    // One frame: BeginFrame, time, a pending load, Start, held input, the driving controls'
    // writes, physics steps, their trigger enters, input and clicks, Update, routines, tweens,
    // LateUpdate, render, then destruction and a load asked for in the frame.
    void Frame();
    void RunFrames(int count);
    // Removes every object, run-long ones too, with their hooks; the app calls it at exit while
    // the services those hooks may use are still there.
    void DestroyAll();
    // Delivered between frames to every active component.
    void SetFocus(bool focused);

    // A scene set-up value for a class not created yet, applied before its Awake.
    void SetFieldOverride(const std::string& className, const std::string& field, Value value);

    // Every live component in creation order, and lookups for the scenario runner.
    const std::vector<Component*>& components() const { return components_; }
    Component* FindComponent(std::string_view className) const;
    GameObject* FindObject(std::string_view path, bool includeInactive) const;
    std::vector<GameObject*> roots() const;

    // Routines (used by Component and the awaitables).
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner);
    void Wait(Routine::Handle h, WaitKind kind, double seconds);
    bool StartChild(Routine::Handle parent, Routine::Handle child);
    std::size_t waitingRoutines() const { return waiting_.size(); }

    struct Clock {
        float timeScale = 1;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double realtime = 0;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
        int targetFrameRate = -1;
        int vSyncCount = 1;
        double physicsAccumulator = 0;
    };
    Clock& clock() { return time_; }

  private:
    friend class GameObject;
    friend class Component;

    GameObject& CreateObject(std::string name, GameObject* parent);
    void Attached(Component& component);
    void Activated(GameObject& object);
    void Deactivated(GameObject& object);
    void Wake(Component& component);
    void RequestDestroy(GameObject& object);
    void ApplyOverrides(Component& component);
    void RunStarts();
    void PhysicsPhase();
    void ResumeWaiting(bool physicsStep);
    void Step(Routine::Handle h);
    void Settle(Routine::Handle h);
    void DestroyRoutine(Routine::Handle h);
    void EndOfFrame();
    void PerformLoad();
    void FlushDestroyed();

    template <class Hook>
    void ForEachStarted(Hook hook);

    FrameClock* clock_ = nullptr;
    std::vector<EngineSystem*> systems_;
    std::map<int, std::function<void()>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int building_ = 0;
    std::vector<Component*> builtComponents_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<GameObject*> pendingDestroy_;
    std::uint64_t nextOrder_ = 0;
    std::map<std::string, std::vector<std::pair<std::string, Value>>, std::less<>> overrides_;

    std::vector<Routine::Handle> waiting_;
    std::vector<Routine::Handle> resumeScratch_;
    Routine::Handle running_;

    Clock time_;
};

}  // namespace sky
