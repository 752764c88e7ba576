// The game in a browser page: the windowed backend on a WebGL 2 canvas, driven by the page's
// animation frames, with the store's folder kept in the browser.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/ads/share_sheet.h"
#include "platform/analytics/analytics.h"
#include "platform/app/app.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/frame_rate_scale.h"
#include "platform/runtime/runtime.h"
#include "platform/sdl/sdl.h"
#include "platform/web/web_saves.h"
#include "platform/web/web_services.h"
#include "progress/keys.h"
#include "scenes/scenes.h"
#include "test_hooks.h"

namespace {

constexpr const char* kSavesDir = "/saves";

// The page's size in CSS pixels and its device pixel ratio.
EM_JS(int, skyway_page_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, skyway_page_height, (), { return Math.max(1, Math.round(window.innerHeight)); });
EM_JS(double, skyway_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// "?ads=none": the simulated network fills no ad of any kind (the desktop's --no-fill).
EM_JS(int, skyway_no_fill, (),
      { return new URLSearchParams(location.search).get("ads") == "none"; });
// "?passes": each drawing pass is timed, the GL finished after each (a diagnostic: it slows
// the frame), for `skyway_pass_report`.
EM_JS(int, skyway_pass_timing, (), { return new URLSearchParams(location.search).has("passes"); });
// "?fullsize": always drawn at the page's full resolution, however slowly.
EM_JS(int, skyway_full_size, (), { return new URLSearchParams(location.search).has("fullsize"); });
// The canvas's drawing buffer at SCALE of the page's pixels; the browser scales the picture up
// to the page. The windowed backend follows at the resize event.
EM_JS(void, skyway_draw_scale, (double scale), {
    Module["skywayDrawScale"] = scale;
    window.dispatchEvent(new Event("resize"));
});
EM_JS(void, skyway_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
EM_JS(void, skyway_stopped, (), {
    if (Module["onStopped"]) Module["onStopped"]();
});

struct Game {
    sky::Runtime runtime;
    sky::web::WebServices services;
    sky::web::ConsoleAnalytics analytics;
    sky::SdlApp& app;
    sky::web::WebSaves saves;
    bool firstFrame = true;
    int interval = 1;
    bool fullSize = skyway_full_size() != 0;
    sky::FrameRateScale drawScale;
    double lastFrame = 0;
    std::vector<double> work;  // milliseconds of each frame's logic and drawing

    Game(const sky::RuntimeConfig& config, sky::SdlApp& opened)
        : runtime(config), analytics(runtime.analytics()), app(opened), saves(config.dataDir) {}
};

// The canvas opens while the browser reads the saves in; the game starts once both are done.
sky::SdlApp* app = nullptr;
Game* game = nullptr;

// Animation frames per game frame: vertical sync takes every one; a target frame rate (the game
// asks for 30) every second one of a 60 Hz display, as the window's pacing sleep does.
int FramesPerFrame() {
    if (sky::Time::vSyncCount() > 0 || sky::Time::targetFrameRate() <= 0) return 1;
    return std::max(1, static_cast<int>(std::lround(60.0 / sky::Time::targetFrameRate())));
}

void Frame() {
    if (game->app.quitRequested() || game->services.quitRequested()) {
        // The game's own quit ends the loop; the page keeps its last picture.
        emscripten_cancel_main_loop();
        game->saves.AfterFrame();
        skyway_stopped();
        return;
    }
    const double start = emscripten_get_now();
    game->runtime.engine().Frame();
    game->saves.AfterFrame();
    game->work.push_back(emscripten_get_now() - start);
    if (game->lastFrame > 0 && !game->fullSize) {
        const int target = sky::Time::vSyncCount() > 0 ? 60 : sky::Time::targetFrameRate();
        if (const auto scale = game->drawScale.Frame((start - game->lastFrame) / 1000, target)) {
            // The density follows the drawable's pixels, so that what is sized by it keeps
            // its size on the page.
            game->app.SetDpi(static_cast<float>(160 * skyway_pixel_ratio() * *scale));
            skyway_draw_scale(*scale);
        }
    }
    game->lastFrame = start;
    if (const int interval = FramesPerFrame(); interval != game->interval) {
        game->interval = interval;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }
    if (game->firstFrame) {
        game->firstFrame = false;
        skyway_first_frame();
    }
}

bool OpenCanvas() {
    app = new sky::SdlApp;
    sky::SdlOptions options;
    // A size other than the canvas's CSS size: SDL then follows the page's size (CSS) instead.
    options.width = skyway_page_width() + 1;
    options.height = skyway_page_height() + 1;
    // Density as a phone reports it: 160 per CSS pixel ratio of 1.
    options.dpi = static_cast<float>(160 * skyway_pixel_ratio());
    std::string error;
    if (app->Open(options, error)) return true;
    EM_ASM({ console.error("Cannot open the canvas: " + UTF8ToString($0)); }, error.c_str());
    delete app;
    app = nullptr;
    return false;
}

void Start() {
    if (!app) return;
    sky::RuntimeConfig config;
    config.headless = false;
    config.dataDir = kSavesDir;
    game = new Game(config, *app);
    sky::Application::Use(&game->services);
    sky::Analytics::Use(&game->analytics);
    sky::ShareSheet::SetHandler(&sky::web::WebServices::Share);
    app->onScreen = [](int w, int h, float d) { game->services.SetScreen(w, h, d); };
    game->services.SetScreen(sky::Screen::width(), sky::Screen::height(), sky::Screen::dpi());
    if (skyway_no_fill())
        for (int kind = 0; kind < sky::ads::kAdKindCount; ++kind)
            sky::ads::SimulatedNetwork::Get().SetFill(static_cast<sky::ads::AdKind>(kind), false);
    sky::Engine& engine = game->runtime.engine();
    engine.SetClock(app);
    engine.AddSystem(app);
    app->SetPassTiming(skyway_pass_timing());
    // The browser draws through a software GL on many machines and on phones is short of fill
    // rate: its first start stores "Quality" 0 (no shadows, the cheapest frame); a value already
    // stored is kept.
    if (!sky::PlayerPrefs::HasKey(sky::keys::Quality))
        sky::PlayerPrefs::SetInt(sky::keys::Quality, 0);
    sky::RegisterGameClasses();
    sky::RegisterScenes(engine);
    sky::web::InstallTestHooks();
    engine.LoadScene(0);
    app->RestartClock();
    // 0: the page's animation frames pace the loop, as vertical sync does in the window.
    emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

// "frames N work MS scale S": frames run, the median milliseconds of work per frame over the
// last 600 and the drawing scale, for the browser tests' figures.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyway_frame_stats() {
    static std::string text;
    if (!game) return "";
    std::vector<double> last(game->work.end() - std::min<std::ptrdiff_t>(600, game->work.size()),
                             game->work.end());
    std::sort(last.begin(), last.end());
    const double median = last.empty() ? 0 : last[last.size() / 2];
    text = "frames " + std::to_string(game->work.size()) + " work " + std::to_string(median) +
           " scale " + std::to_string(game->drawScale.scale());
    return text.c_str();
}

// The pass timing's report, averaged over every frame since the page loaded ("?passes").
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyway_pass_report() {
    static std::string text;
    text = app ? app->PassReport() : "";
    return text.c_str();
}

int main() {
    // The read-in is asynchronous: it runs in the browser while the canvas opens.
    sky::web::WebSaves::Mount(kSavesDir, Start);
    OpenCanvas();
    return 0;
}
