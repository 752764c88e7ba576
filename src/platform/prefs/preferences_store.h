// The persistent store of 32-bit integers under text keys, kept in one small database file.
#pragma once

#include <cstdint>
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
    // name, the rows that can still be read from it are kept, and the store starts over with them;
    // a log that belongs to another file is moved aside and the file's own values kept. A file
    // that can be read but not written (a read-only folder, a full disk) opens read-only with its
    // values. Each of these writes one development-log line. Returns nullptr, after one log line,
    // only when nothing can be read or made there at all.
    static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& dir);
    // A store that keeps values for this run only, for when no data folder can be used.
    static std::unique_ptr<PreferencesStore> Unsaved();

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const;
    int GetInt(std::string_view key) const { return GetInt(key, 0); }
    bool HasKey(std::string_view key) const;

    // Committed to the file before it returns, so it survives the process being killed. A write
    // the file refuses for space first checkpoints and empties the log and tries again; one that
    // still fails is logged, kept for the rest of this run and tried again with later writes. From
    // then on the log is emptied at half the size it had reached.
    void SetInt(std::string_view key, int value);

    // False while some value is held only in memory: a read-only or missing file, or writes the
    // file refused.
    bool saving() const;
    const std::filesystem::path& path() const { return path_; }

  private:
    PreferencesStore(std::filesystem::path path, sqlite3* db, StringKeyMap<int> values,
                     std::uint32_t id);
    static int OnCommit(void* self, sqlite3* db, const char* schema, int walPages);
    int Write(std::string_view key, int value);
    bool StartLog();
    void WriteHeld();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* mark_ = nullptr;
    StringKeyMap<int> values_;
    // Keys whose last value the file refused.
    StringKeyMap<bool> held_;
    bool checkpointDue_ = false;
    // Log pages after the last commit, and the size at which the log is copied back and emptied:
    // lowered when the disk fills, so that the file keeps room to take the log's pages.
    int walPages_ = 0;
    int checkpointPages_;
    bool logStarted_ = true;
};

}  // namespace sky
