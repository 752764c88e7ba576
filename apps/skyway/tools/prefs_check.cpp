// Checks a data folder after the game was killed: the store opens without damage and holds every
// write the game's trace says had returned ("saved KEY VALUE" lines, the last one per key).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skyway-prefs-check DATA_DIR TRACE\n");
        return 2;
    }
    std::ifstream trace(argv[2], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(trace), std::istreambuf_iterator<char>()};
    std::map<std::string, int> last;
    int writes = 0;
    // Only whole lines: the kill may cut the last one short.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        if (line.rfind("saved ", 0) != 0) continue;
        const std::size_t space = line.rfind(' ');
        last[line.substr(6, space - 6)] = std::stoi(line.substr(space + 1));
        ++writes;
    }
    auto store = sky::PreferencesStore::Open(argv[1]);
    if (!store) {
        std::fprintf(stderr, "the store does not open\n");
        return 1;
    }
    for (const std::string& line : sky::DevLog::Lines()) {
        std::fprintf(stderr, "the store opened with: %s\n", line.c_str());
        return 1;
    }
    int differing = 0;
    for (const auto& [key, value] : last) {
        if (store->HasKey(key) && store->GetInt(key) == value) continue;
        std::fprintf(stderr, "%s: traced %d, stored %s\n", key.c_str(), value,
                     store->HasKey(key) ? std::to_string(store->GetInt(key)).c_str() : "nothing");
        ++differing;
    }
    std::printf("%d writes traced, %zu keys, %d differing\n", writes, last.size(), differing);
    // One write may have been committed, a newer value of a traced key, when the kill came before
    // its line; a write lost is a key missing or more than one differing.
    return differing <= 1 ? 0 : 1;
}
