// Cross-promotion panel and links, share, and the review request that asks for nothing.
#include "../ads/ads_fixture.h"
#include "services/in_game_reviews_manager.h"
#include "services/share_network.h"
#include "services/store_links.h"
#include "services/utm_cross_promotion_manager.h"
#include "services/utm_manager.h"

namespace sky::testing {
namespace {

class ServicesTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // hasShown is static, so without this a panel shown in an earlier test would count as
        // shown here.
        UTMManager::hasShown = false;
        // Ends up in the links: as the referrer for promotions (utm_source%3Da) and as the id for
        // sharing (id=a).
        services.settings().packageId = "a";
    }
    // A scene with a cross-promotion panel, started.
    GameObject* StartPromotionScene(bool showOnce) {
        GameObject* panel = nullptr;
        // The manager's fields are set inside Build, ahead of the Frame that starts it; the result
        // shows in the panel's active state. Callers boot the ads first, since Instance is read
        // here.
        engine->Build([&] {
            panel = &GameObject::Create("CrossPromotionPanel");
            auto& utm = GameObject::Create("UTM").AddComponent<UTMManager>();
            utm.isShowOnce = showOnce;
            utm.CrossPromotionPanel = panel;
            utm.tarnwickAd = TarnwickAd::Instance;
        });
        engine->Frame();
        return panel;
    }
};

TEST_F(ServicesTest, ThePanelShowsOncePerRunUnlessToldOtherwise) {
    Boot();
    struct Case {
        bool showOnce;
        std::vector<bool> shownOnEachStart;
    };
    for (const Case& c : {Case{true, {true, false, false}}, Case{false, {true, true, true}}}) {
        SCOPED_TRACE(c.showOnce);
        // Each case stands for a new run. Within it the flag carries over from start to start, so
        // with showOnce the first start shows the panel and the next two keep it hidden.
        UTMManager::hasShown = false;
        for (bool expected : c.shownOnEachStart) {
            EXPECT_EQ(StartPromotionScene(c.showOnce)->activeSelf(), expected);
        }
    }
}

TEST_F(ServicesTest, PromotionLinksCreditThisAppAsTheReferrer) {
    Boot();
    // %3D is an encoded equals sign, so utm_source=a stays one value of the referrer parameter.
    const std::string expected =
        StoreLinks::host + "/store/apps/details?id=p&referrer=utm_source%3Da";
    engine->Build([] {
        auto& utm = GameObject::Create("UTM").AddComponent<UTMManager>();
        utm.tarnwickAd = TarnwickAd::Instance;
        utm.CrossPromotionPanel = &GameObject::Create("CrossPromotionPanel");
        GameObject::Create("Links").AddComponent<UTMCrossPromotionManager>();
    });
    engine->Frame();
    // Calls the method by its name "UTM" through the component's op table, with the argument boxed
    // in a Value, not as a direct C++ call.
    engine->FindComponent("UTMManager")
        ->Info()
        .Op("UTM")
        ->invoke(engine->FindComponent("UTMManager"), Value(std::string("p")));
    ASSERT_EQ(services.openedUrls().size(), 1u);
    EXPECT_EQ(services.openedUrls().back(), expected);
    UTMCrossPromotionManager::instance->OpenLinkUTM("p");
    EXPECT_EQ(services.openedUrls().back(), expected);
    UTMCrossPromotionManager::instance->OpenLinkUTM("com.x y&z");
    EXPECT_EQ(services.openedUrls().back(),
              StoreLinks::host + "/store/apps/details?id=com.x y&z&referrer=utm_source%3Da")
        << "the package name goes in unchanged";
}

TEST_F(ServicesTest, ClosingThePanelAsksForAnInterstitial) {
    BootAndLoad();
    // False makes the panel come up on every start, so there is an open panel to close.
    GameObject* panel = StartPromotionScene(false);
    static_cast<UTMManager*>(engine->FindComponent("UTMManager"))->CloseUTMCrossPromotion();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(net().InterstitialsShown(), 1);
    // The first close used up the loaded interstitial, so the count stays at 1.
    static_cast<UTMManager*>(engine->FindComponent("UTMManager"))->CloseUTMCrossPromotion();
    EXPECT_EQ(net().InterstitialsShown(), 1) << "none ready: nothing shown, panel still hidden";
}

TEST_F(ServicesTest, ShareHandsTheStoreLinkToTheSystemAndTheFirstSharerStays) {
    std::vector<std::string> handed;
    // The handler captures the local vector by reference, so it is removed at the end of the test,
    // before that vector goes away.
    ShareSheet::SetHandler([&](const std::string& text) { handed.push_back(text); });
    ShareNetwork* first = nullptr;
    engine->Build([&] {
        first = &GameObject::Create("Share").AddComponent<ShareNetwork>();
        GameObject::Create("Share2").AddComponent<ShareNetwork>();
    });
    engine->Frame();
    EXPECT_EQ(ShareNetwork::instance, first);
    EXPECT_EQ(first->link, StoreLinks::host + "/store/apps/details?id=a");
    ShareNetwork::instance->shareText();
    // One share reaches both places: the sheet's own record and the handler.
    EXPECT_EQ(ShareSheet::shared(), std::vector<std::string>{first->link});
    EXPECT_EQ(handed, std::vector<std::string>{first->link});
    ShareSheet::SetHandler(nullptr);
}

TEST_F(ServicesTest, TheReviewRequestWaitsAFrameAndAsksNothing) {
    engine->Build([] { GameObject::Create("Review").AddComponent<InGameReviewsManager>(); });
    engine->Frame();
    // A baseline, since other routines may already be waiting; the request adds one and the next
    // frame ends it.
    const std::size_t before = engine->waitingRoutines();
    InGameReviewsManager::instance->ShowInAPPReview();
    EXPECT_EQ(engine->waitingRoutines(), before + 1);
    engine->Frame();
    EXPECT_EQ(engine->waitingRoutines(), before);
    EXPECT_TRUE(services.openedUrls().empty());
    EXPECT_TRUE(ShareSheet::shared().empty());
}

}  // namespace
}  // namespace sky::testing
