// MainManager: description, scene start and its wiring check, coins, welcome bonus, free coins.
#include "frontend/main_manager.h"

#include <string_view>
#include <utility>

#include "ads/rewarder_ads.h"
#include "ads/tarnwick_ad.h"
#include "frontend/level_map_focus.h"
#include "frontend/menu_context.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/progress.h"
#include "services/game_analytics.h"

namespace sky {

// Brings the main menu to a known state and handles the coins it gives away. Awake checks the
// references and registers what a watched free-coins video pays; Start, which relies on those
// references, then sets up panels, banners and tutorial hands from the saved preferences. The coin
// balance lives in the preferences and the labels are only copies, so each method here that adds
// coins calls RefreshCoins afterwards. OnDestroy withdraws the instance pointer and the reward
// action, both of which refer to this object.
MainManager* MainManager::instance = nullptr;
// Holds the name of a preference key, not a count. It is a static string copied from the constant,
// so all users of the class share one value.
std::string MainManager::Buy2TimeWatched = std::string(keys::Buy2TimesWatched);

const ClassInfo& MainManager::StaticInfo() {
    using M = MainManager;
    // The strings are the names by which scripts reach the members. A member can be renamed freely
    // as long as its string stays the same, as the entries whose two spellings differ show.
    static const ClassInfo info =
        Describe<M>("MainManager")
            .Computed("loadingAdWait", [](const M& m) { return m.loadingAdWait.seconds(); })
            .Computed("loadingAdWait2", [](const M& m) { return m.loadingAdWait2.seconds(); })
            .Field("blackImage", &M::blackImage)
            // The described name keeps its spelling for scripts; the member is spelt right.
            .Field("MainCameraCompopnent", &M::MainCameraComponent)
            .Field("MainCamera", &M::MainCamera)
            .Field("CameraFollowPlayer", &M::CameraFollowPlayer)
            .Static("Buy2TimeWatched", &M::Buy2TimeWatched)
            .Field("NotEnoughCoinsSmallPanel", &M::NotEnoughCoinsSmallPanel)
            .Field("coinsText", &M::coinsText)
            .Field("Buy2TimesWatchedText", &M::Buy2TimesWatchedText)
            .Field("TimerLevelOpening", &M::TimerLevelOpening)
            .Field("txtRewardedCoins", &M::txtRewardedCoins)
            .Field("txtTotalCoinsMainMenu", &M::txtTotalCoinsMainMenu)
            .Field("MenuHand", &M::MenuHand)
            .Field("ModeSelectionHand", &M::ModeSelectionHand)
            .Field("LevelHand", &M::LevelHand)
            .Field("ModesFirstTimePanel", &M::ModesFirstTimePanel)
            .Field("MainPanel", &M::MainPanel)
            .Field("GaragePanel", &M::GaragePanel)
            .Field("LevelsPanel", &M::LevelsPanel)
            .Field("ModesPanel", &M::ModesPanel)
            .Field("SettingsPanel", &M::SettingsPanel)
            .Field("PaintCarPanel", &M::PaintCarPanel)
            .Field("QuitPanel", &M::QuitPanel)
            .Field("RateUsPanel", &M::RateUsPanel)
            .Field("WelcomePanel", &M::WelcomePanel)
            .Field("NotEnoughCoinsPanel", &M::NotEnoughCoinsPanel)
            .Field("AdLoadingPanel", &M::AdLoadingPanel)
            .Field("CampaignLevels", &M::CampaignLevels)
            .Field("TimerLevels", &M::TimerLevels)
            .Field("TimerPanelModeSelection", &M::TimerPanelModeSelection)
            .Field("RewardedCoinsPanel", &M::RewardedCoinsPanel)
            .Field("ColorWheel", &M::ColorWheel)
            .Field("SparkParticles", &M::SparkParticles)
            .Field("SoundAndMusic", &M::SoundAndMusic)
            .Field("GarageAndCars", &M::GarageAndCars)
            .Field("context", &M::context)
            .Field("currentLevelIndicator", &M::currentLevelIndicator)
            .Field("leftLevel", &M::leftLevel)
            .Field("RightLevel", &M::RightLevel)
            .Field("QuitAd", &M::QuitAd)
            .Field("SettingBackAd", &M::SettingBackAd)
            .Field("OpenLevelAd", &M::OpenLevelAd)
            .Field("LoadingAd", &M::LoadingAd)
            .Field("ModesAd", &M::ModesAd)
            .Field("AfterLevel1GarageCounter", &M::AfterLevel1GarageCounter)
            .Field("CurrentMode", &M::CurrentMode)
            .Static("instance", &M::instance)
            .Field("LoadingAd_Panel", &M::LoadingAd_Panel)
            .Field("LoadingAd_PanelText", &M::LoadingAd_PanelText)
            .Field("ShowQuitAdInterstital", &M::ShowQuitAdInterstital)
            .Field("ShowQuitAdRect", &M::ShowQuitAdRect)
            .Field("ShowCrossSettingAdInterstital", &M::ShowCrossSettingAdInterstital)
            .Field("ShowPlayAdInterstital", &M::ShowPlayAdInterstital)
            .Field("ShowWeaponsAdInterstital", &M::ShowWeaponsAdInterstital)
            .Field("privacyPolicyURL", &M::privacyPolicyURL)
            .Field("developerAccountName", &M::developerAccountName)
            .Op("RefreshCoins", &M::RefreshCoins)
            .Op("Btn_Continue", &M::Btn_Continue)
            .Op("GiveCoinsOnAd", &M::GiveCoinsOnAd)
            // Described names with a leading underscore and capital keep it here; the members do
            // not.
            .Op("_GiveCoinsOnAd", &M::GiveCoinsOnAdReward)
            .Op("btn_CloseRewardedCoins", &M::btn_CloseRewardedCoins)
            .Op("ShowMainPanel", &M::ShowMainPanel)
            .Op("ShowGaragePanel", &M::ShowGaragePanel)
            .Op("ShowPaintCarPanel", &M::ShowPaintCarPanel)
            .Op("ShowNotEnoughCoinsPanel", &M::ShowNotEnoughCoinsPanel)
            .Op("DisablePanel", &M::DisablePanel)
            .Op("ShowModesPanel", &M::ShowModesPanel)
            .Op("ModesBackBtn", &M::ModesBackBtn)
            .Op("ShowLevelsPanel", &M::ShowLevelsPanel)
            .Op("_On_LevelSelection_back", &M::OnLevelSelectionBack)
            .Op("ShowSettingsPanel", &M::ShowSettingsPanel)
            .Op("_On_Settings_Back", &M::OnSettingsBack)
            .Op("OnQuit", &M::OnQuit)
            .Op("OnQuitBack", &M::OnQuitBack)
            .Op("QuitGame", &M::QuitGame)
            .Op("Show", &M::Show)
            .Op("ShowPrivacyPolicy", &M::ShowPrivacyPolicy)
            .Op("Share", &M::Share)
            .Op("MoreGames", &M::MoreGames)
            .Op("OpenImpossibleLevel", &M::OpenImpossibleLevel)
            .Op("CLearTutorial", &M::CLearTutorial)
            .Op("SetTextTimesWatched", &M::SetTextTimesWatched)
            .Op("ShowRateUs", &M::ShowRateUs)
            .Op("btn_rateNow", &M::btn_rateNow)
            .Op("btn_NotNow", &M::btn_NotNow)
            .Op("btn_start1_pressed", &M::btn_start1_pressed)
            .Op("btn_start2_pressed", &M::btn_start2_pressed)
            .Op("btn_start3_pressed", &M::btn_start3_pressed)
            .Op("btn_start4_pressed", &M::btn_start4_pressed)
            .Op("btn_start5_pressed", &M::btn_start5_pressed)
            .Op("ShowLoadingAd_Admob_Without_Large_Banner_Play",
                &M::ShowLoadingAd_Admob_Without_Large_Banner_Play)
            .Op("ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting",
                &M::ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting)
            .Op("ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack",
                &M::ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Quit",
                &M::ShowLoadingAd_Admob_With_Large_Banner_Quit)
            .Op("ShowLoadingAd_Admob_Without_Large_Banner_Weapon_or_Garage",
                &M::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_or_Garage);
    return info;
}

void MainManager::Awake() {
    // Published before the checks below, so the pointer is already set while they run.
    instance = this;
    // Every reference an operation reads; only ModesPanel has a described answer to its absence.
    const std::pair<std::string_view, const void*> references[] = {
        {"context", context},
        {"campaignMap", campaignMap},
        {"timerMap", timerMap},
        {"blackImage", blackImage},
        {"MainCamera", MainCamera},
        {"CameraFollowPlayer", CameraFollowPlayer},
        {"NotEnoughCoinsSmallPanel", NotEnoughCoinsSmallPanel},
        {"coinsText", coinsText},
        {"Buy2TimesWatchedText", Buy2TimesWatchedText},
        {"txtRewardedCoins", txtRewardedCoins},
        {"txtTotalCoinsMainMenu", txtTotalCoinsMainMenu},
        {"MenuHand", MenuHand},
        {"ModeSelectionHand", ModeSelectionHand},
        {"LevelHand", LevelHand},
        {"ModesFirstTimePanel", ModesFirstTimePanel},
        {"MainPanel", MainPanel},
        {"GaragePanel", GaragePanel},
        {"LevelsPanel", LevelsPanel},
        {"SettingsPanel", SettingsPanel},
        {"PaintCarPanel", PaintCarPanel},
        {"QuitPanel", QuitPanel},
        {"RateUsPanel", RateUsPanel},
        {"WelcomePanel", WelcomePanel},
        {"NotEnoughCoinsPanel", NotEnoughCoinsPanel},
        {"CampaignLevels", CampaignLevels},
        {"TimerLevels", TimerLevels},
        {"RewardedCoinsPanel", RewardedCoinsPanel},
        {"ColorWheel", ColorWheel},
        {"SparkParticles", SparkParticles},
        {"GarageAndCars", GarageAndCars},
        {"LoadingAd_Panel", LoadingAd_Panel},
        {"LoadingAd_PanelText", LoadingAd_PanelText},
    };
    // The array stores plain const void pointers so that objects, labels and maps of different
    // types can share one loop. A new reference that an operation uses unconditionally belongs in
    // the list with its described name.
    for (const auto& [field, ref] : references) RequireWired(*this, field, ref);
    // The action captures this object, so it must not outlive it; OnDestroy removes it. The amount
    // is fixed here by RewarderAds::kFreeCoins, as the action itself receives no argument.
    RewarderAds::SetRewardAction(reward_code::FreeCoins,
                                 [this] { GiveCoinsOnAdReward(RewarderAds::kFreeCoins); });
}

// A video watched after the menu is gone pays nothing.
void MainManager::OnDestroy() {
    // A newer manager may already have replaced the pointer, in which case it is left alone.
    if (instance == this) instance = nullptr;
    RewarderAds::SetRewardAction(reward_code::FreeCoins, nullptr);
}

// Reaches the ad manager through the shared context and returns a reference, so callers do not
// test for null. Both context and its tarnwickAd must be set before the first call; Awake checks
// the former.
TarnwickAd& MainManager::Ads() const {
    return *context->tarnwickAd;
}

// Works like Ads and has the same precondition, here for gameAnalytics.
GameAnalytics& MainManager::Analytics() const {
    return *context->gameAnalytics;
}

void MainManager::OnApplicationFocus(bool focus) {
    // The cover is up exactly while the application lacks focus, hence the negation.
    blackImage->SetActive(!focus);
}

void MainManager::Start() {
    // A missing key reads as 0, which marks the first visit. The flag is saved when the panel is
    // shown, not when Btn_Continue is pressed, so the panel appears on one visit only, whatever
    // the player does with it.
    if (PlayerPrefs::GetInt(keys::Welcome, 0) != 0) {
        WelcomePanel->SetActive(false);
    } else {
        PlayerPrefs::SetInt(keys::Welcome, 1);
        WelcomePanel->SetActive(true);
    }
    QuitAd = SettingBackAd = LoadingAd = ModesAd = false;
    // The large and the long banner are taken down before the small one is requested, so that the
    // menu starts with the small one alone.
    Ads().HideLargeAdmobBanner();
    Ads().HideSmallBannerLong();
    Ads().ShowSmallAdmobBanner();
    // Undoes whatever scale the previous scene left, such as 0 from a pause; otherwise animations
    // on game time would stand still in the menu.
    Time::SetTimeScale(1);
    // Fills both coin labels before the main panel is shown, so that it does not open with the
    // scene's placeholder text.
    RefreshCoins();
    ShowMainPanel(true);
    ShowGaragePanel(false);
    PaintCarPanel->SetActive(false);
    SparkParticles->SetActive(false);
    ColorWheel->SetActive(false);
    // The counter is kept in the preferences and so survives scene changes; each arrival in the
    // menu starts it again from 0.
    PlayerPrefs::SetInt(keys::DeathCounter, 0);
    // A missing key reads as 0, so a new player takes the else branch and sees the hands. Any
    // other value means the tutorial is over.
    if (PlayerPrefs::GetInt(keys::MainMenuTutorialHand, 0) != 0) {
        for (GameObject* hand : {MenuHand, LevelHand, ModeSelectionHand, ModesFirstTimePanel})
            hand->SetActive(false);
    } else {
        // ModesFirstTimePanel is absent from this list: during the tutorial it keeps the state the
        // scene gave it, while the branch above hides it with the hands.
        for (GameObject* hand : {MenuHand, LevelHand, ModeSelectionHand}) hand->SetActive(true);
    }
    Analytics().Report("MainMenuV");
}

// Reads the saved balance instead of taking an amount, so it can be called at any time and
// repeated without harm. A balance of 1500 is shown as "1500/-", and a missing key as "0/-".
void MainManager::RefreshCoins() {
    const std::string shown = std::to_string(PlayerPrefs::GetInt(keys::Coins, 0)) + "/-";
    coinsText->text = shown;
    txtTotalCoinsMainMenu->text = shown;
}

// The welcome bonus is paid here and not in Start, so merely showing the panel adds nothing.
void MainManager::Btn_Continue() {
    WelcomePanel->SetActive(false);
    progress::AddCoins(kWelcomeBonus);
    // Must follow AddCoins, or the labels would still show the balance without the bonus.
    RefreshCoins();
}

// Adds no coins itself. It asks for a rewarded video and sets the option to FreeCoins, the same
// code under which Awake registered the payment, so the two must stay equal.
void MainManager::GiveCoinsOnAd() {
    context->rewarderAds->ViewRewarded_Admob();
    context->rewarderAds->option = reward_code::FreeCoins;
}

// Runs as the registered reward action and is also open to scripts as "_GiveCoinsOnAd", where the
// caller chooses the amount.
void MainManager::GiveCoinsOnAdReward(int amount) {
    RewardedCoinsPanel->SetActive(true);
    progress::AddCoins(amount);
    RefreshCoins();
    // The message quotes the constant kRewardedCoinsShown; the amount passed in affects only the
    // balance.
    txtRewardedCoins->text = std::to_string(kRewardedCoinsShown) + " Coins has been Awarded";
}

// Only hides the notice. The coins were added when it opened, so closing it late or not at all
// changes nothing in the balance.
void MainManager::btn_CloseRewardedCoins() {
    RewardedCoinsPanel->SetActive(false);
}

}  // namespace sky
