// Preferences on SQLite: values cached in memory, each write committed through one prepared
// statement.
#include "platform/prefs/preferences_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/recovery.h"
#include "platform/prefs/salvage.h"
#include "platform/prefs/stored_value.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using prefs_recovery::WithSuffix;

// WAL with synchronous=NORMAL: a commit is one write() into the log and no fsync, so a write that
// returned survives the process being killed (not a power cut, which rolls back to an earlier
// consistent state). Checkpoints run at open, at close, and when the log passes this many pages
// (about 4 MB), so one write in about a thousand pays for one.
constexpr int kCheckpointPages = 1000;
// Another process that opened the file without the data folder's lock waits this long.
constexpr int kBusyMillis = 3000;
const std::string kRunOnly = "; progress is kept for this run only";

enum class OpenStatus { kOk, kDamaged, kFailed };

struct OpenResult {
    OpenStatus status = OpenStatus::kFailed;
    std::string reason;
    // The damage is in the file's pages, so rows may still be read out of them.
    bool salvageable = false;
    bool readOnly = false;
    sqlite3* db = nullptr;
    StringKeyMap<int> values;
    std::uint32_t id = 0;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsFull(int rc) {
    return (rc & 0xff) == SQLITE_FULL;
}

std::uint32_t NewStoreId() {
    std::random_device device;
    std::uniform_int_distribution<std::uint32_t> pick(1, 0x7fffffff);
    return pick(device);
}

// A path as a file: URI, escaping what a URI would read as its own.
std::string FileUri(const fs::path& path, const char* query) {
    std::string out = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + "?" + query;
}

class Opener {
  public:
    explicit Opener(const fs::path& path) : path_(path) {}
    ~Opener() {
        sqlite3_finalize(query_);
        sqlite3_close(result_.db);
    }

