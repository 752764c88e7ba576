// Interstitials over the simulated network.
#include "platform/ads/interstitial_ad.h"

namespace sky::ads {

InterstitialAd::InterstitialAd(std::string unitId)
    : FullScreenAd(std::move(unitId), AdKind::Interstitial,
                   {NetworkCall::CreateInterstitial, NetworkCall::LoadInterstitial,
                    NetworkCall::ShowInterstitial}) {}

}  // namespace sky::ads
