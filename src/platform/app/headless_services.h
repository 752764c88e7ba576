// Application services for tests and the scenario runner: settable device, recorded actions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/app/application_services.h"
#include "platform/app/device_settings.h"

namespace sky {

// Answers the device queries from a settings struct and records requests instead of acting on
// them. A test changes the device through settings(), runs code that sees just the base interface,
// then checks openedUrls() and quitRequested().
class HeadlessServices : public ApplicationServices {
  public:
    HeadlessServices() = default;
    // Keeps its own settings, so later changes to the caller's struct do not show here.
    explicit HeadlessServices(DeviceSettings settings) : settings_(std::move(settings)) {}

    // Changes take effect at the next read.
    DeviceSettings& settings() { return settings_; }
    const DeviceSettings& settings() const { return settings_; }

    std::string version() const override { return settings_.version; }
    std::string packageIdentifier() const override { return settings_.packageId; }
    int internetReachability() const override { return settings_.internetReachability; }
    int systemMemorySize() const override { return settings_.memoryMB; }
    int screenWidth() const override { return settings_.screenWidth; }
    int screenHeight() const override { return settings_.screenHeight; }
    float screenDpi() const override { return settings_.dpi; }

    // Every address, in order; nothing is opened.
    void OpenURL(std::string url) override { openedUrls_.push_back(std::move(url)); }
    // A later OpenURL may reallocate the vector, so do not hold references to its elements.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Nothing in this class clears the flag; a fresh state takes a new object.
    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

  private:
    DeviceSettings settings_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
};

}  // namespace sky