    OpenResult Run() {
        std::error_code ec;
        const bool existed = fs::exists(path_, ec);
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (!OpenDb(path_.string(), flags)) return Take();
        if (sqlite3_db_readonly(result_.db, "main") == 1) {
            result_.reason = "the file is read-only";
            return Take();
        }
        // Checked before anything is written, so a damaged file is set aside as it was found.
        if (!QuickCheckPasses() || (existed && !HasPrefsTable())) return Take();
        if (!UsesWriteAheadLog() || !Exec("PRAGMA synchronous=NORMAL")) return Take();
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                  "value INTEGER NOT NULL) WITHOUT ROWID") ||
            !LoadValues() || !ReadStoreId()) {
            return Take();
        }
        result_.status = OpenStatus::kOk;
        return Take();
    }

    // The values of a file that cannot be written: read through the locks when the folder allows,
    // else as a file that nothing else changes.
    OpenResult RunReadOnly() {
        for (const char* query : {"mode=ro", "immutable=1"}) {
            result_ = OpenResult{};
            if (OpenDb(FileUri(path_, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) &&
                QuickCheckPasses() && HasPrefsTable() && LoadValues()) {
                result_.status = OpenStatus::kOk;
                result_.readOnly = true;
                sqlite3_finalize(query_);
                query_ = nullptr;
                sqlite3_close(result_.db);
                result_.db = nullptr;
                return Take();
            }
            if (result_.status == OpenStatus::kDamaged) break;
            sqlite3_finalize(query_);
            query_ = nullptr;
            sqlite3_close(result_.db);
            result_.db = nullptr;
        }
        return Take();
    }

  private:
    OpenResult Take() {
        sqlite3_finalize(query_);
        query_ = nullptr;
        OpenResult out = std::move(result_);
        result_ = OpenResult{};
        if (out.status != OpenStatus::kOk) {
            sqlite3_close(out.db);
            out.db = nullptr;
        }
        return out;
    }

    bool OpenDb(const std::string& name, int flags) {
        const int rc = sqlite3_open_v2(name.c_str(), &result_.db, flags, nullptr);
        if (rc != SQLITE_OK) {
            result_.status = IsDamage(rc) ? OpenStatus::kDamaged : OpenStatus::kFailed;
            result_.salvageable = IsDamage(rc);
            result_.reason =
                result_.db != nullptr ? sqlite3_errmsg(result_.db) : sqlite3_errstr(rc);
            return false;
        }
        sqlite3_extended_result_codes(result_.db, 1);
        sqlite3_busy_timeout(result_.db, kBusyMillis);
        return true;
    }

    bool Failed(int rc) {
        // While the file's own pages are read, a plain error is the file's content (a header
        // naming a format the engine does not know, a schema it cannot parse).
        const bool damage = IsDamage(rc) || (readingContent_ && (rc & 0xff) == SQLITE_ERROR);
        result_.status = damage ? OpenStatus::kDamaged : OpenStatus::kFailed;
        result_.salvageable = damage;
        result_.reason = sqlite3_errmsg(result_.db);
        return false;
    }

    bool Damaged(std::string reason, bool salvageable) {
        result_.status = OpenStatus::kDamaged;
        result_.salvageable = salvageable;
        result_.reason = std::move(reason);
        return false;
    }

    bool Exec(const char* sql) {
        const int rc = sqlite3_exec(result_.db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK || Failed(rc);
    }

    // Runs a query and hands each row to row(); the statement is done and released after.
    template <typename Row>
    bool Query(const char* sql, Row row) {
        sqlite3_finalize(query_);
        query_ = nullptr;
        if (int rc = sqlite3_prepare_v2(result_.db, sql, -1, &query_, nullptr); rc != SQLITE_OK)
            return Failed(rc);
        int rc;
        while ((rc = sqlite3_step(query_)) == SQLITE_ROW) row(query_);
        sqlite3_finalize(query_);
        query_ = nullptr;
        return rc == SQLITE_DONE || Failed(rc);
    }

    static std::string Text(sqlite3_stmt* stmt, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text
                   ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                   : std::string();
    }

    bool QuickCheckPasses() {
        readingContent_ = true;
        const bool passes = QuickCheckRuns();
        readingContent_ = false;
        return passes;
    }

    bool QuickCheckRuns() {
        std::string first;
        int rows = 0;
        if (!Query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
                if (rows++ == 0) first = Text(s, 0);
            }))
            return false;
        if (rows != 1 || first != "ok") return Damaged("quick_check: " + first, true);
        return true;
    }

    // The table and its two columns as this store makes them; anything else is another file.
    bool HasPrefsTable() {
        bool keyColumn = false, valueColumn = false;
        int columns = 0;
        if (!Query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
                ++columns;
                const std::string name = Text(s, 1);
                const std::string type = Text(s, 2);
                if (name == "key" && type == "TEXT" && sqlite3_column_int(s, 5) == 1)
                    keyColumn = true;
                if (name == "value" && type == "INTEGER") valueColumn = true;
            }))
            return false;
        if (columns == 0) return Damaged("no preferences table", false);
        if (columns != 2 || !keyColumn || !valueColumn)
            return Damaged("the preferences table has the wrong shape", false);
        return true;
    }

    // A folder the log cannot be made in leaves the file in its old mode without an error.
    bool UsesWriteAheadLog() {
        std::string mode;
        if (!Query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); }))
            return false;
        if (mode == "wal") return true;
        result_.status = OpenStatus::kFailed;
        result_.reason = "the write-ahead log cannot be used (journal mode " + mode + ")";
        return false;
    }

    // Another program's values: numbers clamped to the 32-bit range, anything else absent.
    bool LoadValues() {
        return Query("SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
            std::optional<int> value;
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER:
                    value = prefs_value::FromInteger(sqlite3_column_int64(s, 1));
                    break;
                case SQLITE_FLOAT:
                    value = prefs_value::FromReal(sqlite3_column_double(s, 1));
                    break;
                default:
                    break;
            }
            if (value) result_.values.insert_or_assign(Text(s, 0), *value);
        });
    }

    // The store's number, given once to a new store (or one made before stores had one) in a
    // transaction of its own, so that two processes opening a new store agree on it.
    bool ReadStoreId() {
        std::int64_t id = 0;
        auto read = [&] {
            return Query("PRAGMA user_version",
                         [&](sqlite3_stmt* s) { id = sqlite3_column_int64(s, 0); });
        };
        if (!read()) return false;
        if (id <= 0) {
            if (!Exec("BEGIN IMMEDIATE")) return false;
            bool ok = read();
            if (ok && id <= 0) {
                id = NewStoreId();
                ok = Exec(("PRAGMA user_version=" + std::to_string(id)).c_str());
            }
            if (!ok || !Exec("COMMIT")) {
                sqlite3_exec(result_.db, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        result_.id = static_cast<std::uint32_t>(id);
        return true;
    }

    fs::path path_;
    OpenResult result_;
    sqlite3_stmt* query_ = nullptr;
    bool readingContent_ = false;
};

// Moves the database and its companions to aside; a log already moved aside keeps its place, and
// the empty companions made by the failed open are removed instead.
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

bool MoveCompanionsAside(const fs::path& db, const fs::path& aside) {
    return prefs_recovery::MoveIfPresent(WithSuffix(db, "-wal"), WithSuffix(aside, "-wal")) &&
           prefs_recovery::MoveIfPresent(WithSuffix(db, "-shm"), WithSuffix(aside, "-shm"));
}

bool HasBytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return !ec && size > 0;
}

std::string KeysSaved(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " key" : " keys") + " saved from it";
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        DevLog::Write("Preferences: cannot create the data directory (" + ec.message() + ")" +
                      kRunOnly);
        return nullptr;
    }
    const fs::path path = dir / "prefs.db";
    const fs::path wal = WithSuffix(path, "-wal");
    const auto now = std::chrono::system_clock::now();
    fs::path aside;
    auto asideName = [&] {
        if (aside.empty()) aside = prefs_recovery::AsideName(path, now);
        return aside;
    };

    // Companions that would be ignored, replayed into the wrong file or refused must go before
    // the database is opened: the engine would use them or delete them, and the reason with them.
    const bool notAFile = prefs_recovery::IsNotAFile(path);
    // Another process with the file open (a tool that does not take the folder's lock) owns the
    // live log: it is neither checked nor moved.
    const bool shared = !notAFile && prefs_recovery::InUseByAnotherProcess(path);
    std::string walNote;
    if (shared)
        walNote.clear();
    else if (prefs_recovery::IsNotAFile(wal) ||
             prefs_recovery::IsNotAFile(WithSuffix(path, "-shm")))
        walNote = "prefs.db-wal or prefs.db-shm is not a file";
    else if (prefs_recovery::WalHeaderIsDamaged(wal))
        walNote = "prefs.db-wal is damaged";
    else if (!notAFile && !prefs_recovery::WalBelongsTo(path, wal))
        walNote = "prefs.db-wal belongs to another database";
    bool walMoved = false;
    if (!walNote.empty()) {
        if (!MoveCompanionsAside(path, asideName())) {
            DevLog::Write("Preferences: " + walNote + " and cannot be moved aside" + kRunOnly);
            return nullptr;
        }
        walMoved = true;
    }
    if (!shared) prefs_recovery::ReplaceUnwritableCompanions(path);

    OpenResult result;
    if (notAFile) {
        result.status = OpenStatus::kDamaged;
        result.reason = "not a file";
    } else {
        result = Opener(path).Run();
    }
    // A whole file may have been made to look damaged by a log from elsewhere: try it alone.
    if (result.status == OpenStatus::kDamaged && !walMoved && !notAFile && !shared &&
        HasBytes(wal)) {
        if (MoveCompanionsAside(path, asideName())) {
            walMoved = true;
            OpenResult alone = Opener(path).Run();
            if (alone.status == OpenStatus::kOk) {
                walNote = "prefs.db-wal does not fit prefs.db";
                result = std::move(alone);
            }
        }
    }

    if (result.status == OpenStatus::kDamaged) {
        const std::string what = "Preferences: prefs.db is damaged (" + result.reason + ")";
        const bool salvageable = result.salvageable;
        StringKeyMap<int> rows;
        if (salvageable)
            rows = prefs_salvage::ReadRows(path, walMoved ? WithSuffix(asideName(), "-wal") : wal);
        if (!MoveDatabaseAside(path, asideName(), walMoved)) {
            DevLog::Write(what + " and cannot be moved aside" + kRunOnly);
            return nullptr;
        }
        result = Opener(path).Run();
        if (result.status != OpenStatus::kOk) {
            DevLog::Write(what + "; moved aside as " + aside.filename().string() +
                          " but a new file cannot be made (" + result.reason + ")" + kRunOnly);
            return nullptr;
        }
        std::unique_ptr<PreferencesStore> store(
            new PreferencesStore(path, result.db, std::move(result.values), result.id));
        sqlite3_exec(store->db_, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [key, value] : rows) store->SetInt(key, value);
        sqlite3_exec(store->db_, "COMMIT", nullptr, nullptr, nullptr);
        DevLog::Write(what + "; moved aside as " + aside.filename().string() + ", " +
                      (salvageable ? KeysSaved(rows.size()) : "starting with defaults"));
        return store;
    }
    if (result.status == OpenStatus::kFailed) {
        const std::string why = result.reason;
        result = Opener(path).RunReadOnly();
        if (result.status != OpenStatus::kOk) {
            DevLog::Write("Preferences: cannot open prefs.db (" + why + ")" + kRunOnly);
            return nullptr;
        }
        DevLog::Write("Preferences: prefs.db cannot be written (" + why + "); its values are read" +
                      kRunOnly);
        return std::unique_ptr<PreferencesStore>(
            new PreferencesStore(path, nullptr, std::move(result.values), 0));
    }
    if (!walNote.empty()) {
        DevLog::Write("Preferences: " + walNote + "; moved aside as " + aside.filename().string() +
                      "-wal, keeping the values in prefs.db");
    }
    return std::unique_ptr<PreferencesStore>(
        new PreferencesStore(path, result.db, std::move(result.values), result.id));
}

