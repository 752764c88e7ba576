// Spotting damaged preference files and moving them out of the way.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace sky::prefs_recovery {

// True when the write-ahead log beside a database exists, is not empty and does not start with a
// valid log header. The database engine would silently ignore such a log and then overwrite it.
bool WalHeaderIsDamaged(const std::filesystem::path& wal);

// "prefs.db.bad-20261222-204500" beside db (UTC), with "-2", "-3"... appended when that name or its
// -wal or -shm companion is already taken.
std::filesystem::path AsideName(const std::filesystem::path& db,
                                std::chrono::system_clock::time_point now);

// Renames from to to when from exists. False only when a present file could not be moved.
bool MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to);

// The companion files of a database: "prefs.db" -> "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix);

}  // namespace sky::prefs_recovery
