// The show-once cross-promotion panel and its store link.
#include "services/utm_manager.h"

#include "ads/tarnwick_ad.h"
#include "services/store_links.h"

namespace sky {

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
}

void UTMManager::Start() {
    if (CrossPromotionPanel) CrossPromotionPanel->SetActive(false);
    if (isShowOnce) {
        if (hasShown) return;
        hasShown = true;
    }
    if (CrossPromotionPanel) CrossPromotionPanel->SetActive(true);
}

void UTMManager::UTM(std::string CossPromoPackageName) {
    StoreLinks::Open(StoreLinks::CrossPromotionPage(CossPromoPackageName));
}

void UTMManager::CloseUTMCrossPromotion() {
    if (CrossPromotionPanel) CrossPromotionPanel->SetActive(false);
    tarnwickAd->ShowAdmobInterstitial();
}

}  // namespace sky
