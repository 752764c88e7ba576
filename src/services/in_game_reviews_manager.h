// The in-app review hook: present, but it requests nothing.
#pragma once

#include "platform/core/core.h"

namespace sky {

class InGameReviewsManager : public Component {
    SKY_COMPONENT(InGameReviewsManager)
  public:
    static InGameReviewsManager* instance;

    void Awake() override;
    void OnDestroy() override;

    void ShowInAPPReview();

  private:
    Routine RequestInAppPurchase();
};

}  // namespace sky
