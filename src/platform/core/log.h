// The development log: plain and rich-text lines for the developer's console, never for players.
#pragma once

#include <string>
#include <vector>

namespace sky {

class DevLog {
  public:
    // Kept in memory for tests and the scenario runner; printed to stderr in debug builds.
    static void Write(std::string line);
    static const std::vector<std::string>& Lines();
    static void Clear();
};

}  // namespace sky
