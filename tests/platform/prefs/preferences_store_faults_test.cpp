// The store under a full disk, a folder it cannot write, another program's values and a second
// process: values readable are read, writes that cannot be saved are kept for the run and said so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/data_dir_lock.h"
#include "platform/prefs/preferences_store.h"
#include "scratch_dir.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A file system with a set amount of room for the database and its log together: a write that
// would take them past it fails as a full disk does. Wraps the default file layer of the database
// engine for the length of a test.
class FullDisk {
  public:
    explicit FullDisk(sqlite3_int64 room) {
        // The room is static because SQLite calls the file functions as plain function pointers,
        // with no FullDisk object to ask.
        room_ = room;
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "full-disk";
        // SQLite allocates szOsFile bytes for each open file. Asking for both sizes puts the base
        // layer's handle in the same block, right behind our File.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &Open;
        // Registered as the default, so a store opened while this object lives uses it without
        // being told. The tests declare the disk before the store, so the store closes first.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        // The base layer becomes the default again, so later opens in the same process have no
        // limit.
        sqlite3_vfs_register(base_, 1);
    }
    // Takes effect from the next counted write, also for files that are already open.
    static void SetRoom(sqlite3_int64 room) { room_ = room; }

  private:
    struct File {
        // Must stay the first member: SQLite holds a sqlite3_file pointer, and the callbacks cast
        // it back to File.
        sqlite3_file base;
        // A copy for each file, so that single entries can be replaced without touching the table
        // the base layer shares among its own files.
        sqlite3_io_methods methods;
        bool counted;
        // The base layer's handle starts where this struct ends, in the extra bytes asked for
        // through szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* out, int flags,
                    int* outFlags) {
        auto* file = reinterpret_cast<File*>(out);
        const int rc = base_->xOpen(base_, name, file->real(), flags, outFlags);
        if (rc != SQLITE_OK || file->real()->pMethods == nullptr) {
            // A null method table tells SQLite that nothing was opened, so it will not call xClose
            // on this handle.
            out->pMethods = nullptr;
            return rc;
        }
        file->methods = *file->real()->pMethods;
        // Only the database and its log use up the room; other files, such as temporary ones, are
        // written without limit.
        file->counted = (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_DB)) != 0;
        // Remembered so that a write to one file can add the size of the other. One file of each
        // kind is tracked, the last one opened.
        if (flags & SQLITE_OPEN_MAIN_DB) db_ = file;
        if (flags & SQLITE_OPEN_WAL) wal_ = file;
        // The pointer is dropped before the file closes, because SQLite frees the block afterwards
        // and a later write would measure a dead handle.
        file->methods.xClose = [](sqlite3_file* f) {
            auto* self = reinterpret_cast<File*>(f);
            if (db_ == self) db_ = nullptr;
            if (wal_ == self) wal_ = nullptr;
            return self->real()->pMethods->xClose(self->real());
        };
        file->methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            sqlite3_file* real = reinterpret_cast<File*>(f)->real();
            return real->pMethods->xRead(real, p, n, at);
        };
        // A write is judged by the sizes both files would have after it, and a refused one changes
        // no byte on disk.
        file->methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            auto* self = reinterpret_cast<File*>(f);
            if (self->counted) {
                sqlite3_int64 total = 0;
                for (File* counted : {db_, wal_}) {
                    if (!counted) continue;
                    sqlite3_int64 size = 0;
                    counted->real()->pMethods->xFileSize(counted->real(), &size);
                    // The file being written counts as the larger of its size and the end of this
                    // write, so rewriting existing bytes costs nothing. With a 40960-byte
                    // database, an 8192-byte log and room for 50000, 4096 bytes at 4096 leave the
                    // total at 49152 and pass; at 8192 they make it 53248 and fail.
                    total += counted == self ? std::max(size, at + n) : size;
                }
                if (total > room_) return SQLITE_FULL;
            }
            return self->real()->pMethods->xWrite(self->real(), p, n, at);
        };
        // Every other call goes straight through.
