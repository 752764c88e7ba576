// The desktop services: memory from the system, addresses opened by xdg-open.
#include "platform/app/desktop_services.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>
#include <utility>

#include "platform/app/device_settings.h"
#include "platform/app/spawn.h"
#include "platform/core/log.h"

namespace sky {
namespace {

// Answers most queries from values held in the object and turns an address into a launch of
// xdg-open. Memory is measured once, during construction, and the screen values keep their
// defaults until SetScreen replaces them. OpenURL extracts the scheme first, and just the three
// accepted schemes reach the launcher, which a caller can replace through the second constructor.
int PhysicalMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return DeviceSettings{}.memoryMB;
    // Widened before multiplying, so the product fits where long has 32 bits: 4194304 pages of
    // 4096 bytes give 16384 MB.
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(mb, INT_MAX));
}

std::string Lowercase(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme before "://", lowercased; empty when there is none.
std::string SchemeOf(std::string_view url) {
    const auto end = url.find("://");
    return end == std::string_view::npos ? std::string() : Lowercase(url.substr(0, end));
}

}  // namespace

DesktopServices::DesktopServices()
    : DesktopServices(
          [](const std::vector<std::string>& argv) { return SpawnDetached(argv).has_value(); }) {}

DesktopServices::DesktopServices(Launcher launcher)
    : launcher_(std::move(launcher)), memoryMB_(PhysicalMemoryMB()) {}

void DesktopServices::SetScreen(int width, int height, float dpi) {
    screenWidth_ = width;
    screenHeight_ = height;
    dpi_ = dpi;
}

void DesktopServices::OpenURL(std::string url) {
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        // Only the scheme is logged: the rest of a refused address is nobody's business.
        DevLog::Write("OpenURL: refused an address that is not http, https or market (scheme \"" +
                      scheme + "\")");
        return;
    }
    if (!launcher_({"xdg-open", std::move(url)})) {
        DevLog::Write("OpenURL: cannot start xdg-open");
    }
}

}  // namespace sky
