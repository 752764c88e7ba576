// Damaged preference files: set aside under a dated name, readable rows kept, one log line, a
// store that saves again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "scratch_dir.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A plain file's bytes, or the kind of anything else (never opened: a FIFO would block).
std::string Contents(const fs::path& path) {
    // symlink_status looks at the link itself, and the error code keeps it from throwing on a path
    // it cannot examine. A missing path ends up as "other".
    std::error_code ec;
    switch (fs::symlink_status(path, ec).type()) {
        case fs::file_type::regular:
            return ReadBytes(path);
        case fs::file_type::directory:
            return "dir";
        case fs::file_type::fifo:
            return "fifo";
        case fs::file_type::symlink:
            return "link";
        default:
            return "other";
    }
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path out = path;
    // += adds to the last name of the path, giving "prefs.db-wal"; the / operator would start a
    // new component below it.
    out += suffix;
    return out;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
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
    // With "Coins" this makes 2001 rows, the number some cases below look for in the log line. The
    // store closes when the function ends, before any damage is done.
    for (int i = 0; i < 2000; ++i) store->SetInt("filler" + std::to_string(i), i);
}

// Whether text has the shape given, where '9' stands for any digit.
bool HasShape(std::string_view text, std::string_view shape) {
    // Equal lengths are settled first, so the loop can index both texts with i.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // "2x" does not fit "99" because x is not a digit, and "a-1" fits "a-9". A 9 in the shape
        // stands for any digit, so it cannot ask for a 9 itself.
        if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

// Set-aside things by what follows the dated name: "" for the database, "-wal", "-shm". Plain
// files give their bytes; anything else ("dir", "fifo", "link") its kind.
std::map<std::string, std::string> AsideFiles(const fs::path& dir) {
    constexpr std::string_view kDated = "prefs.db.bad-99999999-999999";
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        // The length is checked before the substring is compared, and names such as "prefs.db"
        // itself are passed over.
        if (file.size() < kDated.size() || !HasShape(file.substr(0, kDated.size()), kDated))
            continue;
        const std::string rest = file.substr(kDated.size());
        // Other endings are ignored. If two sets had been put aside, the later entry would replace
        // the earlier one with the same ending, so the map holds at most one of each.
        if (rest.empty() || rest == "-wal" || rest == "-shm") found[rest] = Contents(entry.path());
    }
    return found;
}

std::map<std::string, std::string> CurrentFiles(const fs::path& dir) {
    std::map<std::string, std::string> found;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path p = dir / "prefs.db";
        p += suffix;
        std::error_code ec;
        // The link itself is examined, so a symlink that points to itself still counts as present.
        if (fs::symlink_status(p, ec).type() != fs::file_type::not_found)
            found[suffix] = Contents(p);
    }
    return found;
}

// A store with "Coins" = 5 whose log, taken while it was open, holds its rows and its first page.
std::string LiveLogOfAnotherStore(const fs::path& scratch) {
    const fs::path other = scratch / "other";
    auto store = PreferencesStore::Open(other);
    store->SetInt("Coins", 5);
    store->SetInt("Stranger", 1);
    // The bytes are read before the store is destroyed. When its last connection closes, SQLite
    // normally moves the log into the database and deletes it.
    return ReadBytes(other / "prefs.db-wal");
}

// A database of another program in log mode, its log taken while it was open.
std::string LiveLogOfUnrelatedDatabase(const fs::path& scratch) {
    const fs::path file = scratch / "unrelated.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (a, b); INSERT INTO t VALUES (1, 2);",
                 nullptr, nullptr, nullptr);
    // Taken before sqlite3_close for the same reason: closing would normally remove the log.
    std::string log = ReadBytes(WithSuffix(file, "-wal"));
    sqlite3_close(db);
    return log;
}

void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Any failure stops this helper and shows SQLite's own message, so a case is not tried on a
    // half-prepared file.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Says which of the files found before the open must turn up under the dated name afterwards.
enum class Aside {
    kNothing,     // an intact store in an unusual state opens as it is
    kCompanions,  // only the log and its index go aside; the database keeps its values
    kEverything,  // the database goes aside with whatever was beside it
};

