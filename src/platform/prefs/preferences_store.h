// The persistent store of 32-bit integers under text keys, kept in one small database file.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/prefs/string_key_map.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

class PreferencesStore {
  public:
    // Opens or creates dir/prefs.db (creating dir). A damaged file is moved aside under a dated
    // name and the store starts empty; either case writes one development-log line. Returns
    // nullptr, after one log line, only when no database can be opened there at all (an unwritable
    // directory, a file locked by another process).
    static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& dir);

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const;
    int GetInt(std::string_view key) const { return GetInt(key, 0); }
    bool HasKey(std::string_view key) const;

    // Committed to the file before it returns, so it survives the process being killed. A write
    // the file refuses (disk full) is logged and still kept for the rest of this run.
    void SetInt(std::string_view key, int value);

    const std::filesystem::path& path() const { return path_; }

  private:
    PreferencesStore(std::filesystem::path path, sqlite3* db, sqlite3_stmt* insert,
                     StringKeyMap<int> values);

    std::filesystem::path path_;
    sqlite3* db_;
    sqlite3_stmt* insert_;
    StringKeyMap<int> values_;
};

}  // namespace sky
