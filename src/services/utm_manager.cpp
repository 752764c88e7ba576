// The show-once cross-promotion panel and its store link.
#include "services/utm_manager.h"

#include "ads/tarnwick_ad.h"
#include "services/store_links.h"

namespace sky {

// Shows a cross-promotion panel at start, opens the promoted app's store page and closes the panel
// again. hasShown is static, so it outlives each component and is shared by all of them.
bool UTMManager::hasShown = false;

const ClassInfo& UTMManager::StaticInfo() {
    static const ClassInfo info =
        Describe<UTMManager>("UTMManager")
            .Field("isShowOnce", &UTMManager::isShowOnce)
            .Field("CrossPromotionPanel", &UTMManager::CrossPromotionPanel)
            .Field("tarnwickAd", &UTMManager::tarnwickAd)
            .Static("hasShown", &UTMManager::hasShown)
            .Op("UTM", &UTMManager::UTM)
            .Op("CloseUTMCrossPromotion", &UTMManager::CloseUTMCrossPromotion);
    return info;
}

void UTMManager::Awake() {
    RequireWired(*this, "tarnwickAd", tarnwickAd);
    RequireWired(*this, "CrossPromotionPanel", CrossPromotionPanel);
}

void UTMManager::Start() {
    // Off first: a card already shown this run stays hidden.
    CrossPromotionPanel->SetActive(false);
    // Without isShowOnce the panel appears at every Start, and hasShown is neither read nor set.
    if (isShowOnce) {
        if (hasShown) return;
        hasShown = true;
    }
    CrossPromotionPanel->SetActive(true);
}

void UTMManager::UTM(std::string CossPromoPackageName) {
    StoreLinks::Open(StoreLinks::CrossPromotionPage(CossPromoPackageName));
}

// Closing the panel also requests an interstitial, so code that merely wants the panel hidden
// should not call this.
void UTMManager::CloseUTMCrossPromotion() {
    CrossPromotionPanel->SetActive(false);
    tarnwickAd->ShowAdmobInterstitial();
}

}  // namespace sky
