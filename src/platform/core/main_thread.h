// Work handed to the main thread from any thread, run between frames.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sky {

class MainThreadQueue {
  public:
    // Safe from any thread.
    static void Post(std::function<void()> task);
    // Runs every task posted so far, in order; the engine calls it between frames only.
    static void Drain();
    static bool Empty();
};

}  // namespace sky
