// The frame loop, scene loads, object lifetimes and the routine scheduler.
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/time.h"

namespace sky {
namespace {

// Drives the game one frame at a time and owns its objects, scene builders and coroutine frames.
// Most requests made during a frame are deferred: LoadScene stores an index for PerformLoad,
// RequestDestroy flags objects that FlushDestroyed frees later, and a suspended routine sits in
// waiting_ until ResumeWaiting finds its condition met. A component goes through Attached, Wake
// and RunStarts before it gets per-frame hooks, and its awoken_, live_, started_ and destroyed_
// flags decide which calls reach it. This pointer backs Get() and Exists(), so the constructor
// must run before either can see an engine.
Engine* current = nullptr;

// A long frame (a stall, a debugger stop) counts as at most this much time, so the physics
// accumulator never spirals.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
// Waits that fall short of their deadline by less than this count as passed: frame lengths
// are sums of fractions that do not add up exactly.
constexpr double kWaitSlack = 1e-6;

}  // namespace

Engine::Engine() {
    assert(current == nullptr && "only one engine may live at a time");
    current = this;
}

Engine::~Engine() {
    // Must come before current is cleared, because the OnDisable and OnDestroy hooks it runs may
    // call Get().
    DestroyAll();
    for (Routine::Handle h : waiting_) h.destroy();
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
    systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

void Engine::RegisterScene(int index, std::function<void()> build) {
    scenes_[index] = std::move(build);
}

void Engine::LoadScene(int index) {
    if (!scenes_.contains(index)) {
        DevLog::Write("Scene " + std::to_string(index) + " is not in the build");
        return;
    }
    // A second valid request before the load happens replaces the first, so only the last index is
    // loaded.
    pendingScene_ = index;
}

void Engine::LoadSceneNow(int index) {
    LoadScene(index);
    if (pendingScene_ == index) PerformLoad();
}

void Engine::Build(const std::function<void()>& fn) {
    // A depth count, not a flag, so that Builds can nest: only the outermost one wakes what was
    // created.
    ++building_;
    fn();
    if (--building_ > 0) return;
    std::vector<Component*> built;
    // The list is emptied before any Awake runs, so a Build started from an Awake collects only
    // its own components.
    built.swap(builtComponents_);
    // All overrides go in before the first Awake, so an Awake that reads another component of the
    // same set-up sees its final values.
    for (Component* c : built) ApplyOverrides(*c);
    for (Component* c : built)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) Wake(*c);
}

void Engine::SetFieldOverride(const std::string& className, const std::string& field, Value value) {
    // Values for the same field pile up and are set in this order, so the last one added wins.
    overrides_[className].emplace_back(field, std::move(value));
}

void Engine::ApplyOverrides(Component& component) {
    auto it = overrides_.find(component.Info().name);
    if (it == overrides_.end()) return;
    for (const auto& [name, value] : it->second)
        if (const FieldInfo* field = component.Info().Field(name)) field->set(&component, value);
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject& object = *objects_.back();
    if (parent) object.SetParent(parent);
    return object;
}

void Engine::Attached(Component& component) {
    // The number only grows, so components_ stays sorted by creation, and Activated can tell
    // components of a running set-up from older ones.
    component.createdOrder_ = nextOrder_++;
    components_.push_back(&component);
    ClassRegistry::Register(component.Info());
    if (building_ > 0) {
        builtComponents_.push_back(&component);
        return;
    }
    ApplyOverrides(component);
    if (component.object_->activeInHierarchy()) Wake(component);
}

void Engine::Wake(Component& c) {
    // Awake runs once in a component's life, even if it is disabled, while OnEnable runs each time
    // it turns live.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake on purpose: Awake may have disabled or destroyed the component, or
    // switched its object off.
    if (c.enabled_ && !c.live_ && !c.destroyed_ && c.object_->activeInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
    }
}

void Engine::Activated(GameObject& object) {
    // Walks by index and reads the size again each time, since a hook may add components to this
    // object and move the array.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Components of a set-up still running wake when it ends; older ones wake now.
        if (building_ > 0 && !builtComponents_.empty() &&
            c.createdOrder_ >= builtComponents_.front()->createdOrder_)
            continue;
        Wake(c);
    }
}

