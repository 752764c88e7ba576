// The panel switch of the menu's back controls.
#include "frontend/panel_switch.h"

namespace sky {

const ClassInfo& PanelSwitch::StaticInfo() {
    static const ClassInfo info = Describe<PanelSwitch>("PanelSwitch")
                                      .Field("panel", &PanelSwitch::panel)
                                      .Op("SetPanelActive", &PanelSwitch::SetPanelActive);
    return info;
}

void PanelSwitch::Awake() {
    RequireWired(*this, "panel", panel);
}

void PanelSwitch::SetPanelActive(bool on) {
    panel->SetActive(on);
}

}  // namespace sky
