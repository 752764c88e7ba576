// The per-user data directory.
#include "platform/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace sky {
namespace {

// Chooses the data folder from the environment: an absolute XDG_DATA_HOME wins, otherwise the path
// is built below the home directory that HomeDir finds.
std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    // No HOME (a bare service environment): ask the password database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr) {
        std::filesystem::path base(xdg);
        // The empty last part adds a trailing separator: /data becomes /data/skyway/.
        if (base.is_absolute()) return base / "skyway" / "";
    }
    return HomeDir() / ".local" / "share" / "skyway" / "";
}

}  // namespace sky