struct DamageCase {
    const char* label;
    // Gets the folder the store will open and a second one for building other databases, so that
    // their files do not lie beside the store's.
    std::function<void(const fs::path& dir, const fs::path& scratch)> damage;
    Aside aside;
    // Keys that must read back after the open, and keys that must not.
    std::map<std::string, int> keeps;
    // Keys that would show up if damaged or foreign content were taken for the store's own.
    std::vector<std::string> loses;
    const char* logSays;  // text of the one log line; null when there must be none
};

// GoogleTest finds this function by its name and uses it when it prints a parameter; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.label;
}

// Gives sizes instead of contents, since the files are binary and can be large.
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
    prefs_test::ScratchDir scratch_;
};

TEST_P(PreferencesRecoveryTest, DamageIsSetAsideWhatCanBeReadIsKeptAndTheStoreSaves) {
    const DamageCase& c = GetParam();
    c.damage(dir_.path(), scratch_.path());
    // Taken before the open, which may move or rewrite these files. The set-aside copies are
    // compared with this snapshot.
    const std::map<std::string, std::string> before = CurrentFiles(dir_.path());
    // Preparing the damage can open stores of its own, and whatever they log does not belong to
    // this check.
    DevLog::Clear();

    auto store = PreferencesStore::Open(dir_.path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->saving());
    if (c.logSays) {
        ASSERT_EQ(DevLog::Lines().size(), 1u);
        EXPECT_NE(DevLog::Lines()[0].find(c.logSays), std::string::npos) << DevLog::Lines()[0];
    } else {
        EXPECT_TRUE(DevLog::Lines().empty()) << DevLog::Lines()[0];
    }
    // None of the expected values is -1, so a missing key cannot pass by way of the default.
    for (const auto& [key, value] : c.keeps) EXPECT_EQ(store->GetInt(key, -1), value) << key;
    for (const std::string& key : c.loses) EXPECT_FALSE(store->HasKey(key)) << key;

    // What was set aside is kept as it was found, beside the new file.
    std::map<std::string, std::string> expectedAside;
    // For kNothing the map stays empty, so the comparison also fails if an intact store had
    // anything moved away.
    if (c.aside == Aside::kEverything) expectedAside = before;
    if (c.aside == Aside::kCompanions) {
        // Only companions that were there before are expected; with a damaged log and no index,
        // just the "-wal" entry is filled in.
        for (const char* suffix : {"-wal", "-shm"})
            if (before.contains(suffix)) expectedAside[suffix] = before.at(suffix);
    }
    const auto aside = AsideFiles(dir_.path());
    // The maps are compared inside EXPECT_TRUE so that a mismatch prints the short description and
    // not the raw bytes of both sides.
    EXPECT_TRUE(aside == expectedAside)
        << "set aside " << Describe(aside) << "expected " << Describe(expectedAside);

    // The store must be usable after the recovery, not merely open. It is reset before the second
    // open, so that open reads what was saved.
    store->SetInt("Coins", 42);
    store.reset();
    DevLog::Clear();
    store = PreferencesStore::Open(dir_.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 42);
    // "Coins" is left out because it has just been changed to 42. The other kept keys must have
    // been saved to the new file, not only held in memory.
    for (const auto& [key, value] : c.keeps) {
        if (key != "Coins") {
            EXPECT_EQ(store->GetInt(key, -1), value) << key << " after reopen";
        }
    }
    // The damage is dealt with once: the second open finds nothing to report.
    EXPECT_TRUE(DevLog::Lines().empty()) << DevLog::Lines()[0];
}

// "Coins" with the first and the last filler row, so a loss at either end of the data is noticed
// without listing all 2001 keys.
const std::map<std::string, int> kAllRows = {{"Coins", 777}, {"filler0", 0}, {"filler1999", 1999}};

