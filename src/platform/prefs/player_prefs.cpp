// The preferences facade: the installed store, or an in-memory map when there is none.
#include "platform/prefs/player_prefs.h"

#include <string>
#include <utility>

#include "platform/prefs/preferences_store.h"
#include "platform/prefs/string_key_map.h"

namespace sky {
namespace {

// Sends preference reads and writes to the installed store, or to a map in memory when there is
// none. The store pointer, the map and the watcher are function-local statics, created on first
// use and shared by the whole process. Each call looks up the store afresh, so Use takes effect
// from the next call.
PreferencesStore*& Installed() {
    static PreferencesStore* store = nullptr;
    return store;
}

StringKeyMap<int>& Memory() {
    static StringKeyMap<int> values;
    return values;
}

std::function<void(std::string_view, int)>& Watcher() {
    static std::function<void(std::string_view, int)> watcher;
    return watcher;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
    if (PreferencesStore* store = Installed()) return store->GetInt(key, def);
    const auto it = Memory().find(key);
    return it != Memory().end() ? it->second : def;
}

int PlayerPrefs::GetInt(std::string_view key) {
    return GetInt(key, 0);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PreferencesStore* store = Installed()) {
        store->SetInt(key, value);
    } else if (auto it = Memory().find(key); it != Memory().end()) {
        it->second = value;
    } else {
        // The key is copied because the map must outlive the caller's view.
        Memory().emplace(std::string(key), value);
    }
    // Checked first because calling an empty std::function throws.
    if (Watcher()) Watcher()(key, value);
}

void PlayerPrefs::Watch(std::function<void(std::string_view key, int value)> onWritten) {
    Watcher() = std::move(onWritten);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    if (PreferencesStore* store = Installed()) return store->HasKey(key);
    return Memory().contains(key);
}

bool PlayerPrefs::Saving() {
    const PreferencesStore* store = Installed();
    return store == nullptr || store->saving();
}

void PlayerPrefs::Use(PreferencesStore* store) {
    // No values move between store and map: those written to memory earlier stay there and show
    // again after Use(nullptr). The caller must do that before destroying the store, as only the
    // pointer is kept.
    Installed() = store;
}

}  // namespace sky
