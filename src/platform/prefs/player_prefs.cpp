// The preferences facade: the installed store, or an in-memory map when there is none.
#include "platform/prefs/player_prefs.h"

#include <string>

#include "platform/prefs/preferences_store.h"
#include "platform/prefs/string_key_map.h"

namespace sky {
namespace {

PreferencesStore*& Installed() {
    static PreferencesStore* store = nullptr;
    return store;
}

StringKeyMap<int>& Memory() {
    static StringKeyMap<int> values;
    return values;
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
    if (PreferencesStore* store = Installed()) return store->SetInt(key, value);
    if (auto it = Memory().find(key); it != Memory().end()) {
        it->second = value;
    } else {
        Memory().emplace(std::string(key), value);
    }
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
    Installed() = store;
}

}  // namespace sky
