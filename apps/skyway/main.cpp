// The game in a window: launcher options, the runtime on the windowed backend, and the loop.
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "autopilot.h"
#include "launcher_services.h"
#include "platform/ads/ads.h"
#include "platform/app/app.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/data_dir_lock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/sdl/sdl.h"
#include "preview_scene.h"
#include "progress/keys.h"
#include "scenes/scenes.h"
#include "scenes/track_file.h"
#include "tester_script.h"

namespace {

// Runs the game in a window: options are parsed and checked, the data folder is locked, the
// runtime, scenes and window are set up, and the loop then draws frames until a quit, a frame
// limit, the script's end or the benchmark's last phase. Figures are printed only after the loop.
// Bad options exit with 2; a busy folder, a window that does not open, a failed script or an
// unwritten screenshot exit with 1. The start time is taken before main is entered and is the zero
// for script times and the first-frame figure.
const auto kProcessStart = std::chrono::steady_clock::now();

// WxH and nothing after it.
bool ParseSize(const std::string& text, int& w, int& h) {
    // %n stores how many characters were read without adding to sscanf's count, so 2 still means
    // both numbers were found. "1280x720p" stops at 8 of 9 characters and is refused.
    int end = 0;
    return std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &end) == 2 &&
           end == static_cast<int>(text.size()) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// Returns the exit code for bad options so that callers can return it directly; those that carry
// on or exit with 1 use only the message.
int Fail(const std::string& line) {
    std::fprintf(stderr, "skyway: %s\n", line.c_str());
    return 2;
}

// Wall-clock figures of a run of frames: frames a second, and the slowest 1 % of frame times.
void PrintFrameRate(const char* what, const std::vector<float>& intervals) {
    // Without this, the index below would wrap around on size 0 and the rate would divide by zero.
    if (intervals.empty()) {
        std::printf("%s: no frames\n", what);
        return;
    }
    double total = 0;
    for (float s : intervals) total += s;
    std::vector<float> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    // Skips the slowest hundredth and takes the next frame: of 600 sorted times it picks index
    // 593, leaving six slower ones out. Below 100 frames the division gives 0 and the slowest
    // frame itself is shown.
    const std::size_t slow = sorted.size() - 1 - sorted.size() / 100;
    std::printf("%s: %zu frames in %.2f s, %.1f fps, 1%% slowest frame %.1f ms, median %.1f ms\n",
                what, intervals.size(), total, static_cast<double>(intervals.size()) / total,
                sorted[slow] * 1000, sorted[sorted.size() / 2] * 1000);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Skyway Stunts"};
    std::string screen = "1280x720";
    float dpi = 160;
    int memoryMB = 0;
    bool offline = false;
    bool noFill = false;
    std::string dataDir;
    // -1 means no scene was asked for; the option's own check keeps a user from passing it.
    int scene = -1;
    std::string screenshot;
    int frames = 0;
    bool autopilot = false;
    bool stats = false;
    std::string show;
    float showAfter = 2;
    int level = 1;
    std::string script;
    bool traceSaves = false;
    double benchSeconds = 0;
    int benchLevel = 1;
    std::string benchQuality = "low";
    bool uncapped = false;
    cli.add_option("--screen", screen, "Window size in pixels, WxH");
    cli.add_option("--dpi", dpi, "Screen density the game reads");
    cli.add_option("--memory", memoryMB, "System memory in MB the game reads (0: this machine's)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--offline", offline, "Report no internet connection");
    cli.add_flag("--no-fill", noFill, "The simulated ad network fills no ad of any kind");
    cli.add_option("--data-dir", dataDir, "Directory of the preferences store");
    cli.add_option("--scene", scene, "Build index of the scene to start in (90: track preview)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file and exit");
    cli.add_option("--frames", frames, "Frames to run before the screenshot (or exit)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--autopilot", autopilot, "Let the reference driver drive");
    cli.add_flag("--stats", stats,
                 "Print frame-time and start-up figures at exit, with each drawing pass timed");
    cli.add_option("--bench", benchSeconds,
                   "Drive a level with the reference driver for SECONDS, then print the "
                   "wall-clock frame rate, the 1% slowest frame and the time of each pass")
        ->check(CLI::PositiveNumber);
    cli.add_option("--bench-level", benchLevel, "The level --bench drives")
        ->check(CLI::Range(1, 60));
    cli.add_option("--bench-quality", benchQuality, "The \"Quality\" setting --bench drives at")
        ->check(CLI::IsMember({"low", "high"}));
    cli.add_flag("--uncapped", uncapped, "Draw frames as fast as they come: no frame-rate cap");
    cli.add_option("--preview-show", show, "Track preview: pause, ad, video or far")
        ->check(CLI::IsMember({"pause", "ad", "video", "far"}));
    cli.add_option("--preview-after", showAfter, "Track preview: seconds before --preview-show");
    cli.add_option("--preview-level", level, "Track preview: the track's level number")
        ->check(CLI::Range(1, sky::trackfile::kTrackCount));
    cli.add_option("--script", script,
                   "Tester's script of clicks, drags, waits and screenshots (see tester_script.h)");
    cli.add_flag("--trace-saves", traceSaves,
                 "Print \"saved KEY VALUE\" on stdout after each preferences write returns");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    int width = 0, height = 0;
    if (!ParseSize(screen, width, height)) return Fail("--screen wants WxH, e.g. 1280x720");
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(dpi) || dpi <= 0) return Fail("--dpi wants a positive number");
    if (!std::isfinite(showAfter) || showAfter < 0)
        return Fail("--preview-after wants a number of seconds, 0 or more");
    // A screenshot without --frames is taken of the very first frame.
    if (!screenshot.empty() && frames <= 0) frames = 1;
    sky::TesterScript tester;
    if (std::string error; !script.empty() && !tester.Load(script, error)) return Fail(error);

