// Forked jobs with a shared page per job for the step each is on.
#include "children.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace sky::monkey {
namespace {

struct Slot {
    int step;
    char note[504];
};

Slot* gSlot = nullptr;

}  // namespace

std::string ChildEnd::How() const {
    return exited ? "exit " + std::to_string(code) : "signal " + std::to_string(signal);
}

void NoteStep(int step, const std::string& what) {
    if (!gSlot) return;
    gSlot->step = step;
    const std::size_t n = std::min(what.size(), sizeof gSlot->note - 1);
    std::memcpy(gSlot->note, what.data(), n);
    gSlot->note[n] = '\0';
}

void RunInChildren(int count, int parallel, const std::function<int(int)>& job,
                   const std::function<void(int, const ChildEnd&)>& ended) {
    parallel = std::max(1, parallel);
    std::map<pid_t, std::pair<int, Slot*>> running;
    int next = 0;
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < parallel) {
            void* page = mmap(nullptr, sizeof(Slot), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
            if (page == MAP_FAILED) std::abort();
            auto* slot = static_cast<Slot*>(page);
            slot->step = 0;
            slot->note[0] = '\0';
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = fork();
            if (pid < 0) std::abort();
            if (pid == 0) {
                gSlot = slot;
                const int code = job(next);
                std::fflush(stdout);
                std::fflush(stderr);
                // Normal exit, so that the leak check of a sanitizer build still runs.
                std::exit(code);
            }
            running[pid] = {next, slot};
            ++next;
        }
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        ChildEnd end;
        end.exited = WIFEXITED(status);
        end.code = end.exited ? WEXITSTATUS(status) : 0;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        end.step = it->second.second->step;
        end.note = it->second.second->note;
        munmap(it->second.second, sizeof(Slot));
        const int index = it->second.first;
        running.erase(it);
        ended(index, end);
    }
}

}  // namespace sky::monkey