#define SKY_PASS(member, ...)                                    \
    file->methods.member = [](sqlite3_file* f, auto... args) {   \
        sqlite3_file* real = reinterpret_cast<File*>(f)->real(); \
        return real->pMethods->member(real, args...);            \
    };
        // The copied entries expect the base layer's handle, so even calls that change nothing
        // must be redirected; given our File they would read the wrong memory. The lambdas capture
        // nothing, which lets them become the plain function pointers SQLite needs.
        SKY_PASS(xTruncate)
        SKY_PASS(xSync)
        SKY_PASS(xFileSize)
        SKY_PASS(xLock)
        SKY_PASS(xUnlock)
        SKY_PASS(xCheckReservedLock)
        SKY_PASS(xFileControl)
        SKY_PASS(xSectorSize)
        SKY_PASS(xDeviceCharacteristics)
        SKY_PASS(xShmMap)
        SKY_PASS(xShmLock)
        SKY_PASS(xShmBarrier)
        SKY_PASS(xShmUnmap)
        SKY_PASS(xFetch)
        SKY_PASS(xUnfetch)
#undef SKY_PASS
        out->pMethods = &file->methods;
        return SQLITE_OK;
    }

    // These are shared by all instances, so only one FullDisk can be in use at a time.
    static inline sqlite3_vfs* base_ = nullptr;
    static inline sqlite3_int64 room_ = 0;
    static inline File* db_ = nullptr;
    static inline File* wal_ = nullptr;
    // SQLite keeps a pointer to this struct while it is registered, so it has to live as long as
    // the registration.
    sqlite3_vfs vfs_{};
};

class PreferencesFaultsTest : public ::testing::Test {
  protected:
    // The log belongs to the process, so lines left by an earlier test would spoil the counts made
    // here.
    void SetUp() override { DevLog::Clear(); }
    prefs_test::ScratchDir dir_;
};

TEST_F(PreferencesFaultsTest, AFullLogIsCheckpointedAndEveryWriteOfALongRunIsSaved) {
    {
        // A quarter of the default log size for the file and log together: the log fills the
        // disk long before it would be emptied, and then leaves the file no room to take it.
        FullDisk disk(1 << 20);
        auto store = PreferencesStore::Open(dir_.path());
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 2000; ++i) store->SetInt("key" + std::to_string(i), i);
        // Running into the limit along the way must be dealt with inside the store: it still saves
        // and has logged nothing.
        EXPECT_TRUE(store->saving());
        EXPECT_TRUE(DevLog::Lines().empty()) << DevLog::Lines()[0];
    }
    // The disk is gone by now, so this open uses the normal file layer and shows what really
    // reached the file.
    auto store = PreferencesStore::Open(dir_.path());
    // The default of -1 tells a missing key from key0, whose value is 0.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(store->GetInt("key" + std::to_string(i), -1), i) << i;
}

