// Forwards to the installed application services.
#include "platform/app/application.h"

#include <utility>

#include "platform/app/headless_services.h"

namespace sky {
namespace {

// Sends each static Application call to the services installed at that moment, or to a built-in
// HeadlessServices when there are none. Nothing is cached between calls, so a Use takes effect
// from the next one.
ApplicationServices*& Installed() {
    static ApplicationServices* services = nullptr;
    return services;
}

ApplicationServices& Current() {
    // One instance serves the whole process, so whatever state it holds carries over between calls
    // and is still there after other services are installed and removed.
    static HeadlessServices fallback;
    ApplicationServices* services = Installed();
    return services != nullptr ? *services : fallback;
}

}  // namespace

// Only the pointer is kept, so the services must outlive their installation; nullptr brings back
// the fallback.
void Application::Use(ApplicationServices* services) {
    Installed() = services;
}

std::string Application::version() {
    return Current().version();
}
std::string Application::packageIdentifier() {
    return Current().packageIdentifier();
}
int Application::internetReachability() {
    return Current().internetReachability();
}
int Application::systemMemorySize() {
    return Current().systemMemorySize();
}
int Application::screenWidth() {
    return Current().screenWidth();
}
int Application::screenHeight() {
    return Current().screenHeight();
}
float Application::screenDpi() {
    return Current().screenDpi();
}
void Application::OpenURL(std::string url) {
    Current().OpenURL(std::move(url));
}
void Application::Quit() {
    Current().Quit();
}
bool Application::quitRequested() {
    return Current().quitRequested();
}

}  // namespace sky