std::unique_ptr<PreferencesStore> PreferencesStore::Unsaved() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore({}, nullptr, {}, 0));
}

PreferencesStore::PreferencesStore(fs::path path, sqlite3* db, StringKeyMap<int> values,
                                   std::uint32_t id)
    : path_(std::move(path)),
      db_(db),
      values_(std::move(values)),
      checkpointPages_(kCheckpointPages) {
    if (!db_) return;
    // Each log starts with the first page, which carries this store's number: a log found beside
    // the file at open is replayed only when it starts with that same number.
    const std::string mark = "PRAGMA user_version=" + std::to_string(id);
    const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                           persistent, &insert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, mark.c_str(), -1, persistent, &mark_, nullptr) != SQLITE_OK) {
        DevLog::Write(std::string("Preferences: cannot prepare the writes (") +
                      sqlite3_errmsg(db_) + ")" + kRunOnly);
        sqlite3_finalize(insert_);
        sqlite3_finalize(mark_);
        insert_ = mark_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_wal_hook(db_, &PreferencesStore::OnCommit, this);
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // The mark goes in with the first write: a new log's header is synced, and that wait belongs
    // to the first write rather than to every open.
    logStarted_ = false;
}

PreferencesStore::~PreferencesStore() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(mark_);
    sqlite3_close(db_);
}

