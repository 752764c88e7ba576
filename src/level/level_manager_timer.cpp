// LevelManager: the timer-mode countdown and its display.
#include <cmath>
#include <cstdio>

#include "level/level_manager.h"
#include "platform/ui/ui.h"

namespace sky {

Routine LevelManager::TimerCoroutine() {
    while (TimeToCompleteLevel > 0) {
        if (timeRemaining > 0) {
            // The first step takes the starting frame's length, every later one a physics step.
            timeRemaining -= Time::deltaTime();
            co_await WaitForFixedUpdate{};
            DisplayTime(timeRemaining);
            if (timeRemaining == 0 && canFail) {
                LevelFailed();
                co_return;
            }
        } else {
            DevLog::Write("Time has run out!");
            timeRemaining = 0;
            timerIsRunning = false;
            if (canFail) LevelFailed();
            co_return;
        }
    }
}

}  // namespace sky
