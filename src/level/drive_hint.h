// The driving hint over the road: it fades out once the player first drives or steers.
#pragma once

#include "platform/core/core.h"

namespace sky {

class MobileInputs;
class Text;

class DriveHint : public Component {
    SKY_COMPONENT(DriveHint)
  public:
    // The active car's inputs; set by the car set-up.
    MobileInputs* inputs = nullptr;
    // Its label, found on the object when not set.
    Text* label = nullptr;
    float fadeSeconds = 0.6f;

    bool fading() const { return fading_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    bool fading_ = false;
    float alpha_ = 1;
};

}  // namespace sky
