// The driving controls' turn: devices first, then the controls that write over them.
#include "platform/vehicle/drive_control.h"

#include "platform/core/live_list.h"
#include "platform/vehicle/mobile_inputs.h"

namespace sky {
namespace {

LiveList<DriveControl>& Registered() {
    static LiveList<DriveControl> list;
    return list;
}

}  // namespace

const std::vector<DriveControl*>& DriveControl::Live() {
    return Registered().items();
}

void DriveControl::OnEnable() {
    Registered().Join(*this);
}

void DriveControl::OnDisable() {
    Registered().Leave(*this);
}

void DriveControlsPhase::WriteDriveInputs() {
    for (MobileInputs* inputs : MobileInputs::Live()) inputs->ReadDevice();
    // A control may switch another off while it writes: the list is copied.
    writing_ = DriveControl::Live();
    for (DriveControl* control : writing_)
        if (control->isActiveAndEnabled()) control->WriteInputs();
}

}  // namespace sky
