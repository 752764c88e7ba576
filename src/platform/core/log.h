// The development log: plain and rich-text lines for the developer's console, never for players.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sky {

class DevLog {
  public:
    // The most recent lines are kept in memory for tests and the scenario runner, at most
    // kKeptLines of them, so a long run does not grow; printed to stderr in debug builds.
    static constexpr std::size_t kKeptLines = 4096;

    static void Write(std::string line);
    // The kept lines, oldest first.
    static const std::vector<std::string>& Lines();
    // Lines written since the last Clear that are no longer kept: the line at Lines()[i] is the
    // (Dropped() + i)-th written, so a reader can hold its place by that count.
    static std::size_t Dropped();
    static void Clear();
};

}  // namespace sky
