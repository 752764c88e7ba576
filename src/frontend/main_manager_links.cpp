// MainManager: quit flow, outside links, the straight road to the loading scene, the rate prompt.
#include "ads/tarnwick_ad.h"
#include "frontend/main_manager.h"
#include "frontend/menu_context.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs.h"
#include "progress/keys.h"
#include "services/game_analytics.h"
#include "services/share_network.h"
#include "services/store_links.h"

namespace sky {

// Covers the way out of the menu: the quit panel, outside links and the rate prompt, with most
// steps reported through Analytics(). The five rating buttons each send their own event and then
// share two endings. Buttons 1 to 3 end in btn_NotNow, which just closes the prompt, while 4 and 5
// end in btn_rateNow, which opens the store page first.
void MainManager::OnQuit() {
    QuitPanel->SetActive(true);
    Ads().HideSmallBanner();
    Ads().ShowLargeAdmobBanner();
    MainPanel->SetActive(false);
    Analytics().Report("ExitMenuV");
}

// Takes down the quit panel and the large banner only; MainPanel and the small banner that OnQuit
// hid stay hidden here.
void MainManager::OnQuitBack() {
    QuitPanel->SetActive(false);
    Ads().HideLargeAdmobBanner();
    DevLog::Write("hide banner");
}

void MainManager::QuitGame() {
    Application::Quit();
}

std::string MainManager::DeveloperPageURL() const {
    // The name joins the query unescaped, so it must be stored already encoded, as the default is
    // with '+' for spaces.
    return StoreLinks::host + "/store/apps/developer?id=" + developerAccountName;
}

void MainManager::ShowPrivacyPolicy() {
    Analytics().Report("PrivacyPolicyV");
    Application::OpenURL(privacyPolicyURL);
}

void MainManager::Share() {
    Analytics().Report("ShareV");
    context->shareNetwork->shareText();
}

void MainManager::MoreGames() {
    Analytics().Report("MoreGamesV");
    Application::OpenURL(DeveloperPageURL());
}

void MainManager::OpenImpossibleLevel() {
    // Stored before the load, so that code in the next scene can already read it.
    PlayerPrefs::SetInt(keys::ImpossibleLevel, 1);
    Engine::Get().LoadScene(2);
}

void MainManager::CLearTutorial() {
    PlayerPrefs::SetInt(keys::FirstTimeTutorial, 0);
}

void MainManager::ShowRateUs() {
    RateUsPanel->SetActive(true);
    Analytics().Report("RateUsV");
}

void MainManager::btn_rateNow() {
    StoreLinks::Open(StoreLinks::DetailsPage(Application::packageIdentifier()));
    RateUsPanel->SetActive(false);
}

void MainManager::btn_NotNow() {
    RateUsPanel->SetActive(false);
}

void MainManager::btn_start1_pressed() {
    Analytics().Report("Rate1StartV");
    btn_NotNow();
}

void MainManager::btn_start2_pressed() {
    Analytics().Report("Rate2StartV");
    btn_NotNow();
}

void MainManager::btn_start3_pressed() {
    Analytics().Report("Rate3StartV");
    btn_NotNow();
}

void MainManager::btn_start4_pressed() {
    Analytics().Report("Rate4StartV");
    btn_rateNow();
}

void MainManager::btn_start5_pressed() {
    Analytics().Report("Rate5StartV");
    btn_rateNow();
}

}  // namespace sky