void Engine::Deactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) {
            // Cleared before the hook, so that a nested Deactivated from inside OnDisable does not
            // call it twice.
            c.live_ = false;
            c.OnDisable();
        }
    }
}

void Engine::RequestDestroy(GameObject& object) {
    // Keeps an object from being queued twice, which would run its OnDestroy hooks twice.
    if (object.destroyed_) return;
    object.destroyed_ = true;
    for (auto& c : object.components_) c->destroyed_ = true;
    // Children are queued ahead of their parent, so their hooks run first: root A with child B
    // gives the queue B, A.
    for (GameObject* child : object.children_) RequestDestroy(*child);
    pendingDestroy_.push_back(&object);
}

void Engine::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* object : batch) {
            for (auto& c : object->components_) {
                if (c->live_) {
                    c->live_ = false;
                    c->OnDisable();
                }
                // A component that never woke gets no OnDestroy, so the hook can count on Awake
                // having run.
                if (c->awoken_) c->OnDestroy();
                StopRoutines(c.get());
            }
            for (EngineSystem* s : systems_) s->ObjectDestroyed(*object);
        }
        for (GameObject* object : batch) {
            // A parent that is going too keeps its list untouched, since it is freed in the same
            // flush; only a surviving parent must forget the child.
            if (object->parent_ && !object->parent_->destroyed_)
                std::erase(object->parent_->children_, object);
        }
    }
    // Freed only once every batch has run its hooks: an OnDestroy may have asked for more
    // objects to go, and those still wait in the queue.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    // Must follow the erase on components_, whose test reads each component's flag: the components
    // are freed along with their objects here.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Engine::StartRoutine(Component* owner, Routine routine) {
    // From here the engine owns the coroutine frame and has to destroy it on each path. The first
    // stretch of the routine runs inside this call, up to its first wait or its end.
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().owner = owner;
    Step(h);
}

void Engine::StopRoutines(Component* owner) {
    // A routine that stops its own owner is running now: it is flagged and freed once it yields.
    // Those in the middle of a resume pass are flagged and freed when the pass reaches them.
    for (Routine::Handle h : waiting_)
        if (h.promise().owner == owner) h.promise().cancelled = true;
    for (Routine::Handle h : resumeScratch_)
        if (h && h.promise().owner == owner) h.promise().cancelled = true;
    if (running_ && running_.promise().owner == owner) running_.promise().cancelled = true;
    std::erase_if(waiting_, [this](Routine::Handle h) {
        if (!h.promise().cancelled) return false;
        // Takes the whole chain of parents too. Those are not in waiting_ themselves, because
        // Settle leaves out a routine that waits on a child, so no stale handle stays in the list.
        DestroyRoutine(h);
        return true;
    });
}

void Engine::DestroyRoutine(Routine::Handle h) {
    // A parent waiting on this routine goes with it: its owner is the same.
    Routine::Handle parent = h.promise().parent;
    // The parent had to be read beforehand, as the promise lives in the frame freed here.
    h.destroy();
    if (parent) DestroyRoutine(parent);
}

void Engine::Wait(Routine::Handle h, WaitKind kind, double seconds) {
    auto& p = h.promise();
    p.wait = kind;
    // Remembering the frame keeps the timed and next-frame waits from ending in the frame they
    // began.
    p.frame = time_.frameCount;
    // Scaled waits follow game time: 2 seconds asked for at time 10 end at 12, which at a
    // timeScale of 0.5 takes about 4 real seconds.
    if (kind == WaitKind::ScaledSeconds) p.deadline = time_.time + seconds;
    if (kind == WaitKind::RealSeconds) p.deadline = time_.realtime + seconds;
}

