// Shares this game's store link through the operating system's share sheet.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class ShareNetwork : public Component {
    SKY_COMPONENT(ShareNetwork)
  public:
    ShareNetwork();

    static ShareNetwork* instance;
    // Defaults to this game's own store page.
    std::string link;
    std::string subject;

    void Awake() override;
    void OnDestroy() override;

    void shareText();
};

}  // namespace sky