TEST_F(PreferencesFaultsTest, WritesADiskRefusesAreKeptSaidOnceAndSavedWhenThereIsRoom) {
    {
        auto first = PreferencesStore::Open(dir_.path());
        first->SetInt("Coins", 777);
    }
    {
        // The room is exactly the size of the database file, so the first byte added to the log
        // already goes past it.
        FullDisk disk(fs::file_size(dir_.path() / "prefs.db"));
        auto store = PreferencesStore::Open(dir_.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins"), 777);  // the values on disk are still read
        // Cleared after the open, so the one line expected below can come only from the two
        // refused writes.
        DevLog::Clear();
        store->SetInt("Coins", 800);
        store->SetInt("CurrentCar", 3);
        EXPECT_EQ(store->GetInt("Coins"), 800);
        EXPECT_EQ(store->GetInt("CurrentCar"), 3);
        EXPECT_FALSE(store->saving());
        ASSERT_EQ(DevLog::Lines().size(), 1u);
        EXPECT_NE(DevLog::Lines()[0].find("not saved"), std::string::npos) << DevLog::Lines()[0];

        // Only the room changes here. The next write has to save the two refused ones along with
        // its own, which the reopened store below confirms.
        FullDisk::SetRoom(1 << 30);
        store->SetInt("Mode", 1);
        EXPECT_TRUE(store->saving());
    }
    auto store = PreferencesStore::Open(dir_.path());
    EXPECT_EQ(store->GetInt("Coins"), 800);
    EXPECT_EQ(store->GetInt("CurrentCar"), 3);
    EXPECT_EQ(store->GetInt("Mode"), 1);
}

TEST_F(PreferencesFaultsTest, AnotherProgramsValuesAreClampedAndTextIsAbsent) {
    { PreferencesStore::Open(dir_.path()); }
    // Rows are put in through SQLite itself, since SetInt takes an int and could not write such
    // values. The store opened and closed above has already made the table.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.path() / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('Huge', 1e300), ('Wraps', 4294967301), "
                           "('Low', -1e300), ('Below', -4294967301), ('Real', 3.7), "
                           "('Text', 'abc'), ('Digits', '12'), ('Blob', x'01'), ('Plain', 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    auto store = PreferencesStore::Open(dir_.path());
    EXPECT_EQ(store->GetInt("Huge"), INT_MAX);
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give 5. INT_MAX shows that it is
    // clamped and not wrapped; the negative twin checks the lower end.
    EXPECT_EQ(store->GetInt("Wraps"), INT_MAX);
    EXPECT_EQ(store->GetInt("Low"), INT_MIN);
    EXPECT_EQ(store->GetInt("Below"), INT_MIN);
    // The fraction is dropped, not rounded: 3.7 reads as 3.
    EXPECT_EQ(store->GetInt("Real"), 3);
    EXPECT_EQ(store->GetInt("Plain"), 5);
    EXPECT_EQ(store->GetInt("Digits"), 12);  // the column's type made the text a number
    // Values that are not numbers behave as if the key did not exist, so the caller's default
    // comes back.
    for (const char* absent : {"Text", "Blob"}) {
        EXPECT_FALSE(store->HasKey(absent)) << absent;
        EXPECT_EQ(store->GetInt(absent, -9), -9) << absent;
    }
}

// Runs check in a child without the power to write others' files (root bypasses file modes)
// and returns what it reported: "ok", or the first check that failed.
std::string AsAnotherUser(const std::function<std::string()>& check) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. A process that is not root keeps its own user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::string said = check();
        if (write(fds[1], said.data(), said.size()) < 0) _exit(4);
        // _exit ends the child without running the destructors and exit handlers it inherited from
        // the test process.
        _exit(0);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string said;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe has been read to its end; the other way round, a child with a
    // long report could block on a full pipe.
    waitpid(child, &status, 0);
    // A crash or one of the exit codes 3 and 4 replaces the report, so a child that died halfway
    // cannot pass as "ok".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended with " + std::to_string(status);
    return said;
}

TEST_F(PreferencesFaultsTest, AFolderThatCannotBeWrittenOpensReadOnlyWithItsValues) {
    {
        auto store = PreferencesStore::Open(dir_.path());
        store->SetInt("Coins", 777);
    }
    // Others may list and enter the folder and read its files, but cannot create or replace
    // anything in it.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    const fs::path dir = dir_.path();
    EXPECT_EQ(AsAnotherUser([dir]() -> std::string {
                  // The child starts with a copy of the parent's log lines, which would upset the
                  // count below.
                  DevLog::Clear();
                  auto store = PreferencesStore::Open(dir);
                  if (!store) return "no store";
                  if (store->GetInt("Coins") != 777)
                      return "Coins " + std::to_string(store->GetInt("Coins"));
                  if (store->saving()) return "says it saves";
                  store->SetInt("Coins", 1);
                  if (store->GetInt("Coins") != 1) return "the write was not kept for the run";
                  // One line covers both the read-only open and the write after it; the write adds
                  // no second one.
                  if (DevLog::Lines().size() != 1)
                      return std::to_string(DevLog::Lines().size()) + " log lines";
                  if (DevLog::Lines()[0].find("cannot be written") == std::string::npos)
                      return DevLog::Lines()[0];
                  return "ok";
              }),
              "ok");
}

