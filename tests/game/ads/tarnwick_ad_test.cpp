// The ad manager: start-up, show and hide rules, interstitials, app state and caught errors.
#include "ads/tarnwick_ad.h"

#include "ads_fixture.h"

namespace sky::testing {
namespace {

using ads::AdKind;

// Drives the ad manager through start-up and then checks it against the counters of the test
// network. Boot() returns before the one-second initialisation, so those tests advance the clock
// themselves, while BootAndLoad() serves tests that need the loads finished. Preferences,
// connection state and field overrides are set before booting because start-up already depends on
// them. A requested ad takes up to 0.6 s to load, and several tests act inside that gap.
class TarnwickAdTest : public AdsFixture {};

TEST_F(TarnwickAdTest, InitialisesAfterOneSecondAndRequestsAllFourAds) {
    Boot();
    EXPECT_EQ(net().LoadsRequested(AdKind::AppOpen), 1) << "app-open ad asked for at once";
    EXPECT_FALSE(manager().adsInitialized());
    // The checks at 0.9 s and 1.1 s bracket the one-second delay: nothing but the app-open ad is
    // requested before it, and the other four kinds are requested after it.
    RunFor(0.9);
    EXPECT_EQ(net().LoadsRequested(AdKind::Small), 0);
    RunFor(0.2);
    EXPECT_TRUE(manager().adsInitialized());
    EXPECT_TRUE(net().Initialized());
    for (AdKind kind : {AdKind::Small, AdKind::Long, AdKind::Large, AdKind::Interstitial}) {
        EXPECT_EQ(net().LoadsRequested(kind), 1) << ads::KindName(kind);
    }
    // This wait lets the loads finish, so the loaded handlers have run and the hidden banners are
    // not merely still loading.
    RunFor(0.6);
    EXPECT_TRUE(Shown(AdKind::Small)) << "a loaded small banner is on screen by itself";
    EXPECT_FALSE(Shown(AdKind::Long)) << "hidden by its loaded handler";
    EXPECT_FALSE(Shown(AdKind::Large)) << "hidden by its loaded handler";
    EXPECT_FALSE(SmallBannerCanvas::instance->AdaptiveSmallBannerBG->activeSelf())
        << "shown without its backdrop";
}

// The unlock flag stops the three banners and the interstitial at the request, so no banner object
// exists at all. App-open ads and rewarded videos do not consult it.
TEST_F(TarnwickAdTest, AdsUnlockedRequestsAndShowsNothingButAppOpenAndVideosStillWork) {
    PlayerPrefs::SetInt(keys::AdsUnlock, 1);
    BootAndLoad();
    manager().ShowSmallAdmobBanner();
    manager().ShowLargeAdmobBanner();
    manager().ShowAdmobInterstitial();
    // A hide can also start initialisation, so it is called here to show that this path requests
    // nothing either once ads are unlocked.
    manager().HideSmallBanner();
    RunFor(1);
    for (AdKind kind : {AdKind::Small, AdKind::Long, AdKind::Large, AdKind::Interstitial}) {
        EXPECT_EQ(net().LoadsRequested(kind), 0) << ads::KindName(kind);
    }
    EXPECT_TRUE(net().Banners().empty());
    EXPECT_EQ(net().InterstitialsShown(), 0);
    EXPECT_EQ(net().AppOpenShown(), 1);
    EXPECT_TRUE(AdmobRewardedAds::instance->isRewardedLoaded);
}

// A show that finds the manager uninitialised spends itself on initialising, and the caller has to
// show again to see the banner. Without a connection it does not get even that far.
TEST_F(TarnwickAdTest, WithoutAConnectionTheFirstLaterShowOnlyInitialises) {
    SetInternet(0);
    BootAndLoad();
    EXPECT_FALSE(manager().adsInitialized());
    EXPECT_EQ(net().LoadsRequested(AdKind::Large), 0);
    manager().ShowLargeAdmobBanner();
    EXPECT_FALSE(manager().adsInitialized()) << "no connection: the show does nothing";

    SetInternet(1);
    manager().ShowLargeAdmobBanner();
    EXPECT_TRUE(manager().adsInitialized());
    // The load finishes within this wait, so the banner is hidden although it is ready, and the
    // next show succeeds at once.
    RunFor(0.6);
    EXPECT_FALSE(Shown(AdKind::Large)) << "the initialising request shows nothing";
    manager().ShowLargeAdmobBanner();
    EXPECT_TRUE(Shown(AdKind::Large));
    EXPECT_TRUE(LargeBannerCanvas::instance->LargeBannerBG->activeSelf());
}

// Unlike a show, a hide does not check the connection before initialising, so the small banner is
// requested even with the internet off.
TEST_F(TarnwickAdTest, AHideBeforeInitialisationInitialisesEvenOffline) {
    SetInternet(0);
    BootAndLoad();
    manager().HideSmallBanner();
    EXPECT_TRUE(manager().adsInitialized());
    EXPECT_EQ(net().LoadsRequested(AdKind::Small), 1);
}

struct OneAtATimeCase {
    bool oneAtATime;
    // Read for both switches in the test: whether the small banner survives showing the large one,
    // and whether the large one survives showing the long one.
    bool smallStaysShown;
};

class OneBannerRule : public AdsFixture, public ::testing::WithParamInterface<OneAtATimeCase> {};

TEST_P(OneBannerRule, ShowingTheLargeBannerHidesTheOthersOnlyWhenSet) {
    BootAndLoad();
    // Set after start-up, which works because the flag is read when a banner is shown. When true,
    // the large banner hides the small one and the long banner then hides the large one; when
    // false, the earlier banners stay.
    manager().OneBannerAtA_Time = GetParam().oneAtATime;
    manager().ShowSmallAdmobBanner();
    manager().ShowLargeAdmobBanner();
    EXPECT_TRUE(Shown(AdKind::Large));
    EXPECT_EQ(Shown(AdKind::Small), GetParam().smallStaysShown);
    manager().ShowSmallAdmobBannerLong();
    EXPECT_TRUE(Shown(AdKind::Long));
    EXPECT_EQ(Shown(AdKind::Large), GetParam().smallStaysShown);
}

INSTANTIATE_TEST_SUITE_P(Flag, OneBannerRule,
                         ::testing::Values(OneAtATimeCase{false, true},
                                           OneAtATimeCase{true, false}));

TEST_F(TarnwickAdTest, AShowBeforeTheLoadIsUndoneByTheLoadedHandler) {
    Boot();
    // 1.05 s is just past initialisation and well before the loads finish, so both shows below
    // fall between request and load. The loaded handlers then hide the banners again, and a show
    // lasts only once its load is over.
    RunFor(1.05);
    ASSERT_TRUE(manager().adsInitialized());
    manager().ShowLargeAdmobBanner();
    manager().ShowSmallAdmobBannerLong();
    RunFor(0.6);
    EXPECT_FALSE(Shown(AdKind::Large));
    EXPECT_FALSE(Shown(AdKind::Long));
    manager().ShowLargeAdmobBanner();
    EXPECT_TRUE(Shown(AdKind::Large));
}

TEST_F(TarnwickAdTest, HidingSwitchesTheBackdropOff) {
    BootAndLoad();
    manager().ShowSmallAdmobBannerLong();
    GameObject* backdrop = SmallBannerCanvas::instance->SmallBannerLongBG;
    EXPECT_TRUE(backdrop->activeSelf());
    manager().HideSmallBannerLong();
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_FALSE(Shown(AdKind::Long));
}

// The overrides must precede the boot, since the identifiers are swapped during start-up and the
// ads are requested with the result. The small, long and large banners all end up with the same
// test identifier, replacing even the configured one.
TEST_F(TarnwickAdTest, TestModeSwapsInTheNetworksTestIdentifiers) {
    engine->SetFieldOverride("TarnwickAd", "TestMode", Value(true));
    engine->SetFieldOverride("TarnwickAd", "admob_BannerID", Value(std::string("real-small")));
    engine->SetFieldOverride("TarnwickAd", "admob_RewardedID", Value(std::string("real-video")));
    BootAndLoad();
    EXPECT_EQ(manager().admob_AppID, ads::kTestAppId);
    EXPECT_EQ(manager().admob_InterID, ads::kTestInterstitialId);
    const auto banners = net().Banners();
    ASSERT_EQ(banners.size(), 3u);
    for (const auto& banner : banners) EXPECT_EQ(banner.unitId, ads::kTestBannerId);
    EXPECT_EQ(AdmobRewardedAds::instance->rewardedAd->unitId(), ads::kTestRewardedId);
}

TEST_F(TarnwickAdTest, ChangeSmallBannerPositionMovesAndShows) {
    using ads::AdPosition;
    // Positions 1 to 5 each name a place; 0 and 6 lie outside that range and fall back to the
    // bottom left, the same place as 5.
    const std::vector<std::pair<int, AdPosition>> cases{
        {1, AdPosition::TopRight},   {2, AdPosition::BottomRight}, {3, AdPosition::Top},
        {4, AdPosition::Bottom},     {5, AdPosition::BottomLeft},  {0, AdPosition::BottomLeft},
        {6, AdPosition::BottomLeft},
    };
    BootAndLoad();
    for (const auto& [pos, expected] : cases) {
        SCOPED_TRACE(pos);
        // Hiding first means the check below can pass only if changing the position shows the
        // banner by itself.
        manager().HideSmallBanner();
        manager().ChangeSmallBannerPosition(pos);
        EXPECT_TRUE(Shown(AdKind::Small));
        for (const auto& banner : net().Banners()) {
            if (banner.kind == AdKind::Small) {
                EXPECT_EQ(banner.position, expected);
            }
        }
    }
}

// Showing an interstitial uses it up and requests the next one at once, so the load count runs one
// ahead of the shown count: 1 shown with 2 loads, then 2 shown with 3 loads.
TEST_F(TarnwickAdTest, EachShownInterstitialIsReplacedByAFreshLoad) {
    BootAndLoad();
    manager().ShowAdmobInterstitial();
    EXPECT_EQ(net().InterstitialsShown(), 1);
    EXPECT_EQ(net().LoadsRequested(AdKind::Interstitial), 2);
    manager().Admob_Interstitial();  // the fresh one has not loaded yet
    EXPECT_EQ(net().InterstitialsShown(), 1);
    RunFor(0.6);
    manager().Admob_Interstitial();
    EXPECT_EQ(net().InterstitialsShown(), 2);

    // The second show has already requested load 3, which is still pending. Turning the fill off
    // now makes that load fail during the wait, so the next show finds nothing ready and leaves
    // the count at 3.
    net().SetFill(AdKind::Interstitial, false);
    RunFor(0.6);
    manager().ShowAdmobInterstitial();
    EXPECT_EQ(net().InterstitialsShown(), 2) << "a failed load is not retried";
    EXPECT_EQ(net().LoadsRequested(AdKind::Interstitial), 3);
}

TEST_F(TarnwickAdTest, ASecondManagerRemovesItself) {
    Boot();
    TarnwickAd* first = TarnwickAd::Instance;
    engine->Build([] { GameObject::Create("TarnwickAd").AddComponent<TarnwickAd>(); });
    engine->Frame();
    EXPECT_EQ(TarnwickAd::Instance, first);
    // Runs past the one-second delay, by which time a surviving second manager would have made its
    // own requests and raised these counts to 2.
    RunFor(1.1);
    EXPECT_EQ(net().LoadsRequested(AdKind::Small), 1);
    EXPECT_EQ(net().LoadsRequested(AdKind::AppOpen), 1);
}

// The start-up request accounts for the first app-open load. Losing focus adds none, and regaining
// it adds the second.
TEST_F(TarnwickAdTest, AppStateFollowsFocusAndTheForegroundAsksForAnAppOpenAd) {
    Boot();
    engine->SetFocus(false);
    engine->Frame();
    EXPECT_TRUE(Logged("App State is Background"));
    EXPECT_EQ(net().LoadsRequested(AdKind::AppOpen), 1);
    engine->SetFocus(true);
    engine->Frame();
    EXPECT_TRUE(Logged("App State is Foreground"));
    EXPECT_EQ(net().LoadsRequested(AdKind::AppOpen), 2);
}

TEST_F(TarnwickAdTest, NetworkErrorsAreCaughtEverywhere) {
    using ads::NetworkCall;
    BootAndLoad();
    // Failures are switched on after a successful start-up, so the calls below get past
    // initialisation and reach the network with ads already loaded.
    for (int i = 0; i < ads::kNetworkCallCount; ++i) net().SetThrowing(NetworkCall(i), true);
    // An exception escaping from any of these calls fails the test. Running the engine inside the
    // block also covers work done during frames rather than directly in a call.
    EXPECT_NO_THROW({
        manager().RequestingBanner();
        manager().RequestingMediumBanner();
        manager().RequestInterstitial();
        manager().ShowSmallAdmobBanner();
        manager().ShowSmallAdmobBannerLong();
        manager().ShowLargeAdmobBanner();
        manager().HideSmallBanner();
        manager().HideSmallBannerLong();
        manager().HideLargeAdmobBanner();
        manager().ChangeSmallBannerPosition(2);
        manager().ShowAdmobInterstitial();
        manager().Admob_Interstitial();
        manager().InitializeAds();
        engine->SetFocus(true);
        RunFor(0.1);
        AdmobRewardedAds::instance->CreateAndLoadRewardedAd();
        AdmobRewardedAds::instance->ShowAdmobRewarded_NoCheck();
        RewarderAds::instance->ViewRewarded_Admob();
    });
}

// When the network's initialisation throws, the manager stays marked as uninitialised and makes no
// requests. The next show therefore takes the initialising path again, and the small banner is
// requested exactly once.
TEST_F(TarnwickAdTest, AFailedInitialisationIsRetriedByTheNextShow) {
    net().SetThrowing(ads::NetworkCall::Initialize, true);
    BootAndLoad();
    EXPECT_FALSE(manager().adsInitialized());
    EXPECT_EQ(net().LoadsRequested(AdKind::Small), 0) << "steps after the failure are skipped";
    net().SetThrowing(ads::NetworkCall::Initialize, false);
    manager().ShowSmallAdmobBanner();
    EXPECT_TRUE(manager().adsInitialized());
    EXPECT_EQ(net().LoadsRequested(AdKind::Small), 1);
}

}  // namespace
}  // namespace sky::testing
