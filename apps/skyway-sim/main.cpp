// skyway-sim: runs scenario scripts, each in a fresh headless app, and reports PASS or FAIL.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/prefs/data_dir_lock.h"
#include "runner.h"
#include "script.h"

namespace {

constexpr int kExitFail = 1;
constexpr int kExitCannotRun = 2;

// Prints the script's line and returns its exit status: 0 pass, 1 fail, 2 cannot run.
int RunOne(const std::filesystem::path& file, const std::filesystem::path& dataDir) {
    sky::sim::Script script;
    sky::sim::ParseError error;
    if (!sky::sim::LoadScript(file, script, error)) {
        std::printf("ERROR %s:%d: %s\n", file.stem().c_str(), error.line, error.message.c_str());
        return kExitCannotRun;
    }
    std::filesystem::path dir = dataDir;
    std::string made;
    if (dir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::printf("ERROR %s:0: cannot make a temporary directory\n", script.name.c_str());
            return kExitCannotRun;
        }
        made = pattern;
        dir = made;
    }
    // The same lock as the game's: a script never runs against a folder a game is playing in.
    sky::DataDirLock::Result lock;
    if (std::error_code ec; std::filesystem::is_directory(dir, ec)) {
        lock = sky::DataDirLock::Acquire(dir);
        if (lock.status == sky::DataDirLock::Status::kBusy) {
            std::printf("ERROR %s:0: %s\n", script.name.c_str(), lock.message.c_str());
            return kExitCannotRun;
        }
    }
    const sky::sim::ScriptResult result = sky::sim::RunScript(script, dir);
    lock.lock.reset();
    if (!made.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    }
    switch (result.verdict) {
        case sky::sim::Verdict::Pass:
            std::printf("PASS %s\n", script.name.c_str());
            return 0;
        case sky::sim::Verdict::Fail:
            std::printf("FAIL %s:%d: %s\n", script.name.c_str(), result.line,
                        result.message.c_str());
            return kExitFail;
        case sky::sim::Verdict::Error:
            std::printf("ERROR %s:%d: %s\n", script.name.c_str(), result.line,
                        result.message.c_str());
            return kExitCannotRun;
    }
    return kExitCannotRun;
}

// Every script runs in a child process, so that no state of one run (statics included) leaks
// into the next, and a crash fails only its own script.
int RunIsolated(const std::filesystem::path& file, const std::filesystem::path& dataDir) {
    std::fflush(stdout);
    const pid_t runner = getpid();
    const pid_t pid = fork();
    if (pid < 0) return RunOne(file, dataDir);
    if (pid == 0) {
        // The child ends with the runner however the runner ends, so that a killed run leaves no
        // script writing on; a runner gone before this line took effect is caught by the check.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != runner) std::_Exit(kExitCannotRun);
        const int code = RunOne(file, dataDir);
        std::fflush(stdout);
        std::_Exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    std::printf("FAIL %s:0: expected a clean run, got signal %d\n", file.stem().c_str(),
                WTERMSIG(status));
    return kExitFail;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs Skyway Stunts scenario scripts headless"};
    std::vector<std::string> scripts;
    std::string dataDir;
    app.add_option("scripts", scripts, "scenario scripts to run")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", dataDir, "keep the preferences store in this directory");
    CLI11_PARSE(app, argc, argv);

    int passed = 0;
    int failed = 0;
    bool cannotRun = false;
    for (const std::string& script : scripts) {
        const int code = RunIsolated(script, dataDir);
        if (code == 0)
            ++passed;
        else
            ++failed;
        if (code == kExitCannotRun) cannotRun = true;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    if (cannotRun) return kExitCannotRun;
    return failed > 0 ? kExitFail : 0;
}
