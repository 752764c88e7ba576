// A write that returned survives the writing process being killed at any moment, checkpoints
// of the log included (one falls every thousand or so writes).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "scratch_dir.h"

namespace sky {
namespace {

// Child side: write key i = i forever, reporting each write once SetInt has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int reportFd) {
    auto store = PreferencesStore::Open(dir);
    if (store == nullptr) _exit(1);
    for (int i = 0;; ++i) {
        store->SetInt("key" + std::to_string(i), i);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
    }
}

TEST(PreferencesStoreKillTest, EveryReportedWriteIsPresentAfterSigkill) {
    prefs_test::ScratchDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(dir.path(), fds[1]);
    }
    close(fds[1]);

    std::vector<int> reported;
    int i = 0;
    while (reported.size() < 2500 && read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    kill(child, SIGKILL);
    // Reports already in the pipe were written after their SetInt returned: they count too.
    while (read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    ASSERT_GE(reported.size(), 2500u);

    DevLog::Clear();
    auto store = PreferencesStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(DevLog::Lines().empty()) << DevLog::Lines()[0];
    for (int n : reported) ASSERT_EQ(store->GetInt("key" + std::to_string(n), -1), n) << n;
}

}  // namespace
}  // namespace sky
