// MainManager: quit flow, outside links, the straight road to the loading scene, the rate prompt.
#include "ads/ad_calls.h"
#include "frontend/main_manager.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs.h"
#include "progress/keys.h"
#include "services/game_analytics.h"
#include "services/share_network.h"
#include "services/store_links.h"

namespace sky {

namespace {

void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void MainManager::OnQuit() {
    SetActive(QuitPanel, true);
    ad_calls::HideSmall();
    ad_calls::ShowLarge();
    SetActive(MainPanel, false);
    ReportEvent("ExitMenuV");
}

void MainManager::OnQuitBack() {
    SetActive(QuitPanel, false);
    ad_calls::HideLarge();
    DevLog::Write("hide banner");
}

void MainManager::QuitGame() {
    Application::Quit();
}

std::string MainManager::DeveloperPageURL() const {
    return StoreLinks::host + "/store/apps/developer?id=" + developerAccountName;
}

void MainManager::ShowPrivacyPolicy() {
    ReportEvent("PrivacyPolicyV");
    Application::OpenURL(privacyPolicyURL);
}

void MainManager::Share() {
    ReportEvent("ShareV");
    shareNetwork->shareText();
}

void MainManager::MoreGames() {
    ReportEvent("MoreGamesV");
    Application::OpenURL(DeveloperPageURL());
}

void MainManager::OpenImpossibleLevel() {
    PlayerPrefs::SetInt(keys::ImpossibleLevel, 1);
    Engine::Get().LoadScene(2);
}

void MainManager::CLearTutorial() {
    PlayerPrefs::SetInt(keys::FirstTimeTutorial, 0);
}

void MainManager::ShowRateUs() {
    SetActive(RateUsPanel, true);
    ReportEvent("RateUsV");
}

void MainManager::btn_rateNow() {
    StoreLinks::Open(StoreLinks::DetailsPage(Application::packageIdentifier()));
    SetActive(RateUsPanel, false);
}

void MainManager::btn_NotNow() {
    SetActive(RateUsPanel, false);
}

void MainManager::btn_start1_pressed() {
    ReportEvent("Rate1StartV");
    btn_NotNow();
}

void MainManager::btn_start2_pressed() {
    ReportEvent("Rate2StartV");
    btn_NotNow();
}

void MainManager::btn_start3_pressed() {
    ReportEvent("Rate3StartV");
    btn_NotNow();
}

void MainManager::btn_start4_pressed() {
    ReportEvent("Rate4StartV");
    btn_rateNow();
}

void MainManager::btn_start5_pressed() {
    ReportEvent("Rate5StartV");
    btn_rateNow();
}

}  // namespace sky
