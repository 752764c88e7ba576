// Held buttons feed the car's touch channel, which steers like the keys.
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
                                      .Field("inputs", &TouchDriveControls::inputs)
                                      .Field("coveringPanels", &TouchDriveControls::coveringPanels);
    return info;
}

void TouchDriveControls::Update() {
    bool covered = false;
    for (const GameObject* panel : coveringPanels)
        covered = covered || (panel && panel->activeInHierarchy());
    ShowButtons(!covered);
    const int held =
        (Held(left) ? 1 : 0) | (Held(right) ? 2 : 0) | (Held(brake) ? 4 : 0) | (Held(gas) ? 8 : 0);
    if (held == held_ || !inputs) return;
    held_ = held;
    inputs->SetTouchInput(held & 1, held & 2, held & 8, held & 4);
}

void TouchDriveControls::ShowButtons(bool show) {
    for (Button* b : {left, right, brake, gas})
        if (b && b->gameObject().activeSelf() != show) b->gameObject().SetActive(show);
}

void TouchDriveControls::OnDisable() {
    if (held_ != 0 && inputs) inputs->SetTouchInput(false, false, false, false);
    held_ = 0;
}

}  // namespace sky
