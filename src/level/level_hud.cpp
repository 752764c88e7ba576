// The readouts' own operations: the countdown text, the revive button's slide, the hint.
#include "level/level_hud.h"

#include <cmath>
#include <cstdio>

#include "platform/tween/tween.h"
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

void LevelHud::DisplayTime(float timeToDisplay) {
    Timer->text = FormatCountdown(timeToDisplay);
}

void LevelHud::SetReviveButton(bool can) {
    if (!ReviveButton->activeSelf() && can)
        TweenAnchoredPosition(*ReviveButtonRectTransform, Vec2{0, 0}, 0.5f).SetEase(Ease::OutBack);
    ReviveButton->SetActive(can);
}

void LevelHud::tutorialHand() {
    TutorialHand->SetActive(true);
}

}  // namespace sky
