// Damaged preference files: set aside under a dated name, one log line, a working fresh store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "scratch_dir.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xff);
    return out;
}

// A real database holding "Coins" = 777 and enough other keys to span several pages.
void WriteRealDatabase(const fs::path& dir) {
    auto store = PreferencesStore::Open(dir);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 777);
    for (int i = 0; i < 2000; ++i) store->SetInt("filler" + std::to_string(i), i);
}

// Whether text has the shape given, where '9' stands for any digit.
bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

// Set-aside files by what follows the dated name: "" for the database, "-wal", "-shm".
std::map<std::string, std::string> AsideFiles(const fs::path& dir) {
    constexpr std::string_view kDated = "prefs.db.bad-99999999-999999";
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        if (file.size() < kDated.size() || !HasShape(file.substr(0, kDated.size()), kDated))
            continue;
        const std::string rest = file.substr(kDated.size());
        if (rest.empty() || rest == "-wal" || rest == "-shm") found[rest] = ReadBytes(entry.path());
    }
    return found;
}

struct DamageCase {
    const char* label;
    std::function<void(const fs::path& dir)> damage;
    bool keepsValues;  // only the log was bad: the database itself is still whole
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.label;
}

std::string Describe(const std::map<std::string, std::string>& files) {
    std::string out;
    for (const auto& [suffix, bytes] : files) {
        out += "[" + suffix + ": " + std::to_string(bytes.size()) + " bytes] ";
    }
    return out;
}

class PreferencesRecoveryTest : public ::testing::TestWithParam<DamageCase> {
  protected:
    void SetUp() override { DevLog::Clear(); }
    prefs_test::ScratchDir dir_;
};

TEST_P(PreferencesRecoveryTest, DamagedFilesAreSetAsideAndTheStoreStartsOver) {
    const fs::path db = dir_.path() / "prefs.db";
    GetParam().damage(dir_.path());
    std::map<std::string, std::string> before;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path p = db;
        p += suffix;
        if (fs::exists(p)) before[suffix] = ReadBytes(p);
    }
    DevLog::Clear();

    auto store = PreferencesStore::Open(dir_.path());
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(DevLog::Lines().size(), 1u);
    EXPECT_NE(DevLog::Lines()[0].find("damaged"), std::string::npos) << DevLog::Lines()[0];
    EXPECT_EQ(store->GetInt("Coins", -1), GetParam().keepsValues ? 777 : -1);

    // The bad set is kept byte for byte beside the new file; a whole database stays in place.
    std::map<std::string, std::string> expectedAside = before;
    if (GetParam().keepsValues) expectedAside.erase("");
    const auto aside = AsideFiles(dir_.path());
    EXPECT_TRUE(aside == expectedAside)
        << "set aside " << Describe(aside) << "expected " << Describe(expectedAside);

    store->SetInt("Coins", 42);
    store.reset();
    DevLog::Clear();
    store = PreferencesStore::Open(dir_.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 42);
    EXPECT_TRUE(DevLog::Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferencesRecoveryTest,
    ::testing::Values(DamageCase{"RandomBytesWithCompanions",
                                 [](const fs::path& dir) {
                                     WriteBytes(dir / "prefs.db", RandomBytes(5000, 1));
                                     WriteBytes(dir / "prefs.db-wal", RandomBytes(3000, 2));
                                     WriteBytes(dir / "prefs.db-shm", RandomBytes(32768, 3));
                                 },
                                 false},
                      DamageCase{"TruncatedDatabase",
                                 [](const fs::path& dir) {
                                     WriteRealDatabase(dir);
                                     const auto size = fs::file_size(dir / "prefs.db");
                                     fs::resize_file(dir / "prefs.db", size / 2);
                                 },
                                 false},
                      DamageCase{"TruncatedToPartOfTheFirstPage",
                                 [](const fs::path& dir) {
                                     WriteRealDatabase(dir);
                                     fs::resize_file(dir / "prefs.db", 100);
                                 },
                                 false},
                      DamageCase{"EmptyFile",
                                 [](const fs::path& dir) { WriteBytes(dir / "prefs.db", ""); },
                                 false},
                      DamageCase{"ForeignDatabaseWithoutPrefsTable",
                                 [](const fs::path& dir) {
                                     sqlite3* db = nullptr;
                                     ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db),
                                               SQLITE_OK);
                                     sqlite3_exec(db, "CREATE TABLE scores (n INTEGER)", nullptr,
                                                  nullptr, nullptr);
                                     sqlite3_close(db);
                                 },
                                 false},
                      DamageCase{"GarbageWriteAheadLog",
                                 [](const fs::path& dir) {
                                     WriteRealDatabase(dir);
                                     WriteBytes(dir / "prefs.db-wal", RandomBytes(8000, 4));
                                     WriteBytes(dir / "prefs.db-shm", RandomBytes(32768, 5));
                                 },
                                 true},
                      DamageCase{"WriteAheadLogShorterThanItsHeader",
                                 [](const fs::path& dir) {
                                     WriteRealDatabase(dir);
                                     WriteBytes(dir / "prefs.db-wal", "short");
                                 },
                                 true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sky
