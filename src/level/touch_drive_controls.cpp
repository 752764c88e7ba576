// Held buttons feed the touch fields of the car's controls, which steer like the keys.
#include "level/touch_drive_controls.h"

#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"

namespace sky {

namespace {

// Turns on-screen buttons into the car's left, right, gas and brake flags. WriteInputs samples the
// buttons and Update shows or hides them, both asking Covered whether a panel is in the way. A
// button that is unset, disabled or hidden counts as not held.
bool Held(const Button* b) {
    return b && b->isActiveAndEnabled() && b->held();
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

// Unset entries are skipped, and a panel under a hidden parent does not count as shown. An empty
// list means never covered.
bool TouchDriveControls::Covered() const {
    for (const GameObject* panel : coveringPanels)
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

void TouchDriveControls::WriteInputs() {
    if (!inputs) return;
    // A panel shown since the buttons were last hidden covers them already.
    const bool covered = Covered();
    // All four flags are written on each call, so letting go or opening a panel clears them; a
    // flag set only on press would keep the car driving.
    DriveInputState& c = inputs->controls;
    c.touchLeft = !covered && Held(left);
    c.touchRight = !covered && Held(right);
    c.touchGas = !covered && Held(gas);
    c.touchBrake = !covered && Held(brake);
}

void TouchDriveControls::Update() {
    ShowButtons(!Covered());
}

void TouchDriveControls::ShowButtons(bool show) {
    // SetActive is called only on a change, as this runs every frame.
    for (Button* b : {left, right, brake, gas})
        if (b && b->gameObject().activeSelf() != show) b->gameObject().SetActive(show);
}

}  // namespace sky
