// Lets a menu control switch a panel on or off beside the controller's own operation (back
// buttons).
#pragma once

#include "platform/core/core.h"

namespace sky {

class PanelSwitch : public Component {
    SKY_COMPONENT(PanelSwitch)
  public:
    GameObject* panel = nullptr;

    void Awake() override;
    void SetPanelActive(bool on);
};

}  // namespace sky
