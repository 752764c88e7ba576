// Reading what rows can still be read out of a damaged preferences file, page by page.
#pragma once

#include <filesystem>

#include "platform/prefs/string_key_map.h"

namespace sky::prefs_salvage {

// Every (text key, number) row found on the key-ordered table pages of db, then of the pages in
// its write-ahead log when that log has a readable header, later copies of a key winning. The
// file's own header is not trusted: the page size is the one that reads the most rows. Numbers are
// clamped to the 32-bit range; rows whose value is not a number are left out.
StringKeyMap<int> ReadRows(const std::filesystem::path& db, const std::filesystem::path& wal);

}  // namespace sky::prefs_salvage
