// The in-level readouts shown while driving: level number, countdown, air-time badge, revive
// button and driving hint. The controller owns them; the car manager drives the badge.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class Image;
class RectTransform;
class Text;

struct LevelHud {
    // The in-level interface shown while driving; the parent of the readouts below.
    GameObject* GameplayPanel = nullptr;
    Text* CurrentLevelText = nullptr;
    // The countdown: shown in timer mode only.
    GameObject* TimerObj = nullptr;
    Text* Timer = nullptr;
    GameObject* TutorialHand = nullptr;
    GameObject* UnlockAllLevelsButton = nullptr;
    GameObject* ReviveButton = nullptr;
    RectTransform* ReviveButtonRectTransform = nullptr;
    // The air-time badge: its scaling frame, its fill image and its multiplier text.
    GameObject* AirTime = nullptr;
    Image* AirTime2 = nullptr;
    Text* AirTimeCounter = nullptr;

    // Shows the countdown's time left.
    void DisplayTime(float timeToDisplay);
    // Shows or hides the revive button; it slides in when it comes on.
    void SetReviveButton(bool can);
    void tutorialHand();
};

// The countdown text: minutes and seconds of t + 1, "{0:00}:{1:00}".
std::string FormatCountdown(float timeToDisplay);

}  // namespace sky
