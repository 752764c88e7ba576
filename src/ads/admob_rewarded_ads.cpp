// The rewarded video's load, show and reload cycle and its six event handlers.
#include "ads/admob_rewarded_ads.h"

#include <exception>

#include "ads/rewarder_ads.h"
#include "ads/tarnwick_ad.h"
#include "platform/core/number_text.h"
#include "platform/ui/graphic.h"

namespace sky {

// Keeps one rewarded video loading or ready, and replaces it after a reward or a close. Start
// loads the first; the video's callbacks then lead back into the handlers here, which log, update
// isRewardedLoaded and start the next load. Exceptions from creating, loading, querying or showing
// a video are swallowed, so the caller goes on without one.
AdmobRewardedAds* AdmobRewardedAds::instance = nullptr;

std::string FormatRewardAmount(double amount) {
    return ShortestText(amount);
}

const ClassInfo& AdmobRewardedAds::StaticInfo() {
    static const ClassInfo info =
        Describe<AdmobRewardedAds>("AdmobRewardedAds")
            .Field("TarnwickAd", &AdmobRewardedAds::tarnwickAd)
            .Field("RewarderAds", &AdmobRewardedAds::rewarderAds)
            .Computed("rewardedAd",
                      [](const AdmobRewardedAds& a) { return a.rewardedAd != nullptr; })
            .Static("instance", &AdmobRewardedAds::instance)
            .Field("isRewardedLoaded", &AdmobRewardedAds::isRewardedLoaded)
            .Op("CreateAndLoadRewardedAd", &AdmobRewardedAds::CreateAndLoadRewardedAd)
            .Op("ShowAdmobRewarded", &AdmobRewardedAds::ShowAdmobRewarded)
            .Op("ShowAdmobRewarded_NoCheck", &AdmobRewardedAds::ShowAdmobRewarded_NoCheck)
            .Op("HandleRewardedAdLoaded", &AdmobRewardedAds::HandleRewardedAdLoaded)
            .Op("HandleRewardedAdOpening", &AdmobRewardedAds::HandleRewardedAdOpening)
            .Op("HandleRewardedAdClosed", &AdmobRewardedAds::HandleRewardedAdClosed);
    return info;
}

// The first component to wake keeps the shared slot; a later one still loads its own video but
// isn't reachable through instance.
void AdmobRewardedAds::Awake() {
    if (!instance) instance = this;
}

void AdmobRewardedAds::Start() {
    CreateAndLoadRewardedAd();
}

// Only the holder clears the slot, so destroying a second component leaves the first in place.
void AdmobRewardedAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AdmobRewardedAds::DebugLogOn() const {
    return tarnwickAd && tarnwickAd->isDebugLog;
}

// DebugLogOn is false without a manager, so tarnwickAd can be dereferenced after it. Messages are
// added to the label's text with no separator.
void AdmobRewardedAds::AppendDebugLabel(const std::string& message) {
    if (!DebugLogOn() || !tarnwickAd->debugLogText) return;
    tarnwickAd->debugLogText->text += message;
}

void AdmobRewardedAds::CreateAndLoadRewardedAd() {
    // The test switch is the live manager's; the real identifier is the referenced one's.
    const bool testMode = TarnwickAd::Instance && TarnwickAd::Instance->TestMode;
    // With neither test mode nor a referenced manager the identifier is empty.
    const std::string unitId = testMode     ? std::string(ads::kTestRewardedId)
                               : tarnwickAd ? tarnwickAd->admob_RewardedID
                                            : std::string();
    // Network errors stay here, as the ad manager's do: no video this time.
    try {
        // Handlers are attached before Load so that an early report isn't missed. They capture
        // this. If the constructor throws, the current and previous videos stay as they were,
        // since both are replaced only afterwards.
        auto video = std::make_unique<ads::RewardedAd>(unitId);
        video->OnLoaded = [this] { HandleRewardedAdLoaded(); };
        video->OnLoadFailed = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
        video->OnOpened = [this] { HandleRewardedAdOpening(); };
        video->OnShowFailed = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
        video->OnRewardEarned = [this](const ads::Reward& r) { HandleUserEarnedReward(r); };
        video->OnClosed = [this] { HandleRewardedAdClosed(); };
        // The replaced video stays alive one round more, as the network still holds it: the one
        // on screen has yet to report its close, and a fresh one may still report its load.
        previousRewardedAd_ = std::move(rewardedAd);
        rewardedAd = std::move(video);
        rewardedAd->Load({});
    } catch (const std::exception&) {
    }
    AppendDebugLabel("CreateAndLoadRewardedAd()");
}

// A missing video or an exception counts as not loaded.
bool AdmobRewardedAds::CurrentLoaded() const {
    try {
        return rewardedAd && rewardedAd->IsLoaded();
    } catch (const std::exception&) {
        return false;
    }
}

// Asks the video itself rather than isRewardedLoaded, which a new load leaves unchanged until it
// reports.
void AdmobRewardedAds::ShowAdmobRewarded() {
    if (CurrentLoaded()) ShowAdmobRewarded_NoCheck();
}

void AdmobRewardedAds::ShowAdmobRewarded_NoCheck() {
    try {
        if (rewardedAd) rewardedAd->Show();
    } catch (const std::exception&) {
    }
    AppendDebugLabel(" WAS  LOADED ");
}

void AdmobRewardedAds::HandleRewardedAdLoaded() {
    isRewardedLoaded = true;
    DevLog::Write("HandleRewardedAdLoaded event received");
    AppendDebugLabel("HandleRewardedAdLoaded event received");
}

void AdmobRewardedAds::HandleRewardedAdFailedToLoad(const std::string&) {
    // Not retried: the next load comes only after a reward or a close.
    isRewardedLoaded = false;
}

void AdmobRewardedAds::HandleRewardedAdOpening() {
    DevLog::Write("HandleRewardedAdOpening event received");
}

// Only logged; no new load starts from here.
void AdmobRewardedAds::HandleRewardedAdFailedToShow(const std::string& message) {
    DevLog::Write("HandleRewardedAdFailedToShow event received with message: " + message);
}

// When video A earns a reward, A moves to previousRewardedAd_ and B becomes current and starts
// loading. A therefore outlives this call, made from its own callback, and AdFinished runs with B
// already in place.
void AdmobRewardedAds::HandleUserEarnedReward(const ads::Reward& reward) {
    DevLog::Write("HandleRewardedAdRewarded event received for " +
                  FormatRewardAmount(reward.amount) + " " + reward.type);
    CreateAndLoadRewardedAd();
    if (rewarderAds) rewarderAds->AdFinished();
}

// A replacement that finished loading since the reward is kept; otherwise a new load starts, which
// also covers a video closed without a reward.
void AdmobRewardedAds::HandleRewardedAdClosed() {
    DevLog::Write("HandleRewardedAdClosed event received");
    if (!CurrentLoaded()) CreateAndLoadRewardedAd();
}

}  // namespace sky
