// The main menu's controller: coins, welcome bonus, tutorial hands, panels, camera moves, mode
// choice, outside links, the menu rate prompt and the menu's ad-gated routines.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class Camera;
class GameAnalytics;
class LevelMapFocus;
class Material;
class MenuContext;
class TarnwickAd;
class RectTransform;
class Text;

class MainManager : public Component {
    SKY_COMPONENT(MainManager)
  public:
    // What the welcome bonus pays, and the figure the rewarded-coins message shows.
    static constexpr int kWelcomeBonus = 500;
    static constexpr int kRewardedCoinsShown = 5000;

    WaitForSecondsRealtime loadingAdWait{1.5f};
    WaitForSecondsRealtime loadingAdWait2{0.5f};
    GameObject* blackImage = nullptr;
    Camera* MainCameraComponent = nullptr;
    // The menu camera, moved sideways for the garage view.
    GameObject* MainCamera = nullptr;
    // The garage camera rig's follow component; switched off while the paint panel is open.
    Component* CameraFollowPlayer = nullptr;
    static std::string Buy2TimeWatched;
    RectTransform* NotEnoughCoinsSmallPanel = nullptr;
    Text* coinsText = nullptr;
    Text* Buy2TimesWatchedText = nullptr;
    Text* TimerLevelOpening = nullptr;
    Text* txtRewardedCoins = nullptr;
    Text* txtTotalCoinsMainMenu = nullptr;
    GameObject* MenuHand = nullptr;
    GameObject* ModeSelectionHand = nullptr;
    GameObject* LevelHand = nullptr;
    GameObject* ModesFirstTimePanel = nullptr;
    GameObject* MainPanel = nullptr;
    GameObject* GaragePanel = nullptr;
    GameObject* LevelsPanel = nullptr;
    GameObject* ModesPanel = nullptr;
    GameObject* SettingsPanel = nullptr;
    GameObject* PaintCarPanel = nullptr;
    GameObject* QuitPanel = nullptr;
    GameObject* RateUsPanel = nullptr;
    GameObject* WelcomePanel = nullptr;
    GameObject* NotEnoughCoinsPanel = nullptr;
    GameObject* AdLoadingPanel = nullptr;
    GameObject* CampaignLevels = nullptr;
    GameObject* TimerLevels = nullptr;
    GameObject* TimerPanelModeSelection = nullptr;
    GameObject* RewardedCoinsPanel = nullptr;
    GameObject* ColorWheel = nullptr;
    GameObject* SparkParticles = nullptr;
    GameObject* SoundAndMusic = nullptr;
    GameObject* GarageAndCars = nullptr;
    // The two level maps, which ShowLevelsPanel asks to open on their current level.
    LevelMapFocus* campaignMap = nullptr;
    LevelMapFocus* timerMap = nullptr;
    // The scene's participants: ads, analytics, share and the reward dispatcher.
    MenuContext* context = nullptr;
    Material* currentLevelIndicator = nullptr;
    bool leftLevel = false;
    bool RightLevel = false;
    bool QuitAd = false;
    bool SettingBackAd = false;
    bool OpenLevelAd = false;
    bool LoadingAd = false;
    bool ModesAd = false;
    int AfterLevel1GarageCounter = 0;
    int CurrentMode = 0;
    static MainManager* instance;
    GameObject* LoadingAd_Panel = nullptr;
    Text* LoadingAd_PanelText = nullptr;
    bool ShowQuitAdInterstital = true;
    bool ShowQuitAdRect = true;
    bool ShowCrossSettingAdInterstital = false;
    bool ShowPlayAdInterstital = true;
    bool ShowWeaponsAdInterstital = true;

    // Settings of the outside links: the maker's privacy-policy page and the store account.
    std::string privacyPolicyURL = "https://skywaystunts.example/privacy-policy/";
    std::string developerAccountName = "Skyway+Stunts+Studio";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    void RefreshCoins();
    void Btn_Continue();
    void GiveCoinsOnAd();
    void GiveCoinsOnAdReward(int amount);
    void btn_CloseRewardedCoins();
    void ShowMainPanel(bool can);
    void ShowGaragePanel(bool can);
    void ShowPaintCarPanel(bool can);
    void ShowNotEnoughCoinsPanel(bool can);
    void DisablePanel();
    void ShowModesPanel(bool can);
    void ModesBackBtn();
    void ShowLevelsPanel(int Mode);
    void OnLevelSelectionBack();
    void ShowSettingsPanel(bool can);
    void OnSettingsBack();
    void OnQuit();
    void OnQuitBack();
    void QuitGame();
    void Show(bool can);
    void ShowPrivacyPolicy();
    void Share();
    void MoreGames();
    void OpenImpossibleLevel();
    void CLearTutorial();
    void SetTextTimesWatched();

    // The menu's rate prompt.
    void ShowRateUs();
    void btn_rateNow();
    void btn_NotNow();
    void btn_start1_pressed();
    void btn_start2_pressed();
    void btn_start3_pressed();
    void btn_start4_pressed();
    void btn_start5_pressed();

    // Ad-gated routines.
    Routine ShowLoadingAd_Admob_Without_Large_Banner_Play();
    Routine ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting();
    Routine ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack();
    Routine ShowLoadingAd_Admob_With_Large_Banner_Quit();
    Routine ShowLoadingAd_Admob_Without_Large_Banner_Weapon_or_Garage();

    // The store's developer page of developerAccountName.
    std::string DeveloperPageURL() const;

  private:
    TarnwickAd& Ads() const;
    GameAnalytics& Analytics() const;
};

}  // namespace sky
