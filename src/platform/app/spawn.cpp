// posix_spawnp with a background reaper.
#include "platform/app/spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace sky {

std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv) {
#if defined(__EMSCRIPTEN__)
    // A browser page starts no programs; its services open addresses in a tab instead.
    (void)argv;
    return std::nullopt;
#else
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return std::nullopt;
    }
    // One short-lived thread per launch (a browser or store opener is rare) waits for the child
    // so it never lingers as a zombie, without a process-wide SIGCHLD handler.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return pid;
#endif
}

}  // namespace sky
