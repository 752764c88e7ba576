// The window: SDL events, frame pacing, the GL context and the renderers, audio and screenshots.
#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/sdl/pass_timer.h"

namespace sky {

namespace gl {
class AdOverlay;
class FlatBatch;
class SceneRenderer;
class UiRenderer;
}  // namespace gl
class DeviceInput;
class SdlAudio;

struct SdlOptions {
    int width = 1280;
    int height = 720;
    float dpi = 160;
    bool fullscreen = false;
    std::string title = "Skyway Stunts";
};

class SdlApp : public EngineSystem, public FrameClock {
  public:
    using Clock = std::chrono::steady_clock;

    SdlApp();
    ~SdlApp() override;

    // Opens the window and GL context and builds the renderers; audio falls back to silence.
    bool Open(const SdlOptions& options, std::string& error);
    // The screen's pixel size and density, whenever the window's drawable size changes.
    std::function<void(int width, int height, float dpi)> onScreen;

    bool quitRequested() const { return quit_; }
    bool audioOpen() const { return audio_ != nullptr; }
    // The picture of the next frame drawn goes to this PNG file.
    void RequestScreenshot(std::filesystem::path path) { screenshotPath_ = std::move(path); }
    bool screenshotFailed() const { return screenshotFailed_; }

    // Seconds of work per frame (logic and drawing, without the pacing sleep).
    const std::vector<float>& frameWork() const { return frameWork_; }
    // Wall-clock seconds from each frame's start to the next's, pacing sleep included.
    const std::vector<float>& frameIntervals() const { return frameIntervals_; }
    void ClearFrameTimes() {
        frameWork_.clear();
        frameIntervals_.clear();
    }
    // Diagnostic: time each drawing pass, finishing the GL's work after each.
    void SetPassTiming(bool on) { timer_.SetEnabled(on); }
    std::string PassReport() const { return timer_.Report(); }
    // Frames as fast as they can be drawn: no pacing sleep and no vertical sync.
    void SetUncapped(bool on) { uncapped_ = on; }
    // Whether the last frame drew the 3D view (not when an opaque layer covered the screen).
    bool sceneDrawn() const { return sceneDrawn_; }
    Clock::time_point firstPresent() const { return firstPresent_; }
    int lastDrawCalls() const { return lastDrawCalls_; }
    int batchedMeshes() const;

    void BeginFrame() override;
    void Render() override;
    void ObjectDestroyed(GameObject& object) override;
    double NextFrameSeconds(int targetFrameRate) override;
    // The density of the drawable's pixels from now on, where the drawing resolution changes
    // apart from the window's size; the screen is announced again at the next frame (its
    // size stays known meanwhile: touches in between are placed by it).
    void SetDpi(float dpi) {
        dpi_ = dpi;
        dpiChanged_ = true;
    }
    // The first frame's time counts from now, not from Open (work between them is not play).
    void RestartClock() { last_ = Clock::now(); }

  private:
    void HandleWindowEvent(const SDL_Event& e);
    void RefreshScreen();
    bool WriteScreenshot();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    float dpi_ = 160;
    bool dpiChanged_ = false;
    bool quit_ = false;
    int swapInterval_ = -1;
    std::unique_ptr<gl::FlatBatch> flat_;
    std::unique_ptr<gl::SceneRenderer> scene_;
    std::unique_ptr<gl::UiRenderer> ui_;
    std::unique_ptr<gl::AdOverlay> ads_;
    std::unique_ptr<DeviceInput> input_;
    std::unique_ptr<SdlAudio> audio_;
    std::filesystem::path screenshotPath_;
    bool screenshotFailed_ = false;
    Clock::time_point last_{}, frameStart_{}, firstPresent_{}, due_{};
    std::vector<float> frameWork_, frameIntervals_;
    gl::PassTimer timer_;
    bool uncapped_ = false;
    bool sceneDrawn_ = false;
    int refreshRate_ = 60;
    int lastDrawCalls_ = 0;
};

}  // namespace sky
