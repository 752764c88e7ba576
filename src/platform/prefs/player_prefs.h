// The process-wide preferences that game code reads and writes.
#pragma once

#include <functional>
#include <string_view>

namespace sky {

class PreferencesStore;

// Main thread only. Until the app installs a store, reads give the default and writes go to a
// process-local in-memory store that nothing saves.
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int def);
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    // False while the installed store holds values it could not save; true without a store, as
    // the in-memory store is meant to save nothing.
    static bool Saving();
    // Called after each write has returned (so, with a store, once it is committed); for testers'
    // traces. An empty function stops the calls.
    static void Watch(std::function<void(std::string_view key, int value)> onWritten);
    // The store stays owned by the caller; nullptr goes back to the in-memory store.
    static void Use(PreferencesStore* store);
};

}  // namespace sky
