// Application services of the browser build: the page's screen, the browser's connection state,
// links in a new tab, shares through the Web Share API or the clipboard, analytics on the console.
#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/analytics_client.h"
#include "platform/app/application_services.h"

namespace sky::web {

class WebServices : public ApplicationServices {
  public:
    std::string version() const override { return SKYWAY_VERSION; }
    std::string packageIdentifier() const override { return SKYWAY_PACKAGE; }
    // navigator.onLine: 2 when the browser has a connection, 0 when it says it has none.
    int internetReachability() const override;
    // navigator.deviceMemory where the browser tells it, else 4096.
    int systemMemorySize() const override;
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    float screenDpi() const override { return dpi_; }
    void SetScreen(int width, int height, float dpi);

    // http and https addresses open in a new tab; anything else is logged and refused.
    void OpenURL(std::string url) override;
    // The page stays as it is; the loop ends.
    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    // The share handler: the Web Share API where the browser has it, else the clipboard and the
    // copied notice on the page.
    static void Share(const std::string& text);

  private:
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    float dpi_ = 160;
    bool quitRequested_ = false;
};

// Each event to the store's folder as on desktop (through inner) and as one JSON line on the
// browser console.
class ConsoleAnalytics : public AnalyticsClient {
  public:
    explicit ConsoleAnalytics(AnalyticsClient& inner) : inner_(inner) {}
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view param, int value) override;

  private:
    AnalyticsClient& inner_;
};

}  // namespace sky::web
