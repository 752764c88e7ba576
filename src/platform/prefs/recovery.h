// Spotting damaged preference files and moving them out of the way.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace sky::prefs_recovery {

// True when the write-ahead log beside a database exists, is not empty and does not start with a
// valid log header. The database engine would silently ignore such a log and then overwrite it.
bool WalHeaderIsDamaged(const std::filesystem::path& wal);

// True when path is there but is not a plain file that can be read: a directory, a FIFO, a
// socket, a symlink that leads nowhere or round in a loop.
bool IsNotAFile(const std::filesystem::path& path);

// False when the log beside db would replay pages of another database into it: a first page in
// the frames the engine would replay that carries another store's number (each log of this store
// starts with the file's first page, which carries its number). A file without a number (made
// before stores had one), or a log without a first page, cannot tell and counts as its own.
bool WalBelongsTo(const std::filesystem::path& db, const std::filesystem::path& wal);

// A -shm left read-only by another user or program would make every write fail: it holds only a
// rebuildable index, so it is removed. A read-only -wal is rewritten as a writable copy.
void ReplaceUnwritableCompanions(const std::filesystem::path& db);

// True while another process has db open: the engine's connections each hold a shared lock on
// one byte of the -shm index, which a lock test sees. The companions are then live, not leftovers.
bool InUseByAnotherProcess(const std::filesystem::path& db);

// "prefs.db.bad-20261222-204500" beside db (UTC), with "-2", "-3"... appended when that name or its
// -wal or -shm companion is already taken.
std::filesystem::path AsideName(const std::filesystem::path& db,
                                std::chrono::system_clock::time_point now);

// Renames from to to when from exists. False only when a present file could not be moved.
bool MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to);

// The companion files of a database: "prefs.db" -> "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix);

}  // namespace sky::prefs_recovery
