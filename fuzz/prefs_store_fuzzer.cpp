// Fuzzes the preferences store's open with arbitrary bytes as its database file. An input whose
// first byte is odd carries a write-ahead log too: four bytes of database length (little-endian),
// the database, then the log.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"

namespace {

const std::filesystem::path& Dir() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-prefs-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = Dir();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    if (size >= 5 && (data[0] & 1)) {
        const std::size_t rest = size - 5;
        std::size_t dbSize = data[1] | data[2] << 8 | data[3] << 16 | std::size_t{data[4]} << 24;
        if (dbSize > rest) dbSize = rest;
        Write(dir / "prefs.db", data + 5, dbSize);
        Write(dir / "prefs.db-wal", data + 5 + dbSize, rest - dbSize);
    } else {
        Write(dir / "prefs.db", size ? data + 1 : data, size ? size - 1 : 0);
    }
    // In a writable folder every input opens: damage is set aside and the store starts over, so
    // a store that fails to open is a fault, as is one that cannot save.
    int next = 0;
    {
        auto store = sky::PreferencesStore::Open(dir);
        if (!store || !store->saving()) __builtin_trap();
        const int coins = store->GetInt("Coins", 0);
        next = coins < 2147483647 ? coins + 1 : coins;
        store->SetInt("Coins", next);
        (void)store->HasKey("CurrentCar");
        if (store->GetInt("Coins", 0) != next || !store->saving()) __builtin_trap();
    }
    // A fresh open of what the store left behind reads back the written key, with nothing to say.
    sky::DevLog::Clear();
    {
        auto store = sky::PreferencesStore::Open(dir);
        if (!store || store->GetInt("Coins", 0) != next || !sky::DevLog::Lines().empty())
            __builtin_trap();
    }
    // One line per damaged file: the fuzzer's own process would otherwise keep them all.
    sky::DevLog::Clear();
    return 0;
}
