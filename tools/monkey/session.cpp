// The headless app behind the monkey, the sweep and the soak, run through the runner's commands.
#include "session.h"

#include <cstdlib>

#include "frontend/sound_manager.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/app/app.h"
#include "platform/prefs/data_dir_lock.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "scenes/scenes.h"

namespace sky::monkey {

Session::Session(const std::filesystem::path& dataDir) : lock_(DataDirLock::Acquire(dataDir).lock) {
    RuntimeConfig config;
    config.dataDir = dataDir;
    config.headless = true;
    runtime_ = std::make_unique<Runtime>(config);
    RegisterGameClasses();
    RegisterScenes(runtime_->engine());
    context_.runtime = runtime_.get();
    context_.analytics = dynamic_cast<RecordingAnalytics*>(&runtime_->analytics());
    context_.services = dynamic_cast<HeadlessServices*>(&runtime_->services());
    sim::RegisterAdCommands(table_);
    sim::RegisterGameplayCommands(table_);
    sim::RegisterCoreCommands(table_);
    logLook_ = DevLog::Dropped() + DevLog::Lines().size();
}

Session::~Session() = default;

sim::Outcome Session::Run(const std::string& line) {
    sim::Command command;
    std::string error;
    if (!sim::Tokenize(line, command.words, error) || command.words.empty())
        return sim::Outcome::Error("cannot read \"" + line + "\": " + error);
    const sim::Handler* handler = table_.Find(command);
    if (!handler) return sim::Outcome::Error("unknown command " + line);
    return (*handler)(context_, command);
}

std::vector<Button*> Session::PressableButtons() const {
    std::vector<Button*> out;
    if (FullScreenAdShown()) return out;
    for (Component* c : Engine::Get().components()) {
        auto* button = dynamic_cast<Button*>(c);
        if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
        const auto* rt = button->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        if (EventSystem::ButtonAt(rt->ScreenRectOnScreen().center()) == button)
            out.push_back(button);
    }
    return out;
}

bool Session::FullScreenAdShown() const {
    const ads::SimulatedNetwork& network = ads::SimulatedNetwork::Get();
    return network.RewardedOnScreen() || network.InterstitialOnScreen();
}

int Session::scene() const {
    return Engine::Get().activeSceneIndex();
}

double Session::now() const {
    return Time::realtimeSinceStartup();
}

bool Session::LoggedSinceLastLook(const std::string& text) {
    // The place is a count of lines written; the log keeps only the recent ones.
    const auto& lines = DevLog::Lines();
    const std::size_t dropped = DevLog::Dropped();
    bool seen = false;
    for (std::size_t i = logLook_ > dropped ? logLook_ - dropped : 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) seen = true;
    logLook_ = dropped + lines.size();
    return seen;
}

int Session::EventsStartingWith(const std::string& prefix) const {
    int n = 0;
    if (context_.analytics)
        for (const AnalyticsEvent& e : context_.analytics->events())
            if (e.name.rfind(prefix, 0) == 0) ++n;
    return n;
}

void Session::ForgetRecords() {
    DevLog::Clear();
    SoundManager::ClearPlayedSounds();
    if (context_.analytics) context_.analytics->Clear();
    context_.eventCursor = 0;
    context_.logCursor = 0;
    logLook_ = 0;
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skyway-monkey-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace sky::monkey
