// LevelManager: the timer-mode countdown and its display.
#include <cmath>
#include <cstdio>

#include "level/level_manager.h"
#include "platform/ui/ui.h"

namespace sky {

std::string FormatCountdown(float timeToDisplay) {
    // The added second makes the display run from the limit down to 00:01, and 00:00 only in
    // its last fraction of a second. Doubles keep huge limits from overflowing an int.
    const double t = static_cast<double>(timeToDisplay) + 1;
    const double minutes = std::floor(t / 60);
    const double seconds = std::floor(std::fmod(t, 60));
    char text[64];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", minutes, seconds);
    return text;
}

void LevelManager::DisplayTime(float timeToDisplay) {
    Timer->text = FormatCountdown(timeToDisplay);
}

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
