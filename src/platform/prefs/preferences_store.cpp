// Preferences on SQLite: values cached in memory, each write committed through one prepared
// statement.
#include "platform/prefs/preferences_store.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/recovery.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using prefs_recovery::WithSuffix;

// WAL with synchronous=NORMAL: a commit is one write() into the log and no fsync, so a write that
// returned survives the process being killed (not a power cut, which rolls back to an earlier
// consistent state). Checkpoints run at open, at close, and when the log passes this many pages
// (about 4 MB), so one write in about a thousand pays for one.
constexpr int kCheckpointPages = 1000;

enum class OpenStatus { kOk, kDamaged, kFailed };

struct OpenResult {
    OpenStatus status = OpenStatus::kFailed;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    StringKeyMap<int> values;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int CheckpointWhenLarge(void*, sqlite3* db, const char* schema, int walPages) {
    if (walPages >= kCheckpointPages) {
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

class Opener {
  public:
    explicit Opener(const fs::path& path) : path_(path) {}
    ~Opener() {
        sqlite3_finalize(query_);
        sqlite3_finalize(result_.insert);
        sqlite3_close(result_.db);
    }

    OpenResult Run() {
        std::error_code ec;
        const bool existed = fs::exists(path_, ec);
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (int rc = sqlite3_open_v2(path_.c_str(), &result_.db, flags, nullptr); rc != SQLITE_OK) {
            return Fail(rc);
        }
        sqlite3_extended_result_codes(result_.db, 1);
        // Checked before anything is written, so a damaged file is set aside as it was found.
        if (!QuickCheckPasses() || (existed && !HasPrefsTable())) return Take();
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return Take();
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                  "value INTEGER NOT NULL) WITHOUT ROWID") ||
            !LoadValues()) {
            return Take();
        }
        if (!Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &result_.insert,
                     SQLITE_PREPARE_PERSISTENT)) {
            return Take();
        }
        sqlite3_wal_checkpoint_v2(result_.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr);
        sqlite3_wal_hook(result_.db, &CheckpointWhenLarge, nullptr);
        result_.status = OpenStatus::kOk;
        return Take();
    }

  private:
    OpenResult Take() {
        OpenResult out = std::move(result_);
        result_ = OpenResult{};
        if (out.status != OpenStatus::kOk) {
            sqlite3_finalize(query_);
            query_ = nullptr;
            sqlite3_finalize(out.insert);
            sqlite3_close(out.db);
            out.insert = nullptr;
            out.db = nullptr;
        }
        return out;
    }

    OpenResult Fail(int rc) {
        result_.status = IsDamage(rc) ? OpenStatus::kDamaged : OpenStatus::kFailed;
        result_.reason = result_.db != nullptr ? sqlite3_errmsg(result_.db) : sqlite3_errstr(rc);
        return Take();
    }

    bool Failed(int rc) {
        result_.status = IsDamage(rc) ? OpenStatus::kDamaged : OpenStatus::kFailed;
        result_.reason = sqlite3_errmsg(result_.db);
        return false;
    }

    bool Damaged(std::string reason) {
        result_.status = OpenStatus::kDamaged;
        result_.reason = std::move(reason);
        return false;
    }

    bool Exec(const char* sql) {
        const int rc = sqlite3_exec(result_.db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK || Failed(rc);
    }

    bool Prepare(const char* sql, sqlite3_stmt** stmt, unsigned flags = 0) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        const int rc = sqlite3_prepare_v3(result_.db, sql, -1, flags, stmt, nullptr);
        return rc == SQLITE_OK || Failed(rc);
    }

    bool QuickCheckPasses() {
        if (!Prepare("PRAGMA quick_check", &query_)) return false;
        std::string first;
        int rows = 0;
        int rc;
        while ((rc = sqlite3_step(query_)) == SQLITE_ROW) {
            if (rows++ == 0) first = reinterpret_cast<const char*>(sqlite3_column_text(query_, 0));
        }
        if (rc != SQLITE_DONE) return Failed(rc);
        if (rows != 1 || first != "ok") return Damaged("quick_check: " + first);
        return true;
    }

