// Application services of the desktop build: build constants, this machine, the window's screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/application_services.h"

namespace sky {

class DesktopServices : public ApplicationServices {
  public:
    // Starts a program from its argument vector; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    DesktopServices();  // launches with SpawnDetached
    explicit DesktopServices(Launcher launcher);

    std::string version() const override { return SKYWAY_VERSION; }
    std::string packageIdentifier() const override { return SKYWAY_PACKAGE; }
    int internetReachability() const override { return 2; }
    int systemMemorySize() const override { return memoryMB_; }
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    float screenDpi() const override { return dpi_; }

    // The window backend reports its drawable size and density here.
    void SetScreen(int width, int height, float dpi);

    // Hands http, https and market addresses to xdg-open; anything else is logged and refused.
    void OpenURL(std::string url) override;
    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

  private:
    Launcher launcher_;
    int memoryMB_;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    float dpi_ = 160;
    bool quitRequested_ = false;
};

}  // namespace sky
