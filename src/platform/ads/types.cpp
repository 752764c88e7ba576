// Names of the ad network's plain values.
#include "platform/ads/types.h"

#include <array>

namespace sky::ads {

// Maps the ad enums to their names and banner sizes to fill classes. The name tables are indexed
// by enumerator value, so they must change together with the enums in types.h.
const AdSize AdSize::Banner{320, 50};
const AdSize AdSize::MediumRectangle{300, 250};

namespace {

// In AdKind order: KindName indexes it and KindFromName casts the index back, so "large" at index
// 2 is AdKind::Large.
constexpr std::array<std::string_view, kAdKindCount> kKindNames{
    "small", "long", "large", "interstitial", "rewarded", "app-open"};

}  // namespace

std::string_view KindName(AdKind kind) {
    return kKindNames[static_cast<int>(kind)];
}

// On false, kind keeps the value the caller gave it.
bool KindFromName(std::string_view name, AdKind& kind) {
    for (int i = 0; i < kAdKindCount; ++i) {
        if (kKindNames[i] == name) {
            kind = static_cast<AdKind>(i);
            return true;
        }
    }
    return false;
}

// Both dimensions must match exactly: 320 x 100 is Long, not Small.
AdKind BannerKindOf(AdSize size) {
    if (size == AdSize::Banner) return AdKind::Small;
    if (size == AdSize::MediumRectangle) return AdKind::Large;
    return AdKind::Long;
}

std::string_view AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

std::string_view CallName(NetworkCall call) {
    // In NetworkCall order; a short list would still compile, with empty names at the end.
    static constexpr std::array<std::string_view, kNetworkCallCount> names{
        "Initialize",       "CreateBanner",     "LoadBanner",     "ShowBanner",
        "HideBanner",       "MoveBanner",       "DestroyBanner",  "CreateInterstitial",
        "LoadInterstitial", "ShowInterstitial", "CreateRewarded", "LoadRewarded",
        "ShowRewarded",     "LoadAppOpen"};
    return names[static_cast<int>(call)];
}

}  // namespace sky::ads