    bool HasPrefsTable() {
        if (!Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                     &query_))
            return false;
        const int rc = sqlite3_step(query_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) return Failed(rc);
        return Damaged("no preferences table");
    }

    bool LoadValues() {
        if (!Prepare("SELECT key, value FROM prefs", &query_)) return false;
        int rc;
        while ((rc = sqlite3_step(query_)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query_, 0));
            const int size = sqlite3_column_bytes(query_, 0);
            result_.values.insert_or_assign(std::string(text, static_cast<std::size_t>(size)),
                                            sqlite3_column_int(query_, 1));
        }
        return rc == SQLITE_DONE || Failed(rc);
    }

    fs::path path_;
    OpenResult result_;
    sqlite3_stmt* query_ = nullptr;
};

// Moves the database and its companions to aside; a log already moved aside (the damaged one)
// keeps its place, and the empty companions made by the failed open are removed instead.
bool MoveDatabaseAside(const fs::path& db, const fs::path& aside, bool walAlreadyMoved) {
    if (!prefs_recovery::MoveIfPresent(db, aside)) return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(db, suffix);
        if (walAlreadyMoved) {
            std::error_code ec;
            fs::remove(from, ec);
            if (ec) return false;
        } else if (!prefs_recovery::MoveIfPresent(from, WithSuffix(aside, suffix))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const fs::path& dir) {
    const std::string kRunOnly = "; progress is kept for this run only";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        DevLog::Write("Preferences: cannot create the data directory (" + ec.message() + ")" +
                      kRunOnly);
        return nullptr;
    }
    const fs::path path = dir / "prefs.db";
    const fs::path wal = WithSuffix(path, "-wal");
    const fs::path shm = WithSuffix(path, "-shm");
    const auto now = std::chrono::system_clock::now();

    // A log with a broken header must go before the database is opened: the engine would ignore
    // it and then delete it, and the reason for the loss with it.
    fs::path aside;
    const bool walDamaged = prefs_recovery::WalHeaderIsDamaged(wal);
    if (walDamaged) {
        aside = prefs_recovery::AsideName(path, now);
        if (!prefs_recovery::MoveIfPresent(wal, WithSuffix(aside, "-wal")) ||
            !prefs_recovery::MoveIfPresent(shm, WithSuffix(aside, "-shm"))) {
            DevLog::Write("Preferences: prefs.db-wal is damaged and cannot be moved aside" +
                          kRunOnly);
            return nullptr;
        }
    }

    OpenResult result = Opener(path).Run();
    if (result.status == OpenStatus::kDamaged) {
        if (aside.empty()) aside = prefs_recovery::AsideName(path, now);
        const std::string what = "Preferences: prefs.db is damaged (" + result.reason + ")";
        if (!MoveDatabaseAside(path, aside, walDamaged)) {
            DevLog::Write(what + " and cannot be moved aside" + kRunOnly);
            return nullptr;
        }
        result = Opener(path).Run();
        if (result.status != OpenStatus::kOk) {
            DevLog::Write(what + "; moved aside as " + aside.filename().string() +
                          " but a new file cannot be made (" + result.reason + ")" + kRunOnly);
            return nullptr;
        }
        DevLog::Write(what + "; moved aside as " + aside.filename().string() +
                      ", starting with defaults");
    } else if (result.status == OpenStatus::kFailed) {
        DevLog::Write("Preferences: cannot open prefs.db (" + result.reason + ")" + kRunOnly);
        return nullptr;
    } else if (walDamaged) {
        DevLog::Write("Preferences: prefs.db-wal is damaged; moved aside as " +
                      aside.filename().string() + "-wal, keeping the values in prefs.db");
    }
    return std::unique_ptr<PreferencesStore>(
        new PreferencesStore(path, result.db, result.insert, std::move(result.values)));
}

PreferencesStore::PreferencesStore(fs::path path, sqlite3* db, sqlite3_stmt* insert,
                                   StringKeyMap<int> values)
    : path_(std::move(path)), db_(db), insert_(insert), values_(std::move(values)) {}

PreferencesStore::~PreferencesStore() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    // An empty view may carry a null pointer, which would bind SQL NULL instead of "".
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text64(insert_, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(insert_, 2, value);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE) {
        DevLog::Write("Preferences: the write of \"" + std::string(key) + "\" was not saved (" +
                      sqlite3_errmsg(db_) + ")");
    }
}

}  // namespace sky