TEST_F(PreferencesFaultsTest, AReadOnlyIndexLeftBehindIsReplacedAndWritesAreSaved) {
    const fs::path dir = dir_.path() / "own";
    fs::create_directory(dir);
    // Lets the other user pass through the scratch folder to reach "own", without being able to
    // list it.
    fs::permissions(dir_.path(), fs::perms::others_exec, fs::perm_options::add);
    // The folder goes to the user the child will run as: the one it switches to when the test runs
    // as root, otherwise the current one.
    ASSERT_EQ(
        chown(dir.c_str(), geteuid() == 0 ? 65534 : geteuid(), geteuid() == 0 ? 65534 : getegid()),
        0);
    EXPECT_EQ(AsAnotherUser([dir]() -> std::string {
                  {
                      auto first = PreferencesStore::Open(dir);
                      if (!first) return "no store";
                      first->SetInt("Coins", 777);
                  }
                  const fs::path shm = dir / "prefs.db-shm";
                  // The mode of a newly made file does not limit the descriptor that creates it,
                  // so the size can still be set here, while later opens for writing are refused
                  // even to the owner.
                  const int fd = open(shm.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0444);
                  if (fd < 0 || ftruncate(fd, 32768) != 0) return "cannot leave an index";
                  close(fd);
                  {
                      auto store = PreferencesStore::Open(dir);
                      if (!store || store->GetInt("Coins") != 777) return "values not read";
                      store->SetInt("Coins", 900);
                      // The write must reach the disk even though the index file found there
                      // cannot be opened for writing.
                      if (!store->saving()) return "the write was refused";
                  }
                  auto store = PreferencesStore::Open(dir);
                  if (store->GetInt("Coins") != 900)
                      return "Coins " + std::to_string(store->GetInt("Coins"));
                  return "ok";
              }),
              "ok");
}

TEST_F(PreferencesFaultsTest, TwoProcessesWritingAtOnceLoseNoWrite) {
    { PreferencesStore::Open(dir_.path()); }
    // The store above is already closed, so no SQLite connection is carried across the fork, which
    // SQLite does not allow. The children find a finished database.
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        if (children[c] == 0) {
            DevLog::Clear();
            auto store = PreferencesStore::Open(dir_.path());
            if (!store) _exit(1);
            // The child's number is part of the key, as in "p0-7" and "p1-7", so the two never
            // overwrite each other and a lost write shows up as a missing key.
            for (int i = 0; i < 400; ++i)
                store->SetInt("p" + std::to_string(c) + "-" + std::to_string(i), i);
            // The parent learns only the exit status, so the child prints its log lines itself.
            for (const std::string& line : DevLog::Lines())
                std::fprintf(stderr, "child %d: %s\n", c, line.c_str());
            // A write that had to wait for the other process must not show up as a failure to save
            // or as a log line.
            _exit(store->saving() && DevLog::Lines().empty() ? 0 : 2);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    DevLog::Clear();
    auto store = PreferencesStore::Open(dir_.path());
    EXPECT_TRUE(DevLog::Lines().empty()) << DevLog::Lines()[0];
    int missing = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 400; ++i)
            missing += store->GetInt("p" + std::to_string(c) + "-" + std::to_string(i), -1) != i;
    // Counts over all 800 keys, so a failure tells how many writes were lost.
    EXPECT_EQ(missing, 0);
}

// The lock: the first process owns the folder, a second is told by whom, a killed owner frees it.
TEST_F(PreferencesFaultsTest, OneProcessOwnsADataFolderAtATime) {
    // The child reports through this pipe once it has tried for the lock. Without it, the parent
    // could ask first and take the folder itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t owner = fork();
    if (owner == 0) {
        auto taken = DataDirLock::Acquire(dir_.path());
        const char c = taken.status == DataDirLock::Status::kTaken ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        // Keeps the lock held until the parent kills this process.
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    auto second = DataDirLock::Acquire(dir_.path());
    EXPECT_EQ(second.status, DataDirLock::Status::kBusy);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_NE(second.message.find("already running"), std::string::npos) << second.message;
    // The process number in the message must be the child's, so it has to come from the lock's
    // holder and not from the caller.
    EXPECT_NE(second.message.find("process " + std::to_string(owner)), std::string::npos)
        << second.message;

    // SIGKILL gives the owner no chance to release anything, so the lock must end with the
    // process. Waiting for it makes sure it is gone before the next try.
    kill(owner, SIGKILL);
    waitpid(owner, nullptr, 0);
    auto after = DataDirLock::Acquire(dir_.path());
    EXPECT_EQ(after.status, DataDirLock::Status::kTaken);
    EXPECT_NE(after.lock, nullptr);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(PreferencesFaultsTest, AFolderWithoutRoomForALockIsUnavailableNotBusy) {
    // Neither folder of this path exists, so there is no place for a lock file.
    const auto missing = dir_.path() / "missing" / "deeper";
    auto result = DataDirLock::Acquire(missing);
    // Kept apart from kBusy, because no other process holds this folder.
    EXPECT_EQ(result.status, DataDirLock::Status::kUnavailable);
    EXPECT_NE(result.message.find("lock file"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace sky