// Runs the child at once, up to its first wait. False means it has already finished and been
// freed; true means the parent is now linked to it or has been cancelled.
bool Engine::StartChild(Routine::Handle parent, Routine::Handle child) {
    child.promise().owner = parent.promise().owner;
    Routine::Handle outer = running_;
    running_ = child;
    child.resume();
    running_ = outer;
    if (child.promise().cancelled) {
        // Its owner's routines were stopped from inside it: the parent, suspended in this very
        // await, goes too, freed by whoever resumed it once it has left the await.
        child.destroy();
        parent.promise().cancelled = true;
        return true;
    }
    if (child.done()) {
        // The error stops here: it is logged, and the parent carries on as if the child had ended
        // normally.
        if (child.promise().error) {
            try {
                std::rethrow_exception(child.promise().error);
            } catch (const std::exception& e) {
                DevLog::Write(std::string("Routine failed: ") + e.what());
            } catch (...) {
                DevLog::Write("Routine failed");
            }
        }
        child.destroy();
        return false;
    }
    child.promise().parent = parent;
    parent.promise().wait = WaitKind::Child;
    // Queues the child, unless it waits on a child of its own; then only the innermost routine is
    // in waiting_.
    Settle(child);
    return true;
}

void Engine::Step(Routine::Handle h) {
    // Steps nest when a routine starts another, so the outer one is put back afterwards for
    // StopRoutines to recognise.
    Routine::Handle outer = running_;
    running_ = h;
    h.promise().wait = WaitKind::None;
    h.resume();
    running_ = outer;
    Settle(h);
}

// Decides what becomes of a routine that has just yielded: freed, queued again or finished. The
// handle may be dead afterwards, so callers must not touch it.
void Engine::Settle(Routine::Handle h) {
    auto& p = h.promise();
    if (p.cancelled) {
        DestroyRoutine(h);
        return;
    }
    if (!h.done()) {
        if (p.wait != WaitKind::Child) waiting_.push_back(h);
        return;
    }
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            DevLog::Write(std::string("Routine failed: ") + e.what());
        } catch (...) {
            DevLog::Write("Routine failed");
        }
    }
    Routine::Handle parent = p.parent;
    h.destroy();
    // The parent resumes right away, in the same pass, so awaiting a child costs no extra frame at
    // its end.
    if (parent) Step(parent);
}

void Engine::ResumeWaiting(bool physicsStep) {
    resumeScratch_.clear();
    // Waits begun during the pass land in the emptied waiting_, so a routine that waits again is
    // not looked at twice in one pass.
    resumeScratch_.swap(waiting_);
    for (std::size_t i = 0; i < resumeScratch_.size(); ++i) {
        Routine::Handle h = resumeScratch_[i];
        // Taken off the pass before it runs: it may end and be freed, and a StopRoutines
        // during the rest of the pass must not reach it here.
        resumeScratch_[i] = {};
        auto& p = h.promise();
        bool ready = false;
        if (p.cancelled) {
            DestroyRoutine(h);
            continue;
        }
        switch (p.wait) {
            case WaitKind::PhysicsStep:
                // There is no frame check here: a frame with two physics steps can resume the same
                // routine twice.
                ready = physicsStep;
                break;
            case WaitKind::NextFrame:
                ready = !physicsStep && time_.frameCount > p.frame;
                break;
            case WaitKind::ScaledSeconds:
                ready = !physicsStep && time_.frameCount > p.frame &&
                        time_.time + kWaitSlack >= p.deadline;
                break;
            case WaitKind::RealSeconds:
                ready = !physicsStep && time_.frameCount > p.frame &&
                        time_.realtime + kWaitSlack >= p.deadline;
                break;
            case WaitKind::None:
            case WaitKind::Child:
                break;
        }
        if (ready)
            Step(h);
        else
            waiting_.push_back(h);
    }
    resumeScratch_.clear();
}

template <class Hook>
void Engine::ForEachStarted(Hook hook) {
    // Components added by a hook lie past this count and are left out. FlushDestroyed shrinks
    // components_, so it must not run inside a hook.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->live_ && !c->destroyed_) hook(*c);
    }
}

void Engine::RunStarts() {
    // A Start may add or enable components, before or after it in creation order; they start
    // in this same phase, so passes repeat until one starts nothing.
    for (bool startedAny = true; startedAny;) {
        startedAny = false;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c->started_ && c->live_ && !c->destroyed_) {
                c->started_ = true;
                c->Start();
                startedAny = true;
            }
        }
    }
}

