// The version holder: the app's version times ten, fixed for the run, the suffix of every event.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class VersionCode : public Component {
    SKY_COMPONENT(VersionCode)
  public:
    static VersionCode* instance;
    float currentVersionCode = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "1.9" gives 19; text that is not a plain decimal number gives 0.
    static float ParseVersionTimesTen(const std::string& version);
    // The default float-to-text conversion: 19 for a whole value, 12.5 keeps its decimals.
    static std::string FloatToText(float value);
};

// The suffix every analytics event name carries: the live holder's code, 0 before its first frame.
std::string VersionSuffix();

}  // namespace sky
