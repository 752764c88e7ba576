// The process-wide application services that game code calls.
#pragma once

#include <string>

namespace sky {

class ApplicationServices;

// Main thread only. Until the app installs its services, a default headless set answers.
class Application {
  public:
    // The services stay owned by the caller; nullptr goes back to the default headless set.
    static void Use(ApplicationServices* services);

    static std::string version();
    static std::string packageIdentifier();
    static int internetReachability();
    static int systemMemorySize();
    static int screenWidth();
    static int screenHeight();
    static float screenDpi();
    static void OpenURL(std::string url);
    static void Quit();
    static bool quitRequested();
};

}  // namespace sky
