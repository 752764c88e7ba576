// Starting helper programs: arguments passed untouched, no shell, no zombie left behind.
#include "platform/app/spawn.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "../prefs/scratch_dir.h"

namespace sky {
namespace {

// True once the child has been reaped by someone (its process entry is gone).
bool GoneWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const std::filesystem::path entry = "/proc/" + std::to_string(pid);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!std::filesystem::exists(entry)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(SpawnDetachedTest, PassesArgumentsAsTheyAreAndReapsTheChild) {
    prefs_test::ScratchDir dir;
    // Shell syntax in an argument stays plain text: touch makes a file with exactly this name.
    const std::string name = "a b;c$(echo no)'\"|&";
    const auto pid = SpawnDetached({"touch", (dir.path() / name).string()});
    ASSERT_TRUE(pid.has_value());
    EXPECT_TRUE(GoneWithin(*pid, std::chrono::seconds(10)));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / name));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "c"));
}

TEST(SpawnDetachedTest, AProgramThatCannotStartGivesNothing) {
    EXPECT_FALSE(SpawnDetached({"/nonexistent/skyway-no-such-program"}).has_value());
    EXPECT_FALSE(SpawnDetached({}).has_value());
}

}  // namespace
}  // namespace sky