    const bool bench = benchSeconds > 0;
    // A benchmark drives from a fresh store, so that the level and the ads are the same each run.
    std::filesystem::path benchDir;
    // benchDir stays empty when --data-dir is given, and that is what later keeps the user's own
    // folder from being deleted.
    if (bench && dataDir.empty()) {
        benchDir = std::filesystem::temp_directory_path() /
                   ("skyway-bench-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        dataDir = benchDir.string();
    }
    if (bench) {
        autopilot = true;
        noFill = true;
        // An explicit --scene wins over the benchmark's default.
        if (scene < 0) scene = 3;
    }

    sky::RuntimeConfig config;
    config.headless = false;
    config.dataDir = dataDir.empty() ? sky::DefaultDataDir() : std::filesystem::path(dataDir);
    // One game per data folder. A folder that cannot be made or locked still lets the game run,
    // on values kept for this run, with the notice on screen.
    std::unique_ptr<sky::DataDirLock> lock;
    // create_directories also returns false for a folder that already exists, so only the error
    // code tells a failure.
    if (std::error_code ec; !std::filesystem::create_directories(config.dataDir, ec) && ec) {
        Fail("cannot create the data folder " + config.dataDir.string() + " (" + ec.message() +
             "); progress will not be saved");
    } else {
        sky::DataDirLock::Result taken = sky::DataDirLock::Acquire(config.dataDir);
        // Only a busy folder stops the launch; with any other status the run goes on with whatever
        // lock came back.
        if (taken.status == sky::DataDirLock::Status::kBusy) {
            Fail(taken.message);
            return 1;
        }
        lock = std::move(taken.lock);
    }
    // Declared after the lock and so destroyed before it: the folder stays locked until the
    // runtime is gone.
    sky::Runtime runtime(config);
    if (traceSaves) {
        // Unbuffered, so that a line on the pipe means its write had returned when it was killed.
        sky::PlayerPrefs::Watch([](std::string_view key, int value) {
            const std::string line =
                "saved " + std::string(key) + " " + std::to_string(value) + "\n";
            if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return;
        });
    }
    sky::Engine& engine = runtime.engine();

    sky::LauncherServices services(memoryMB, offline ? 0 : 2);
    sky::Application::Use(&services);

    sky::RegisterGameClasses();
    sky::RegisterScenes(engine);
    constexpr int kGameplayScene = 3;
    // The track preview stands in for the gameplay scene until that is in the build, and stays
    // reachable for testers at a spare index.
    constexpr int kPreviewScene = 90;
    sky::PreviewOptions preview;
    preview.autopilot = autopilot;
    preview.show = show;
    preview.after = showAfter;
    preview.level = level;
    // Has to follow RegisterScenes, because the choice of index depends on whether the game has
    // already claimed 3. Either way, index 3 exists from here on, which the benchmark's default
    // and the fallback start scene rely on.
    sky::RegisterPreviewScene(engine.HasScene(kGameplayScene) ? kPreviewScene : kGameplayScene,
                              preview);
    // Checked once all scenes are registered and before a window opens.
    if (scene >= 0 && !engine.HasScene(scene))
        return Fail("--scene " + std::to_string(scene) +
                    " is not in the build (0 splash, 1 menu, 2 loading, 3 gameplay, 90 preview)");

    sky::SdlApp app;
    // Set before Open, so that a size reported while opening would reach the services too. The
    // lambda holds a reference to services, which is declared earlier and outlives the app.
    app.onScreen = [&services](int w, int h, float d) { services.SetScreen(w, h, d); };
    sky::SdlOptions options;
    options.width = width;
    options.height = height;
    options.dpi = dpi;
    std::string error;
    if (!app.Open(options, error)) {
        std::fprintf(stderr, "Cannot open the window: %s\n", error.c_str());
        return 1;
    }
    engine.SetClock(&app);
    app.SetUncapped(uncapped);
    // In a benchmark, timing waits for the Passes phase, since timing the passes would distort the
    // plain measurement.
    app.SetPassTiming(stats && !bench);
    // The level and quality are stored before LoadScene below, so they are in place when the scene
    // loads.
    if (bench) {
        sky::PlayerPrefs::SetInt(sky::keys::CampaignCurrentLevel, benchLevel);
        sky::PlayerPrefs::SetInt(sky::keys::CampaignUnlockedLevels, benchLevel);
        sky::PlayerPrefs::SetInt(sky::keys::Quality, benchQuality == "high" ? 2 : 1);
    }
    // Counts through the ad kinds by casting, which needs their values to run from 0 to
    // kAdKindCount - 1 without gaps.
    if (noFill)
        for (int kind = 0; kind < sky::ads::kAdKindCount; ++kind)
            sky::ads::SimulatedNetwork::Get().SetFill(static_cast<sky::ads::AdKind>(kind), false);
    engine.AddSystem(&app);

    // Until the menu is in the build, the launcher starts in the gameplay scene.
    if (scene < 0) scene = engine.HasScene(1) ? 0 : kGameplayScene;
    // A start at any scene but the splash creates the persistent objects here, before the scene is
    // loaded.
    if (scene != 0) {
        engine.Build([] { sky::CreatePersistentObjects(); });
        // The splash sets the run's frame pacing; a run that starts past it paces as the game
        // does (the gameplay scene then sets its own rate).
        sky::Time::SetVSyncCount(0);
        sky::Time::SetTargetFrameRate(30);
    }
    engine.LoadScene(scene);
    // The track preview drives itself; the gameplay scene gets the reference driver.
    sky::Autopilot pilot;
    if (autopilot) engine.AddSystem(&pilot);

    // The benchmark: the level's intro and countdown first, then SECONDS of driving measured
    // plain, then a shorter stretch with each pass timed.
    enum class Phase { Warm, Measure, Passes, Done };
    Phase phase = Phase::Warm;
    constexpr double kWarmSeconds = 6, kPassSeconds = 3;
    auto phaseStart = std::chrono::steady_clock::now();
    std::vector<float> measured;
    int frame = 0;
    bool scriptFailed = false;
    // A shot that could not be written, kept here: the window reports only its latest shot.
    std::filesystem::path failedShot;
    while (!app.quitRequested() && !services.quitRequested()) {
        if (bench) {
            const double in =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - phaseStart)
                    .count();
            const double length = phase == Phase::Warm      ? kWarmSeconds
                                  : phase == Phase::Measure ? benchSeconds
                                                            : kPassSeconds;
            if (in >= length) {
                // The intervals are copied out before ClearFrameTimes below discards them; the
                // clearing also keeps warm-up frames out of the measurement.
                if (phase == Phase::Measure) measured = app.frameIntervals();
                phase = static_cast<Phase>(static_cast<int>(phase) + 1);
                // Leaves before the timing is switched or cleared again, so the Passes figures are
                // still there for the report after the loop.
                if (phase == Phase::Done) break;
                app.SetPassTiming(phase == Phase::Passes);
                app.ClearFrameTimes();
                phaseStart = std::chrono::steady_clock::now();
            }
        }
        std::filesystem::path shot;
        // frame counts from 0, so with --frames 10 the shot is requested at 9, just before the
        // tenth and last frame is drawn.
        if (frames > 0 && frame == frames - 1 && !screenshot.empty()) shot = screenshot;
        if (!script.empty()) {
            const double now =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart)
                    .count();
            const sky::TesterScript::Step step = tester.Next(now, SDL_GL_GetCurrentWindow());
            if (step.failed) scriptFailed = true;
            if (step.done) break;
            // A shot from the script replaces the one from --screenshot if both fall on the same
            // frame.
            if (!step.screenshot.empty()) shot = step.screenshot;
        }
        // Requested ahead of Frame so that the frame about to be drawn is the one captured; the
        // result is asked for right after it, and the first failure is kept.
        if (!shot.empty()) app.RequestScreenshot(shot);
        engine.Frame();
        if (!shot.empty() && app.screenshotFailed() && failedShot.empty()) failedShot = shot;
        ++frame;
        if (frames > 0 && frame >= frames) break;
    }
    // The engine holds plain pointers to the pilot and the app, both destroyed before the runtime,
    // so they are taken out first.
    if (autopilot) engine.RemoveSystem(&pilot);
    engine.RemoveSystem(&app);
    engine.SetClock(nullptr);

    if (bench) {
        std::printf("level %d at %dx%d%s%s\n", benchLevel, width, height,
                    benchQuality == "high" ? ", high quality" : "", uncapped ? ", uncapped" : "");
        PrintFrameRate("driven", measured);
        std::printf("%s\n", app.PassReport().c_str());
    }
    if (!benchDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(benchDir, ignored);
    }
    // A benchmark has already printed its own figures, and by now the app's intervals cover only
    // the Passes phase.
    if (stats && !bench) {
        PrintFrameRate("wall clock", app.frameIntervals());
        std::printf("%s\n", app.PassReport().c_str());
    }
    if (stats) {
        std::vector<float> work = app.frameWork();
        std::sort(work.begin(), work.end());
        // For an even count this is the upper of the two middle values: index 2 of four. Values
        // are in seconds, so 0.004 prints as 4.00 ms and 250 fps; with no frames the 0 is caught
        // before the division below.
        const float median = work.empty() ? 0 : work[work.size() / 2];
        const double first =
            std::chrono::duration<double, std::milli>(app.firstPresent() - kProcessStart).count();
        std::printf(
            "frames %zu, median frame work %.2f ms (%.0f fps possible), first frame at %.0f ms, "
            "draw calls %d, merged meshes %d, audio %s\n",
            work.size(), median * 1000, median > 0 ? 1 / median : 0, first, app.lastDrawCalls(),
            app.batchedMeshes(), app.audioOpen() ? "on" : "silent");
    }
    // The run finishes and prints its figures before a lost screenshot turns the exit code into 1.
    if (!failedShot.empty()) {
        Fail("cannot write the screenshot " + failedShot.string());
        return 1;
    }
    return scriptFailed ? 1 : 0;
}
