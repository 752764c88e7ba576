// Held buttons feed the car's analog channel; releasing everything hands it back at rest.
#include "level/touch_drive_controls.h"

#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"

namespace sky {

namespace {

bool Held(const Button* b) {
    return b && b->isActiveAndEnabled() && b->pressed();
}

}  // namespace

const ClassInfo& TouchDriveControls::StaticInfo() {
    static const ClassInfo info = Describe<TouchDriveControls>("TouchDriveControls")
                                      .Field("left", &TouchDriveControls::left)
                                      .Field("right", &TouchDriveControls::right)
                                      .Field("brake", &TouchDriveControls::brake)
                                      .Field("gas", &TouchDriveControls::gas)
                                      .Field("inputs", &TouchDriveControls::inputs);
    return info;
}

void TouchDriveControls::Update() {
    const int held =
        (Held(left) ? 1 : 0) | (Held(right) ? 2 : 0) | (Held(brake) ? 4 : 0) | (Held(gas) ? 8 : 0);
    if (held == held_ || !inputs) return;
    held_ = held;
    const float steer = ((held & 2) ? 1.0f : 0.0f) - ((held & 1) ? 1.0f : 0.0f);
    inputs->SetDriverInput((held & 8) ? 1.0f : 0.0f, (held & 4) ? 1.0f : 0.0f, steer);
}

void TouchDriveControls::OnDisable() {
    if (held_ != 0 && inputs) inputs->ClearDriverInput();
    held_ = 0;
}

}  // namespace sky
