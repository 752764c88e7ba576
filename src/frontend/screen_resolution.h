// Marks, once per run, that the first frame of the splash has run; survives every scene change.
#pragma once

#include "platform/core/core.h"

namespace sky {

class ScreenResolution : public Component {
    SKY_COMPONENT(ScreenResolution)
  public:
    static bool isDone;
    static ScreenResolution* instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace sky
