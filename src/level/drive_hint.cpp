// The hint stays until the first input of the attempt, then fades over fadeSeconds and hides.
#include "level/drive_hint.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"

namespace sky {

const ClassInfo& DriveHint::StaticInfo() {
    static const ClassInfo info =
        Describe<DriveHint>("DriveHint")
            .Field("inputs", &DriveHint::inputs)
            .Field("label", &DriveHint::label)
            .Field("fadeSeconds", &DriveHint::fadeSeconds)
            .Computed("fading", [](const DriveHint& h) { return h.fading(); });
    return info;
}

void DriveHint::Awake() {
    if (!label) label = gameObject().GetComponentInChildren<Text>();
}

void DriveHint::OnEnable() {
    fading_ = false;
    alpha_ = 1;
    if (label) label->SetAlpha(1);
}

void DriveHint::Update() {
    // The player's own input: a pedal the level forces (after the finish) is not one.
    if (!fading_ && inputs && !inputs->forceGas && !inputs->forceBrake &&
        (inputs->gas() > 0 || inputs->brake() > 0 || std::fabs(inputs->steer()) > 0))
        fading_ = true;
    if (!fading_) return;
    alpha_ = std::max(0.0f, alpha_ - Time::deltaTime() / std::max(fadeSeconds, 0.01f));
    if (label) label->SetAlpha(alpha_);
    if (alpha_ <= 0) gameObject().SetActive(false);
}

}  // namespace sky