void Engine::PhysicsPhase() {
    const double step = Time::kFixedStep;
    time_.physicsAccumulator += time_.deltaTime;
    // With a step of 0.02, 0.05 accumulated seconds would run two steps and carry 0.01 over. The
    // slack can leave the sum slightly below zero, which the next frame makes good.
    while (time_.physicsAccumulator + kWaitSlack >= step) {
        time_.physicsAccumulator -= step;
        time_.inFixedStep = true;
        ForEachStarted([](Component& c) { c.FixedUpdate(); });
        for (EngineSystem* s : systems_) s->PhysicsStep(Time::kFixedStep);
        ResumeWaiting(true);
        time_.inFixedStep = false;
    }
}

void Engine::Frame() {
    MainThreadQueue::Drain();
    for (EngineSystem* s : systems_) s->BeginFrame();

    const double real = clock_ ? clock_->NextFrameSeconds(time_.targetFrameRate)
                               : 1.0 / (time_.targetFrameRate > 0 ? time_.targetFrameRate : 60);
    const double capped = std::min(real, kMaxFrameSeconds);
    ++time_.frameCount;
    // Real time is not capped: a 2 second stall adds 2 here but only a third of a second to time
    // at timeScale 1.
    time_.realtime += real;
    time_.unscaledDeltaTime = static_cast<float>(capped);
    time_.deltaTime = static_cast<float>(capped * time_.timeScale);
    time_.time += static_cast<double>(capped) * time_.timeScale;

    // Catches loads asked for between frames or in BeginFrame; done before RunStarts, so the new
    // scene's components start in this frame.
    if (pendingScene_ >= 0) PerformLoad();
    RunStarts();
    for (EngineSystem* s : systems_) s->ApplyHeldInput();
    for (EngineSystem* s : systems_) s->WriteDriveInputs();
    PhysicsPhase();
    for (EngineSystem* s : systems_) s->AfterPhysics();
    for (EngineSystem* s : systems_) s->ProcessInput();
    ForEachStarted([](Component& c) { c.Update(); });
    ResumeWaiting(false);
    for (EngineSystem* s : systems_) s->AdvanceTweens();
    ForEachStarted([](Component& c) { c.LateUpdate(); });
    for (EngineSystem* s : systems_) s->Render();
    EndOfFrame();
}

void Engine::DestroyAll() {
    // RequestDestroy only flags and queues, so objects_ does not change under this loop.
    for (auto& object : objects_)
        if (!object->destroyed_) RequestDestroy(*object);
    FlushDestroyed();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Engine::EndOfFrame() {
    FlushDestroyed();
    if (pendingScene_ >= 0) PerformLoad();
}

void Engine::PerformLoad() {
    const int index = pendingScene_;
    // Cleared first, so that a LoadScene from a destroy hook or from the new scene's set-up stays
    // pending for a later load.
    pendingScene_ = -1;
    // Only roots are asked whether they survive: children share their root's fate, whatever their
    // own flag says.
    for (auto& object : objects_)
        if (!object->parent_ && !object->survivesLoad_) RequestDestroy(*object);
    // The old scene is gone before the new one is built, so lookups from a new Awake cannot find
    // its objects.
    FlushDestroyed();
    activeScene_ = index;
    Build(scenes_.at(index));
}

void Engine::SetFocus(bool focused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->live_ && !c->destroyed_) c->OnApplicationFocus(focused);
    }
}

// Returns the earliest created match, and disabled or inactive components count too.
Component* Engine::FindComponent(std::string_view className) const {
    for (Component* c : components_)
        if (!c->destroyed_ && c->Info().name == className) return c;
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

GameObject* Engine::FindObject(std::string_view path, bool includeInactive) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->name != head) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return o.get();
        // A path with a slash must begin at a root, while a bare name matches at any depth. For
        // "Car/Wheel", a root Car without a Wheel is passed over and the next Car is tried.
        if (o->parent_) continue;
        GameObject* found = o->FindChild(path.substr(slash + 1));
        if (found && (includeInactive || found->activeInHierarchy())) return found;
    }
    return nullptr;
}

}  // namespace sky
