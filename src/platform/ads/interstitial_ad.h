// An interstitial: a full-screen ad loaded ahead and shown once.
#pragma once

#include <string>

#include "platform/ads/full_screen_ad.h"

namespace sky::ads {

class InterstitialAd final : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string unitId);
};

}  // namespace sky::ads
