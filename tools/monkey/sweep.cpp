// The bad-value cases and one case's run.
#include "sweep.h"

#include <climits>
#include <cstdio>

#include "platform/core/core.h"
#include "progress/keys.h"
#include "session.h"

namespace sky::monkey {

// Builds the full set of bad-value cases and runs one of them at a time. The key list and the
// value list are crossed with the scenes to make the cases; a run then gets its own app and empty
// store, writes the case's values, starts the scene and steps frames until its time is up. Nothing
// carries over from one case to the next.
std::vector<std::string> ProgressKeys() {
    std::vector<std::string> out;
    for (std::string_view key : {keys::Mode,
                                 keys::CampaignCurrentLevel,
                                 keys::CampaignUnlockedLevels,
                                 keys::TimerCurrentLevel,
                                 keys::TimerUnlockedLevels,
                                 keys::AllLevelsUnlocked,
                                 keys::DeathCounter,
                                 keys::Coins,
                                 keys::CurrentCar,
                                 keys::AllCarsUnlocked,
                                 keys::Buy2TimesWatched,
                                 keys::Welcome,
                                 keys::Tutorial,
                                 keys::MainMenuTutorialHand,
                                 keys::FirstTimeTutorial,
                                 keys::ImpossibleLevel,
                                 keys::Quality,
                                 keys::Music,
                                 keys::Sound,
                                 keys::AdsUnlock})
        out.emplace_back(key);
    for (int car = 1; car <= 7; ++car) out.push_back(keys::CarLock(car));
    for (int car = 1; car <= 7; ++car) out.push_back(keys::CarColor(car));
    for (int car = 3; car <= 7; ++car) out.push_back(keys::BuyTimesWatched(car));
    return out;
}

const std::vector<int>& BadValues() {
    static const std::vector<int> values = {INT_MIN, -1, 0, 1, 59, 60, 61, 90, 91, INT_MAX};
    return values;
}

std::string SweepCase::Name() const {
    // Only the number of keys decides the wording, as in "scene 3, every key = -1".
    const std::string which = keys.size() == 1 ? keys.front() : "every key";
    return "scene " + std::to_string(scene) + ", " + which + " = " + std::to_string(value);
}

std::vector<SweepCase> SweepCases() {
    const std::vector<std::string> all = ProgressKeys();
    std::vector<SweepCase> out;
    for (int scene = 0; scene <= 3; ++scene) {
        // With 39 keys and 10 values a scene gets 390 single-key cases and 10 with all keys, so
        // four scenes make 1600.
        for (const std::string& key : all)
            for (int value : BadValues()) out.push_back({{key}, value, scene});
        for (int value : BadValues()) out.push_back({all, value, scene});
    }
    return out;
}

int RunSweepCase(const SweepCase& c, double seconds) {
    // Declared before the app so that it is destroyed after it: the store's folder must outlast
    // the session using it.
    TempDir dir;
    Session app(dir.path());
    auto run = [&](const std::string& line) {
        const sim::Outcome o = app.Run(line);
        // Only an Error verdict stops the case; any other outcome counts as having run.
        if (o.verdict != sim::Verdict::Error) return true;
        std::printf("ERROR %s: %s: %s\n", c.Name().c_str(), line.c_str(), o.message.c_str());
        return false;
    };
    // A distinct status keeps an absent scene apart from a rejected command, which returns 1.
    if (!Engine::Get().HasScene(c.scene)) return kSceneNotBuilt;
    // The values go in before the scene is started, so that it meets them from its first frame.
    for (const std::string& key : c.keys)
        if (!run("prefs set " + key + " " + std::to_string(c.value))) return 1;
    if (!run(c.scene == 0 ? std::string("start") : "load " + std::to_string(c.scene))) return 1;
    // Taken before the driver starts, so driving time counts towards the total: if 12 of 30
    // seconds pass under the driver, the loop below runs the other 18.
    const double until = app.now() + seconds;
    // The driver gives up when the level ends (or finds no car); the scene runs on regardless.
    if (c.scene == 3) app.Run("drive autopilot " + std::to_string(seconds));
    while (app.now() < until) app.RunFrame();
    return 0;
}

}  // namespace sky::monkey
