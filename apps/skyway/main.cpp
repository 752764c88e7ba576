// The game in a window: launcher options, the runtime on the windowed backend, and the loop.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "autopilot.h"
#include "launcher_services.h"
#include "platform/ads/ads.h"
#include "platform/app/app.h"
#include "platform/prefs/data_dir.h"
#include "platform/runtime/runtime.h"
#include "platform/sdl/sdl.h"
#include "preview_scene.h"
#include "scenes/scenes.h"
#include "tester_script.h"

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();

bool ParseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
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
    int scene = -1;
    std::string screenshot;
    int frames = 0;
    bool autopilot = false;
    bool stats = false;
    std::string show;
    float showAfter = 2;
    int level = 1;
    std::string script;
    cli.add_option("--screen", screen, "Window size in pixels, WxH");
    cli.add_option("--dpi", dpi, "Screen density the game reads");
    cli.add_option("--memory", memoryMB, "System memory in MB the game reads");
    cli.add_flag("--offline", offline, "Report no internet connection");
    cli.add_flag("--no-fill", noFill, "The simulated ad network fills no ad of any kind");
    cli.add_option("--data-dir", dataDir, "Directory of the preferences store");
    cli.add_option("--scene", scene, "Build index of the scene to start in (90: track preview)");
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file and exit");
    cli.add_option("--frames", frames, "Frames to run before the screenshot (or exit)");
    cli.add_flag("--autopilot", autopilot, "Let the reference driver drive");
    cli.add_flag("--stats", stats, "Print frame-time and start-up figures at exit");
    cli.add_option("--preview-show", show, "Track preview: pause, ad, video or far")
        ->check(CLI::IsMember({"pause", "ad", "video", "far"}));
    cli.add_option("--preview-after", showAfter, "Track preview: seconds before --preview-show");
    cli.add_option("--preview-level", level, "Track preview: the track's level number");
    cli.add_option("--script", script,
                   "Tester's script of clicks, drags, waits and screenshots (see tester_script.h)");
    CLI11_PARSE(cli, argc, argv);

    int width = 0, height = 0;
    if (!ParseSize(screen, width, height)) {
        std::fprintf(stderr, "--screen wants WxH, e.g. 1280x720\n");
        return 2;
    }
    if (!screenshot.empty() && frames <= 0) frames = 1;
    sky::TesterScript tester;
    if (std::string error; !script.empty() && !tester.Load(script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    sky::RuntimeConfig config;
    config.headless = false;
    config.dataDir = dataDir.empty() ? sky::DefaultDataDir() : std::filesystem::path(dataDir);
    std::filesystem::create_directories(config.dataDir);
    sky::Runtime runtime(config);
    sky::Engine& engine = runtime.engine();

    sky::LauncherServices services(memoryMB, offline ? 0 : 2);
    sky::Application::Use(&services);

    sky::SdlApp app;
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
    if (noFill)
        for (int kind = 0; kind < sky::ads::kAdKindCount; ++kind)
            sky::ads::SimulatedNetwork::Get().SetFill(static_cast<sky::ads::AdKind>(kind), false);
    engine.AddSystem(&app);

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
    sky::RegisterPreviewScene(engine.HasScene(kGameplayScene) ? kPreviewScene : kGameplayScene,
                              preview);
    // Until the menu is in the build, the launcher starts in the gameplay scene.
    if (scene < 0) scene = engine.HasScene(1) ? 0 : kGameplayScene;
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

    int frame = 0;
    while (!app.quitRequested() && !services.quitRequested()) {
        if (frames > 0 && frame == frames - 1 && !screenshot.empty())
            app.RequestScreenshot(screenshot);
        if (!script.empty()) {
            const double now =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart)
                    .count();
            const sky::TesterScript::Step step = tester.Next(now, SDL_GL_GetCurrentWindow());
            if (step.done) break;
            if (!step.screenshot.empty()) app.RequestScreenshot(step.screenshot);
        }
        engine.Frame();
        ++frame;
        if (frames > 0 && frame >= frames) break;
    }
    if (autopilot) engine.RemoveSystem(&pilot);
    engine.RemoveSystem(&app);
    engine.SetClock(nullptr);

    if (stats) {
        std::vector<float> work = app.frameWork();
        std::sort(work.begin(), work.end());
        const float median = work.empty() ? 0 : work[work.size() / 2];
        const double first =
            std::chrono::duration<double, std::milli>(app.firstPresent() - kProcessStart).count();
        std::printf(
            "frames %zu, median frame work %.2f ms (%.0f fps possible), first frame at %.0f ms, "
            "draw calls %d, merged meshes %d, audio %s\n",
            work.size(), median * 1000, median > 0 ? 1 / median : 0, first, app.lastDrawCalls(),
            app.batchedMeshes(), app.audioOpen() ? "on" : "silent");
    }
    if (!screenshot.empty() && app.screenshotFailed()) {
        std::fprintf(stderr, "Cannot write %s\n", screenshot.c_str());
        return 1;
    }
    return 0;
}
