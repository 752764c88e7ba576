// Builds the run-long ad objects and wires their references.
#include "ads/persistent_ads.h"

#include "ads/adaptive_banner_bg.h"
#include "ads/admob_rewarded_ads.h"
#include "ads/large_banner_canvas.h"
#include "ads/rewarder_ads.h"
#include "ads/screen_large_banner.h"
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky::ads {
namespace {

// Builds the ad manager, the two backdrop canvases and the object holding the rewarded-video pair,
// then links them by plain pointers. Backdrops start switched off, and the manager reaches them
// through its canvas pointers when it shows or hides a banner. Each backdrop's corner and size
// must agree with the position and size the manager requests, or the image would not lie behind
// its banner.
struct BackdropPlace {
    Vec2 anchor;  // also the pivot: the corner the banner sits in
    Vec2 size;    // density-independent units
};

// A backdrop image the size of its banner, switched off until its banner shows.
GameObject& MakeBackdrop(GameObject& canvas, const char* name, BackdropPlace place) {
    GameObject& bg = GameObject::Create(name, &canvas);
    auto& rect = bg.AddComponent<RectTransform>();
    // With both anchors and the pivot on one point, the image keeps its own size and hangs inward
    // from that corner: {1, 1} puts its top right corner on the canvas's top right.
    rect.anchorMin = rect.anchorMax = rect.pivot = place.anchor;
    auto& image = bg.AddComponent<Image>();
    image.color = {0.08f, 0.08f, 0.1f, 1};
    auto& fit = bg.AddComponent<AdaptiveBannerBG>();
    fit.BannerSize = place.size;
    fit.RectBG = &image;
    bg.SetActive(false);
    return bg;
}

CanvasScaler& MakeCanvas(GameObject& object, int sortingOrder) {
    object.AddComponent<RectTransform>().Fill();
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object.AddComponent<CanvasScaler>();
}

}  // namespace

void CreatePersistentAdObjects() {
    auto& manager = GameObject::Create("TarnwickAd").AddComponent<TarnwickAd>();

    // Backdrops sit under every game canvas's buttons, so they go above them.
    GameObject& small = GameObject::Create("SmallBannerCanvas");
    CanvasScaler& smallScaler = MakeCanvas(small, 100);
    auto& smallCanvas = small.AddComponent<SmallBannerCanvas>();
    smallCanvas.CanvasScalar = &smallScaler;
    smallCanvas.AdaptiveSmallBannerBG =
        &MakeBackdrop(small, "AdaptiveSmallBannerBG", {{1, 1}, {320, 50}});
    smallCanvas.SmallBannerLongBG = &MakeBackdrop(small, "SmallBannerLongBG", {{1, 1}, {728, 50}});

    GameObject& large = GameObject::Create("LargeBannerCanvas");
    CanvasScaler& largeScaler = MakeCanvas(large, 100);
    auto& largeCanvas = large.AddComponent<LargeBannerCanvas>();
    largeCanvas.CanvasScalar = &largeScaler;
    largeCanvas.LargeBannerBG = &MakeBackdrop(large, "LargeBannerBG", {{1, 0}, {300, 250}});
    // The manager reads its backdrops through these pointers without a null check, so both must be
    // set before its first show or hide.
    manager.smallBannerCanvas = &smallCanvas;
    manager.largeBannerCanvas = &largeCanvas;

    GameObject& rewarded = GameObject::Create("RewardedAds");
    auto& videos = rewarded.AddComponent<AdmobRewardedAds>();
    auto& dispatcher = rewarded.AddComponent<RewarderAds>();
    // The pair point at each other: the dispatcher asks the videos to show, and the videos hold
    // the dispatcher that pays the reward.
    videos.tarnwickAd = &manager;
    videos.rewarderAds = &dispatcher;
    dispatcher.admobRewardedAds = &videos;
    // The dispatcher's Awake does not mark its object as lasting, unlike the manager's and the
    // canvases', so it is done here.
    rewarded.DontDestroyOnLoad();
}

void RegisterAdClasses() {
    // Calling StaticInfo builds each description without needing an instance. A new ad component
    // has to be added to this list to be found by name.
    for (const ClassInfo* info :
         {&TarnwickAd::StaticInfo(), &AdmobRewardedAds::StaticInfo(), &RewarderAds::StaticInfo(),
          &SmallBannerCanvas::StaticInfo(), &LargeBannerCanvas::StaticInfo(),
          &AdaptiveBannerBG::StaticInfo(), &ScreenLargeBanner::StaticInfo()}) {
        ClassRegistry::Register(*info);
    }
}

}  // namespace sky::ads
