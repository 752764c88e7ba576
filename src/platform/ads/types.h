// Plain values of the ad network: kinds, sizes, positions, requests, events and errors.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace sky::ads {

// The network's fill classes; every banner falls into one by its size.
enum class AdKind { Small, Long, Large, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdKindCount = 6;

// "small", "long", "large", "interstitial", "rewarded", "app-open".
std::string_view KindName(AdKind kind);
// False when the name is none of the above.
bool KindFromName(std::string_view name, AdKind& kind);

// Banner size in density-independent units.
struct AdSize {
    int width = 0;
    int height = 0;
    static const AdSize Banner;           // the standard strip, 320 x 50
    static const AdSize MediumRectangle;  // 300 x 250
    bool operator==(const AdSize&) const = default;
};

// The fill class of a banner of this size: standard strip small, medium rectangle large,
// any custom size long.
AdKind BannerKindOf(AdSize size);

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class Orientation { Portrait, Landscape };

// A request carries no targeting: the game only ever sends empty ones.
struct AdRequest {};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AppState { Background, Foreground };
// "Background" or "Foreground".
std::string_view AppStateName(AppState state);

// What an ad raises; each arrives at most once, on the main thread, between frames.
enum class AdEventType { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed };

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    std::string message;  // failures
    Reward reward;        // EarnedReward
};

// The network's calls that the simulated network can be told to fail.
enum class NetworkCall {
    Initialize,
    CreateBanner,
    LoadBanner,
    ShowBanner,
    HideBanner,
    MoveBanner,
    DestroyBanner,
    CreateInterstitial,
    LoadInterstitial,
    ShowInterstitial,
    CreateRewarded,
    LoadRewarded,
    ShowRewarded,
    LoadAppOpen,
};
inline constexpr int kNetworkCallCount = 14;
std::string_view CallName(NetworkCall call);

// Thrown by the network from a call it was told to fail.
class AdNetworkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The simulated network's own test identifiers; the real ones are scene set-up values.
inline constexpr std::string_view kTestAppId = "sim-app~0000000001";
inline constexpr std::string_view kTestBannerId = "sim-unit/banner-test";
inline constexpr std::string_view kTestInterstitialId = "sim-unit/interstitial-test";
inline constexpr std::string_view kTestRewardedId = "sim-unit/rewarded-test";
inline constexpr std::string_view kTestAppOpenId = "sim-unit/app-open-test";

}  // namespace sky::ads
