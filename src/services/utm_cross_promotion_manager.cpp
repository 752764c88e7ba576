// Promotion buttons' store links.
#include "services/utm_cross_promotion_manager.h"

#include "services/store_links.h"

namespace sky {

// Opens the store page of a promoted app from a button press. The latest component to wake becomes
// instance, and it gives up that place on destruction only if no other has taken it.
UTMCrossPromotionManager* UTMCrossPromotionManager::instance = nullptr;

const ClassInfo& UTMCrossPromotionManager::StaticInfo() {
    static const ClassInfo info = Describe<UTMCrossPromotionManager>("UTMCrossPromotionManager")
                                      .Static("instance", &UTMCrossPromotionManager::instance)
                                      .Op("OpenLinkUTM", &UTMCrossPromotionManager::OpenLinkUTM);
    return info;
}

void UTMCrossPromotionManager::Awake() {
    instance = this;
}

void UTMCrossPromotionManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UTMCrossPromotionManager::OpenLinkUTM(std::string URL) {
    // The argument becomes the id in the details address, so a full address passed here would end
    // up nested inside another.
    StoreLinks::Open(StoreLinks::CrossPromotionPage(URL));
}

}  // namespace sky
