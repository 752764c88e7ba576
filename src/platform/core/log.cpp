// The in-memory development log.
#include "platform/core/log.h"

#include <cstdio>

namespace sky {
namespace {

std::vector<std::string>& Storage() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

void DevLog::Write(std::string line) {
#ifdef SKYWAY_PRINT_LOG
    std::fprintf(stderr, "[log] %s\n", line.c_str());
#endif
    Storage().push_back(std::move(line));
}

const std::vector<std::string>& DevLog::Lines() {
    return Storage();
}

void DevLog::Clear() {
    Storage().clear();
}

}  // namespace sky
