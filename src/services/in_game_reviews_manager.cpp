// The review request waits a frame and ends; the store is never asked.
#include "services/in_game_reviews_manager.h"

namespace sky {

// Registers a component whose review operation starts a coroutine and returns to its caller
// without waiting for it. Awake makes the latest component the shared instance, and OnDestroy
// clears that pointer only if it still refers to the same component.
InGameReviewsManager* InGameReviewsManager::instance = nullptr;

const ClassInfo& InGameReviewsManager::StaticInfo() {
    static const ClassInfo info =
        Describe<InGameReviewsManager>("InGameReviewsManager")
            .Static("instance", &InGameReviewsManager::instance)
            .Op("ShowInAPPReview", &InGameReviewsManager::ShowInAPPReview)
            .Op("RequestInAppPurchase", &InGameReviewsManager::RequestInAppPurchase);
    return info;
}

void InGameReviewsManager::Awake() {
    instance = this;
}

void InGameReviewsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InGameReviewsManager::ShowInAPPReview() {
    StartCoroutine(RequestInAppPurchase());
}

Routine InGameReviewsManager::RequestInAppPurchase() {
    // This co_await also makes the function a coroutine, which is why it needs no return
    // statement.
    co_await NextFrame{};
}

}  // namespace sky
