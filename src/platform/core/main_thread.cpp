// The main-thread task queue.
#include "platform/core/main_thread.h"

namespace sky {
namespace {

std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(QueueMutex());
    Pending().push_back(std::move(task));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(QueueMutex());
        tasks.swap(Pending());
    }
    // A task may post more: those run at the next drain, so a frame never waits on a chain.
    for (auto& task : tasks) task();
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(QueueMutex());
    return Pending().empty();
}

}  // namespace sky
