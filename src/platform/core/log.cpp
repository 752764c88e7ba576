// The in-memory development log, a window over its most recent lines.
#include "platform/core/log.h"

#include <cstdio>

namespace sky {
namespace {

struct Kept {
    std::vector<std::string> lines;
    std::size_t dropped = 0;
};

Kept& Storage() {
    static Kept kept;
    return kept;
}

}  // namespace

void DevLog::Write(std::string line) {
#ifdef SKYWAY_PRINT_LOG
    std::fprintf(stderr, "[log] %s\n", line.c_str());
#endif
    Kept& kept = Storage();
    // The older half goes at once, so that a write costs no more than a push on average.
    if (kept.lines.size() >= kKeptLines) {
        const std::size_t drop = kKeptLines / 2;
        kept.lines.erase(kept.lines.begin(),
                         kept.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        kept.dropped += drop;
    }
    kept.lines.push_back(std::move(line));
}

const std::vector<std::string>& DevLog::Lines() {
    return Storage().lines;
}

std::size_t DevLog::Dropped() {
    return Storage().dropped;
}

void DevLog::Clear() {
    Storage().lines.clear();
    Storage().dropped = 0;
}

}  // namespace sky
