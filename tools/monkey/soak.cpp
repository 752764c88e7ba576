// Level attempts in a rotation of endings and ways on, in one app.
#include "soak.h"

#include <unistd.h>

#include <fstream>

#include "level/level.h"
#include "platform/core/core.h"
#include "session.h"

namespace sky::monkey {
namespace {

constexpr double kStuckSeconds = 15;
constexpr int kLastLevelWithNext = 58;

struct Plan {
    const char* ending;  // "finish", "fall" or "pause"
    const char* onward;  // the operation that leaves the level
};

// Every ending with every way on that the game offers after it.
constexpr Plan kPlans[] = {
    {"finish", "NextLevel"}, {"fall", "Restart"}, {"finish", "Restart"}, {"fall", "SkipLevel"},
    {"pause", "Restart"},    {"finish", "Home"},  {"fall", "Home"},      {"pause", "Home"},
};

class Soak {
  public:
    explicit Soak(const std::filesystem::path& dir) : app_(dir) {}

    bool Begin() { return Act("load 3"); }

    // One attempt; false with fault_ set when the game got stuck.
    bool Attempt(const Plan& plan) {
        if (!UntilPlayable()) return false;
        // Keep to levels that offer a next one, so that every plan can run.
        if (LevelManager::instance->CurrentLevel >= kLastLevelWithNext)
            Act("prefs set CampaignCurrentLevel 1");
        const std::string ending = plan.ending;
        if (ending == "pause") {
            if (!PressWhenReady("LevelManager.Pause")) return false;
        } else if (!Act("enter " + ending)) {
            return false;
        }
        const std::string onward = plan.onward;
        if (!PressWhenReady("LevelManager." + onward)) return false;
        // A skip is paid for with a watched video.
        return onward != "SkipLevel" || WatchVideo();
    }

    const std::string& fault() const { return fault_; }
    Session& app() { return app_; }

  private:
    bool Act(const std::string& line) {
        const sim::Outcome o = app_.Run(line);
        if (o.verdict == sim::Verdict::Pass) return true;
        fault_ = line + ": " + o.message;
        return false;
    }

    // Frames until a newly started gameplay scene is open for play. Full-screen ads on the way
    // are closed and tap panels tapped; from the menu the way back is Play, Campaign and level 1
    // (the welcome panel of a first run answered); a scene change to a scene not built yet stands
    // in as a reload.
    bool UntilPlayable() {
        static const std::vector<std::string> kWayBack = {
            "MainManager.Btn_Continue", "GettingLevelNumber.Btn_OnClickToGetCurrentLevel 1",
            "MainManager.ShowLevelsPanel 0", "MainManager.ShowModesPanel true"};
        // The panels between a level's end and the next: tap to continue, the rate prompt.
        static const std::vector<std::string> kOnToTheLevel = {
            "LevelManager.btn_TapTOContinue", "LevelManager.btn_RestartTapTOContinue",
            "LevelManager.btn_TapTOContinueHomeClick", "LevelManager.btn_RateUsnotNow"};
        double until = app_.now() + kStuckSeconds;
        while (app_.now() < until) {
            if (app_.LoggedSinceLastLook("is not in the build") && !Act("load 3")) return false;
            if (app_.FullScreenAdShown()) {
                if (!Act("ad close")) return false;
                continue;
            }
            LevelManager* level = LevelManager::instance;
            // The records were dropped when the last attempt ended, so a level start seen now
            // is the new scene's.
            if (app_.scene() == 3 && app_.EventsStartingWith("LevelStartV") > 0 && level &&
                level->canFail && !level->isClear)
                return true;
            bool pressed = false;
            for (const std::string& op : app_.scene() == 1 ? kWayBack : kOnToTheLevel)
                if (!pressed && app_.Run("press " + op).verdict == sim::Verdict::Pass)
                    pressed = true;
            if (pressed)
                until = app_.now() + kStuckSeconds;
            else
                app_.RunFrame();
        }
        fault_ = "the level did not open for play within 15 s (scene " +
                 std::to_string(app_.scene()) + ")";
        return false;
    }

    bool WatchVideo() {
        const double until = app_.now() + kStuckSeconds;
        while (!app_.FullScreenAdShown()) {
            if (app_.now() >= until) {
                fault_ = "no rewarded video within 15 s";
                return false;
            }
            app_.RunFrame();
        }
        return Act("ad reward");
    }

    // Presses the button bound to op once it shows; full-screen ads and the rate prompt met on the
    // way are answered.
    bool PressWhenReady(const std::string& op) {
        const double until = app_.now() + kStuckSeconds;
        while (app_.now() < until) {
            if (app_.FullScreenAdShown()) {
                if (!Act("ad close")) return false;
                continue;
            }
            if (app_.Run("press " + op).verdict == sim::Verdict::Pass) return true;
            // The rate prompt of some levels stands before the clear panel.
            if (app_.Run("press LevelManager.btn_RateUsnotNow").verdict == sim::Verdict::Pass)
                continue;
            app_.RunFrame();
        }
        fault_ = "no " + op + " to press within 15 s";
        return false;
    }

    Session app_;
    std::string fault_;
};

}  // namespace

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

SoakResult RunSoak(int attempts, const AttemptObserver& observe) {
    TempDir dir;
    Soak soak(dir.path());
    SoakResult result;
    if (!soak.Begin()) {
        result.ok = false;
        result.fault = soak.fault();
        return result;
    }
    constexpr int kPlanCount = sizeof kPlans / sizeof kPlans[0];
    for (int i = 1; i <= attempts; ++i) {
        const Plan& plan = kPlans[(i - 1) % kPlanCount];
        if (!soak.Attempt(plan)) {
            result.ok = false;
            result.fault = "attempt " + std::to_string(i) + " (" + plan.ending + ", " +
                           plan.onward + "): " + soak.fault();
            return result;
        }
        result.attempts = i;
        // The headless app's records for expectations grow with every attempt; they are not
        // the game's.
        soak.app().ForgetRecords();
        if (i == kSoakWarmUp) result.baselineBytes = ResidentBytes();
        if (observe) observe(i, std::string(plan.ending) + ", " + plan.onward);
    }
    result.finalBytes = ResidentBytes();
    if (attempts < kSoakWarmUp) result.baselineBytes = result.finalBytes;
    return result;
}

}  // namespace sky::monkey