INSTANTIATE_TEST_SUITE_P(Damage, PreferencesRecoveryTest,
                         ::testing::Values(
                             DamageCase{"RandomBytesWithCompanions",
                                        [](const fs::path& dir, const fs::path&) {
                                            // Different seeds give the three files different
                                            // bytes, so a mix-up between them when they are set
                                            // aside would be seen.
                                            WriteBytes(dir / "prefs.db", RandomBytes(5000, 1));
                                            WriteBytes(dir / "prefs.db-wal", RandomBytes(3000, 2));
                                            WriteBytes(dir / "prefs.db-shm", RandomBytes(32768, 3));
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "0 keys saved"},
                             // The rows on the pages that are left are read back; the lost half is
                             // gone.
                             DamageCase{"TruncatedDatabase",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            const auto size = fs::file_size(dir / "prefs.db");
                                            // Rows went in with rising numbers, so the front half
                                            // still has "Coins" and "filler0", while "filler1999"
                                            // was near the end.
                                            fs::resize_file(dir / "prefs.db", size / 2);
                                        },
                                        Aside::kEverything,
                                        {{"Coins", 777}, {"filler0", 0}},
                                        {"filler1999"},
                                        "keys saved from it"},
                             DamageCase{"TruncatedToPartOfTheFirstPage",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            // SQLite's file header is 100 bytes long, so the
                                            // header is whole but no row is left.
                                            fs::resize_file(dir / "prefs.db", 100);
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "damaged"},
                             DamageCase{"EmptyFile",
                                        [](const fs::path& dir, const fs::path&) {
                                            // SQLite takes an empty file for a new database and
                                            // raises no error, so the store has to notice this
                                            // case itself.
                                            WriteBytes(dir / "prefs.db", "");
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "damaged"},
                             DamageCase{"ForeignDatabaseWithoutPrefsTable",
                                        [](const fs::path& dir, const fs::path&) {
                                            // A sound SQLite file, so it passes as a database; the
                                            // missing prefs table is what gives it away.
                                            Sql(dir / "prefs.db",
                                                "CREATE TABLE scores (n INTEGER)");
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "starting with defaults"},
                             DamageCase{"GarbageWriteAheadLog",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            // The database was closed normally, so its rows are in
                                            // the main file and losing this log costs no key.
                                            WriteBytes(dir / "prefs.db-wal", RandomBytes(8000, 4));
                                            WriteBytes(dir / "prefs.db-shm", RandomBytes(32768, 5));
                                        },
                                        Aside::kCompanions,
                                        kAllRows,
                                        {},
                                        "prefs.db-wal is damaged"},
                             DamageCase{"WriteAheadLogShorterThanItsHeader",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            // Five bytes, fewer than the 32 of a write-ahead log's
                                            // header.
                                            WriteBytes(dir / "prefs.db-wal", "short");
                                        },
                                        Aside::kCompanions,
                                        kAllRows,
                                        {},
                                        "prefs.db-wal is damaged"},
                             // Twenty bytes of garbage over the header: every row sits on a later
                             // page.
                             DamageCase{"GarbageOverTheHeader",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            std::string bytes = ReadBytes(dir / "prefs.db");
                                            // In SQLite's format these bytes hold the signature,
                                            // the page size and the two version numbers, so the
                                            // engine cannot open the file, yet no row is touched.
                                            // The length stays the same and the pages keep their
                                            // places.
                                            bytes.replace(0, 20, RandomBytes(20, 6));
                                            WriteBytes(dir / "prefs.db", bytes);
                                        },
                                        Aside::kEverything,
                                        kAllRows,
                                        {},
                                        "2001 keys saved from it"},
                             // A header that names a file format the engine does not read: its
                             // pages are still ours.
                             DamageCase{"HeaderNamingAnUnknownFormat",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            std::string bytes = ReadBytes(dir / "prefs.db");
                                            // SQLite knows the values 1 and 2 here. Unlike the
                                            // case above, the signature and the page size stay
                                            // intact.
                                            bytes[19] = 9;  // the read version
                                            WriteBytes(dir / "prefs.db", bytes);
                                        },
                                        Aside::kEverything,
                                        kAllRows,
                                        {},
                                        "2001 keys saved from it"},
                             DamageCase{"DatabaseIsADirectory",
                                        [](const fs::path& dir, const fs::path&) {
                                            fs::create_directory(dir / "prefs.db");
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "not a file"},
                             DamageCase{"DatabaseIsAFifo",
                                        [](const fs::path& dir, const fs::path&) {
                                            // Opening a FIFO for reading blocks until a writer
                                            // appears, so a store that opened it without looking
                                            // at its type would hang the test.
                                            ASSERT_EQ(mkfifo((dir / "prefs.db").c_str(), 0644), 0);
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "not a file"},
                             DamageCase{"DatabaseIsASymlinkLoop",
                                        [](const fs::path& dir, const fs::path&) {
                                            // The relative target is resolved in the link's own
                                            // folder, so the link points to itself and following
                                            // it cannot end.
                                            fs::create_symlink("prefs.db", dir / "prefs.db");
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "not a file"},
                             DamageCase{"LogIsADirectory",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            // The database is whole, but SQLite needs this name
                                            // for its log. Only the directory has to make way.
                                            fs::create_directory(dir / "prefs.db-wal");
                                        },
                                        Aside::kCompanions,
                                        kAllRows,
                                        {},
                                        "not a file"},
                             DamageCase{"IndexIsADirectory",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            // The same for the index: the name is taken, while all
                                            // the rows sit in the database file.
                                            fs::create_directory(dir / "prefs.db-shm");
                                        },
                                        Aside::kCompanions,
                                        kAllRows,
                                        {},
                                        "not a file"},
                             DamageCase{"PrefsTableOfTheWrongShape",
                                        [](const fs::path& dir, const fs::path&) {
                                            // The table has the right name but three columns,
                                            // where a row of the store has two, so checking the
                                            // name alone would not be enough.
                                            Sql(dir / "prefs.db", "CREATE TABLE prefs (a, b, c)");
                                        },
                                        Aside::kEverything,
                                        {},
                                        {"Coins"},
                                        "wrong shape"},
                             // Not damage: a whole store that another tool switched to a rollback
                             // journal.
                             DamageCase{"RollbackJournalMode",
                                        [](const fs::path& dir, const fs::path&) {
                                            WriteRealDatabase(dir);
                                            // SQLite records leaving the log mode in the database
                                            // file, so the store finds it changed at the next
                                            // open. It must still save, and without a log line.
                                            Sql(dir / "prefs.db", "PRAGMA journal_mode=DELETE");
                                        },
                                        Aside::kNothing,
                                        kAllRows,
                                        {},
                                        nullptr},
                             DamageCase{"LogOfAnUnrelatedDatabase",
                                        [](const fs::path& dir, const fs::path& scratch) {
                                            WriteRealDatabase(dir);
                                            // This log is well formed and was written by SQLite
                                            // itself, so checking its structure is not enough to
                                            // turn it down.
                                            WriteBytes(dir / "prefs.db-wal",
                                                       LiveLogOfUnrelatedDatabase(scratch));
                                        },
                                        Aside::kCompanions,
                                        kAllRows,
                                        {"a"},
                                        "belongs to another database"},
                             DamageCase{"LogOfAnotherStore",
                                        [](const fs::path& dir, const fs::path& scratch) {
                                            WriteRealDatabase(dir);
                                            // The hardest of the log cases: the log comes from a
                                            // store with the same table. Replaying it would bring
                                            // in "Stranger" and turn "Coins" from 777 into 5, so
                                            // it has to be recognised as another store's.
                                            WriteBytes(dir / "prefs.db-wal",
                                                       LiveLogOfAnotherStore(scratch));
                                        },
                                        Aside::kCompanions,
                                        kAllRows,
                                        {"Stranger"},
                                        "belongs to another database"}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             // The label becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores.
                             return std::string(info.param.label);
                         });

// A log of the store's own, left by a killed process after the store had checkpointed several
// times, is replayed: it starts with the store's own first page.
TEST(PreferencesRecoveryOwnLog, ALogLeftByTheStoreItselfIsReplayed) {
    prefs_test::ScratchDir dir, copy;
    {
        auto store = PreferencesStore::Open(dir.path());
        // The 40 keys are written 60 times over. The last round starts at i = 59 * 40 = 2360, so
        // key k must end up as 2360 + k.
        for (int i = 0; i < 2400; ++i) store->SetInt("k" + std::to_string(i % 40), i);
        // Copied while the store is open, which leaves the files as a killed process would. The
        // index is not copied, since SQLite can rebuild it from the log.
        for (const char* name : {"prefs.db", "prefs.db-wal"})
            fs::copy_file(dir.path() / name, copy.path() / name);
    }
    DevLog::Clear();
    auto store = PreferencesStore::Open(copy.path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(DevLog::Lines().empty()) << DevLog::Lines()[0];
    // An older value here would mean that the log was dropped or only partly replayed.
    for (int k = 0; k < 40; ++k) EXPECT_EQ(store->GetInt("k" + std::to_string(k), -1), 2360 + k);
}

}  // namespace
}  // namespace sky
