// Test helpers for the engine core: a component that records its hooks and a fixed frame clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace sky::testing {

// Writes "label.Hook" to a shared list for every hook it receives, then runs the action set for
// that hook, if any (to enable a neighbour, request a load, start a routine...).
class HookRecorder : public Component {
    SKY_COMPONENT(HookRecorder)
  public:
    HookRecorder(std::vector<std::string>& log, std::string label)
        : log_(&log), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focused) override {
        Note(focused ? "Focus(true)" : "Focus(false)");
    }

    std::map<std::string, std::function<void()>> on;  // hook name -> action
    int setting = 0;                                  // described, to show what Awake saw
    int settingAtAwake = -1;

  private:
    void Note(const std::string& hook) {
        if (hook == "Awake") settingAtAwake = setting;
        log_->push_back(label_ + "." + hook);
        if (auto it = on.find(hook); it != on.end()) it->second();
    }

    std::vector<std::string>* log_;
    std::string label_;
};

inline const ClassInfo& HookRecorder::StaticInfo() {
    static const ClassInfo info =
        Describe<HookRecorder>("HookRecorder").Field("setting", &HookRecorder::setting);
    return info;
}

// Writes "label.Phase" to the same list for every turn an engine system takes in the frame.
class SystemRecorder : public EngineSystem {
  public:
    SystemRecorder(std::vector<std::string>& log, std::string label)
        : log_(&log), label_(std::move(label)) {}

    void BeginFrame() override { Note("BeginFrame"); }
    void ApplyHeldInput() override { Note("ApplyHeldInput"); }
    void WriteDriveInputs() override { Note("WriteDriveInputs"); }
    void PhysicsStep(float) override { Note("PhysicsStep"); }
    void AfterPhysics() override { Note("AfterPhysics"); }
    void ProcessInput() override { Note("ProcessInput"); }
    void AdvanceTweens() override { Note("AdvanceTweens"); }
    void Render() override { Note("Render"); }

  private:
    void Note(const std::string& phase) { log_->push_back(label_ + "." + phase); }

    std::vector<std::string>* log_;
    std::string label_;
};

// Every frame lasts the same real time, whatever the target frame rate.
class FixedFrameClock : public FrameClock {
  public:
    explicit FixedFrameClock(double seconds) : seconds(seconds) {}
    double NextFrameSeconds(int) override { return seconds; }
    double seconds;
};

// A fresh engine with an empty log per test; the time scale starts at 1.
class CoreTest : public ::testing::Test {
  protected:
    CoreTest() { DevLog::Clear(); }

    HookRecorder& Recorder(GameObject& object, const std::string& label) {
        return object.AddComponent<HookRecorder>(log, label);
    }
    HookRecorder& Recorder(const std::string& label) {
        return Recorder(GameObject::Create(label), label);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    bool Logged(const std::string& line) const {
        const auto& lines = DevLog::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declared before the engine: the engine's last OnDestroy calls still write to it.
    std::vector<std::string> log;
    Engine engine;
};

}  // namespace sky::testing
