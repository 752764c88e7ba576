// Window life, event pumping, pacing and the order of the drawing passes.
#include "platform/sdl/sdl_app.h"

#include <algorithm>
#include <thread>

#include "platform/audio/audio_backend.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/device_input.h"
#include "platform/sdl/flat_batch.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/ui_renderer.h"

namespace sky {

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
    if (audio_) Audio::SetBackend(nullptr);
    audio_.reset();
    input_.reset();
    ads_.reset();
    ui_.reset();
    scene_.reset();
    flat_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlApp::Open(const SdlOptions& options, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // WebGL 2 is OpenGL ES 3.0; a desktop core profile is refused there.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        return false;
    }
    dpi_ = options.dpi;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;
    flat_ = std::make_unique<gl::FlatBatch>();
    scene_ = std::make_unique<gl::SceneRenderer>();
    scene_->SetTimer(&timer_);
    ui_ = std::make_unique<gl::UiRenderer>();
    if (!flat_->Init(error) || !scene_->Init(error) || !ui_->Init(error)) return false;
    ads_ = std::make_unique<gl::AdOverlay>();
    input_ = std::make_unique<DeviceInput>();
    input_->SetFilter([this](int kind, Vec2 p) {
        return kind == 0   ? ads_->PointerDown(p)
               : kind == 1 ? ads_->PointerMove(p)
                           : ads_->PointerUp(p);
    });

    auto audio = std::make_unique<SdlAudio>();
    std::string audioError;
    if (audio->Open(audioError)) {
        audio_ = std::move(audio);
        Audio::SetBackend(audio_.get());
    } else {
        DevLog::Write("No audio device, the game runs silent: " + audioError);
    }
    RefreshScreen();
    last_ = Clock::now();
    return true;
}

void SdlApp::RefreshScreen() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w == width_ && h == height_ && !dpiChanged_) return;
    dpiChanged_ = false;
    width_ = w;
    height_ = h;
    Screen::Set(w, h, dpi_);
    if (onScreen) onScreen(w, h, dpi_);
}

void SdlApp::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Engine::Get().SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Engine::Get().SetFocus(false);
            break;
        default:
            break;
    }
}

void SdlApp::BeginFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e);
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
            const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            RefreshScreen();
        }
        input_->Handle(e, width_, height_);
    }
    input_->Poll();
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    ads_->Update(now, width_, height_, dpi_);

#if !defined(__EMSCRIPTEN__)
    // In the browser the page's animation frames pace the loop (the web main sets the timing).
    const int interval = Time::vSyncCount() > 0 && !uncapped_ ? 1 : 0;
    if (interval != swapInterval_) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval_ = interval;
    }
#endif
}

double SdlApp::NextFrameSeconds(int targetFrameRate) {
#if defined(__EMSCRIPTEN__)
    // In the browser the page's animation frames pace the loop.
    (void)targetFrameRate;
    const auto now = Clock::now();
#else
    // Without vertical sync the target frame rate paces the frames. With it the swap should,
    // but many swaps do not block (a virtual display, a compositor's choice): the display's
    // refresh rate then holds the pace, and a swap that does block leaves nothing to wait for.
    const int rate = uncapped_                ? 0
                     : Time::vSyncCount() > 0 ? refreshRate_ / Time::vSyncCount()
                     : targetFrameRate > 0    ? targetFrameRate
                                              : 0;
    auto now = Clock::now();
    if (rate > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // A schedule of due times rather than a sleep per frame, so that oversleeping does not
        // add up and the frames after a slow one catch up; after a stall of several frames
        // the schedule starts again from now.
        due_ = due_ == Clock::time_point{} || now - due_ > period * 4 ? now : due_ + period;
        if (due_ > now) {
            std::this_thread::sleep_until(due_);
            now = Clock::now();
        }
    }
#endif
    const double seconds = std::chrono::duration<double>(now - last_).count();
    if (frameStart_ != Clock::time_point{}) frameIntervals_.push_back(static_cast<float>(seconds));
    last_ = now;
    frameStart_ = now;
    timer_.Start();
    return seconds;
}

void SdlApp::Render() {
    RefreshScreen();
    timer_.Mark(gl::FramePass::Logic);
    flat_->ResetCounters();
    // Nothing under an opaque layer over the whole screen is drawn: not the 3D view, and not
    // the interface beneath a full-screen ad or an opaque full-screen panel.
    const bool adCovers = ads_->fullScreenShown();
    const bool panelCovers = !adCovers && ui_->CoversScreen(width_, height_);
    sceneDrawn_ = !adCovers && !panelCovers;
    if (sceneDrawn_) {
        scene_->Render(width_, height_, *flat_);
    } else {
        glViewport(0, 0, width_, height_);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (!adCovers) ui_->Render(width_, height_, *flat_);
    ads_->Render(*flat_, *ui_, width_, height_);
    timer_.Mark(gl::FramePass::Interface);
    lastDrawCalls_ = (sceneDrawn_ ? scene_->drawCalls() : 0) + flat_->drawCalls();
    if (!screenshotPath_.empty()) {
        screenshotFailed_ = !WriteScreenshot();
        screenshotPath_.clear();
    }
    SDL_GL_SwapWindow(window_);
    timer_.Mark(gl::FramePass::Swap);
    ui_->EndFrame();
    scene_->EndFrame();
    const auto done = Clock::now();
    if (firstPresent_ == Clock::time_point{}) firstPresent_ = done;
    frameWork_.push_back(std::chrono::duration<float>(done - frameStart_).count());
}

bool SdlApp::WriteScreenshot() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return WritePng(screenshotPath_, width_, height_, pixels);
}

void SdlApp::ObjectDestroyed(GameObject& object) {
    scene_->Forget(object);
}

int SdlApp::batchedMeshes() const {
    return scene_->batchedCount();
}

}  // namespace sky
