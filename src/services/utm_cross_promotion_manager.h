// Store links for promotion buttons, with this app as the referrer.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class UTMCrossPromotionManager : public Component {
    SKY_COMPONENT(UTMCrossPromotionManager)
  public:
    static UTMCrossPromotionManager* instance;

    void Awake() override;
    void OnDestroy() override;

    // URL is the promoted app's package name, not an address.
    void OpenLinkUTM(std::string URL);
};

}  // namespace sky
