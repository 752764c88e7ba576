// The monkey's steps and the checks after each of them.
#include "monkey.h"

#include <cstdio>

#include "platform/ads/ads.h"
#include "platform/app/app.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "rng.h"
#include "session.h"
#include "stored_values.h"

namespace sky::monkey {
namespace {

constexpr int kGameplayScene = 3;

std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

std::string Describe(const Button& button) {
    std::string ops;
    for (const Button::Listener& l : button.onClick.listeners())
        ops += (ops.empty() ? "" : ", ") + l.name + (l.arg.empty() ? "" : " " + l.arg.ToString());
    return PathOf(button.gameObject()) + (ops.empty() ? "" : " [" + ops + "]");
}

class Monkey {
  public:
    Monkey(std::uint64_t seed, const std::filesystem::path& dir)
        : rng_(seed), dir_(dir), app_(std::make_unique<Session>(dir)) {}

    // Launches the app; while scene 0 has no splash, the gameplay scene stands in for the way
    // there.
    std::string Launch() {
        Expect(app_->Run("start"));
        if (!Engine::Get().FindComponent("SplashScreen")) {
            Expect(app_->Run("load 3"));
            return "start, load 3";
        }
        return "start";
    }

    std::string Step() {
        // A player who quit starts the game again, with the store as it was left.
        if (Application::quitRequested()) {
            app_.reset();
            app_ = std::make_unique<Session>(dir_);
            return "quit, then " + Launch();
        }
        if (app_->FullScreenAdShown()) return AdOutcome();
        const int roll = rng_.Below(100);
        if (roll < 55) return PressSomething();
        if (roll < 70) return Wait(rng_.Between(0.05, 4));
        if (roll < 78) return Fill();
        if (roll < 84) return FocusBlip();
        if (roll < 90) return WheelState();
        if (roll < 94) return Latency();
        return Drive();
    }

    // Empty when the app is healthy after the step; else why not.
    std::string Check() {
        if (std::vector<std::string> faults = StoredValueFaults(); !faults.empty()) {
            std::string text = "stored value outside what play produces:";
            for (const std::string& f : faults) text += " " + f;
            return text;
        }
        const double until = app_->now() + kDeadEndSeconds;
        while (!app_->Pressable()) {
            if (app_->LoggedSinceLastLook("is not in the build")) {
                // The scene it went for is not built yet; go on in the gameplay scene.
                Expect(app_->Run("load 3"));
                continue;
            }
            if (app_->now() >= until)
                return "nothing to press for " + Format("%.0f", kDeadEndSeconds) + " s in scene " +
                       std::to_string(app_->scene());
            app_->RunFrame();
        }
        return {};
    }

    const std::string& error() const { return error_; }

  private:
    void Expect(const sim::Outcome& outcome) {
        if (outcome.verdict == sim::Verdict::Error && error_.empty()) error_ = outcome.message;
    }

    std::string Run(const std::string& line) {
        Expect(app_->Run(line));
        return line;
    }

    std::string PressSomething() {
        const std::vector<Button*> buttons = app_->PressableButtons();
        if (buttons.empty()) return Wait(rng_.Between(0.05, 1));
        Button* button =
            buttons[static_cast<std::size_t>(rng_.Below(static_cast<int>(buttons.size())))];
        const std::string what = Describe(*button);
        const Vec2 centre =
            button->gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen().center();
        Run(Format("tap %.1f", centre.x) + Format(" %.1f", centre.y));
        return "press " + what;
    }

    std::string Wait(double seconds) { return Run(Format("wait %.2f", seconds)); }

    std::string AdOutcome() {
        const int roll = rng_.Below(10);
        if (roll < 5 && ads::SimulatedNetwork::Get().RewardedOnScreen())
            return Run("ad reward " + std::to_string(1 + rng_.Below(100)));
        if (roll < 9) return Run("ad close");
        return Run("ad fail-show \"no fill\"");
    }

    std::string Fill() {
        static const char* kinds[] = {"rewarded", "interstitial", "small", "long", "large"};
        const std::string on = rng_.Chance(0.6) ? "true" : "false";
        return Run(std::string("ads fill ") + kinds[rng_.Below(5)] + " " + on);
    }

    std::string Latency() { return Run(Format("ads latency %.2f", rng_.Between(0, 3))); }

    std::string FocusBlip() {
        Run("focus off");
        const std::string wait = Wait(rng_.Between(0, 3));
        Run("focus on");
        return "focus off, " + wait + ", focus on";
    }

    std::string WheelState() {
        static const char* states[] = {"auto", "off", "on"};
        return Run(std::string("wheels ") + states[rng_.Below(3)]);
    }

    std::string Drive() {
        if (app_->scene() != kGameplayScene) return Wait(rng_.Between(0.05, 1));
        // A gameplay scene between cars (loading panel, ended level) has no car to drive; the
        // command then fails without harm.
        const std::string line = Format("drive autopilot %.1f", rng_.Between(1, 20));
        Run(line);
        return line;
    }

    Rng rng_;
    std::filesystem::path dir_;
    std::unique_ptr<Session> app_;
    std::string error_;
};

}  // namespace

MonkeyResult RunMonkey(std::uint64_t seed, int steps, const StepObserver& observe) {
    TempDir dir;
    Monkey monkey(seed, dir.path());
    MonkeyResult result;
    result.action = monkey.Launch();
    for (int step = 0; step <= steps; ++step) {
        if (step > 0) result.action = monkey.Step();
        result.steps = step;
        if (observe) observe(step, result.action);
        if (!monkey.error().empty()) {
            result.ok = false;
            result.fault = "the monkey sent a command the runner rejects: " + monkey.error();
            return result;
        }
        if (std::string fault = monkey.Check(); !fault.empty()) {
            result.ok = false;
            result.fault = fault;
            return result;
        }
    }
    return result;
}

}  // namespace sky::monkey
