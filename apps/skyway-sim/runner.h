// Runs one scenario script in a fresh headless app.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "script.h"

namespace sky {
class Runtime;
class RecordingAnalytics;
class HeadlessServices;
}  // namespace sky

namespace sky::sim {

enum class Verdict { Pass, Fail, Error };

struct Outcome {
    Verdict verdict = Verdict::Pass;
    std::string message;  // for a failure: "expected ..., got ..."; for an error: why it cannot run

    static Outcome Ok() { return {}; }
    static Outcome Failed(std::string expected, std::string got) {
        return {Verdict::Fail, "expected " + expected + ", got " + got};
    }
    static Outcome Error(std::string why) { return {Verdict::Error, std::move(why)}; }
};

// Where the records stood when the last command that ran a frame began, for the expectations
// that read "since the last acting command".
struct FrameMark {
    std::size_t sounds = 0;  // effects played through the sound manager
    std::size_t voices = 0;  // voices started on the audio backend
};
FrameMark TakeFrameMark();

// A value kept by `remember`: what it was read from and what it was then.
struct Remembered {
    std::string ref;
    std::string
        aspect;  // a transform's position|euler|scale|localPosition, or empty for REF itself
    Value value;
};

// What a command sees of the running app.
struct Context {
    Runtime* runtime = nullptr;
    RecordingAnalytics* analytics = nullptr;
    HeadlessServices* services = nullptr;
    bool booted = false;
    std::size_t eventCursor = 0;
    std::size_t logCursor = 0;
    FrameMark mark;
    std::map<std::string, Remembered> remembered;

    // Acting commands deliver between frames, then run one frame.
    void RunFrame();
};

using Handler = std::function<Outcome(Context&, const Command&)>;

// Commands by their first word, and expectations by "expect WORD".
class CommandTable {
  public:
    void Add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    const Handler* Find(const Command& command) const;

  private:
    std::map<std::string, Handler> handlers_;
};

// An expectation's handler, handed the command without its leading "expect".
Handler Shifted(Outcome (*f)(Context&, const Command&));

void RegisterCoreCommands(CommandTable& table);
// The ad network's commands: ads fill|latency, ad reward|close|fail-show, expect banner|ads|share.
void RegisterAdCommands(CommandTable& table);
// The gameplay scene's commands: enter, wheels, drive autopilot, expect sound|no-sound|music.
void RegisterGameplayCommands(CommandTable& table);
// Reading objects and classes: expect transform|change|count|vsync, remember, activate.
void RegisterObserveCommands(CommandTable& table);

struct ScriptResult {
    Verdict verdict = Verdict::Pass;
    int line = 0;
    std::string message;
};

// Runs the script with its preferences in dataDir.
ScriptResult RunScript(const Script& script, const std::filesystem::path& dataDir);

}  // namespace sky::sim