int PreferencesStore::OnCommit(void* self, sqlite3*, const char*, int walPages) {
    auto* store = static_cast<PreferencesStore*>(self);
    store->walPages_ = walPages;
    if (walPages >= store->checkpointPages_) store->checkpointDue_ = true;
    return SQLITE_OK;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

bool PreferencesStore::saving() const {
    return db_ != nullptr && held_.empty();
}

bool PreferencesStore::StartLog() {
    if (logStarted_) return true;
    const int rc = sqlite3_step(mark_);
    sqlite3_reset(mark_);
    logStarted_ = rc == SQLITE_DONE;
    return logStarted_;
}

int PreferencesStore::Write(std::string_view key, int value) {
    // A log must start with its mark before any row goes into it.
    if (!StartLog()) return sqlite3_extended_errcode(db_);
    // An empty view may carry a null pointer, which would bind SQL NULL instead of "".
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text64(insert_, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(insert_, 2, value);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    return rc;
}

// Values the file refused earlier, tried again now that it took one.
void PreferencesStore::WriteHeld() {
    for (auto it = held_.begin(); it != held_.end();) {
        if (Write(it->first, values_.at(it->first)) != SQLITE_DONE) return;
        it = held_.erase(it);
    }
    DevLog::Write("Preferences: the file takes writes again; every value is saved");
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (!db_) return;
    int rc = Write(key, value);
    if (IsFull(rc) && sqlite3_get_autocommit(db_)) {
        // The log may hold most of the free space: copy it back and empty it, then once more.
        // Later logs stay at half this size, leaving the file room to grow when they are copied.
        constexpr int kFewestPages = 8;
        checkpointPages_ = std::max(kFewestPages, std::min(checkpointPages_, walPages_ / 2));
        checkpointDue_ = false;
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        logStarted_ = false;
        rc = Write(key, value);
    }
    if (rc != SQLITE_DONE) {
        if (held_.empty()) {
            DevLog::Write("Preferences: the write of \"" + std::string(key) + "\" was not saved (" +
                          sqlite3_errmsg(db_) + ")" + kRunOnly + " until the file takes writes");
        }
        held_.insert_or_assign(std::string(key), true);
        return;
    }
    if (!held_.empty()) {
        if (const auto it = held_.find(key); it != held_.end()) held_.erase(it);
        WriteHeld();
    }
    if (checkpointDue_ && sqlite3_get_autocommit(db_)) {
        // Restarted, not truncated: the next log overwrites this one's blocks in place, which
        // costs a write less than growing a file again.
        checkpointDue_ = false;
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        logStarted_ = false;
        StartLog();
    }
}

}  // namespace sky
