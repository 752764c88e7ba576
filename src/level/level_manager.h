// The gameplay scene's controller: level set-up, play state, clear and failure, timer, pause and
// navigation, rewards and the in-level rate prompt.
#pragma once

#include <string>
#include <vector>

#include "level/level_hud.h"
#include "level/level_rewards.h"
#include "platform/core/core.h"

namespace sky {

class AudioSource;
class Button;
class Camera;
class GameplayContext;
class Light;
class MobileInputs;
class Rigidbody;
class Text;

// The readouts shown while driving are its LevelHud part, which the scene context hands to
// the car manager for the air-time badge; a clear's coins are its LevelRewards part.
class LevelManager : public Component, public LevelHud, public LevelRewards {
    SKY_COMPONENT(LevelManager)
  public:
    static LevelManager* instance;
    // The scene's participants, handed over by its set-up.
    GameplayContext* context = nullptr;

    // Level choice and display.
    int CurrentLevel = 0;
    std::vector<GameObject*> Levels;
    GameObject* AllLevels = nullptr;
    std::vector<GameObject*> NextButtons;
    Text* ShowCurrentLevel = nullptr;
    float TimeToCompleteLevel = 300;
    float timeRemaining = 0;

    // Panels and screen objects.
    GameObject* Canvas = nullptr;
    GameObject* VehicleCanvas = nullptr;
    GameObject* PausePanel = nullptr;
    GameObject* LevelClearPanel = nullptr;
    GameObject* LevelFailPanel = nullptr;
    GameObject* LoadingPanelIn = nullptr;
    GameObject* LoadingPanelOut = nullptr;
    GameObject* LoadingAd_Panel = nullptr;
    GameObject* CongratulationsPanel = nullptr;
    GameObject* rateUsPanel = nullptr;
    GameObject* tapToContinueNextLevel = nullptr;
    GameObject* tapToContinueHomePanel = nullptr;
    GameObject* tapToContinueRestart = nullptr;
    Button* tapToContinue = nullptr;
    Button* btn_tapToContinueHome = nullptr;
    Button* tapToRestart = nullptr;
    GameObject* nextButton = nullptr;
    GameObject* restartButton = nullptr;
    GameObject* blackImage = nullptr;
    GameObject* DisablePauseSounds = nullptr;

    // Car, camera, light and sound.
    Rigidbody* mainCarRigidBody = nullptr;
    GameObject* AllAudioSources = nullptr;
    MobileInputs* vehicleMobileInputs = nullptr;
    Camera* MainCameraComponent = nullptr;
    Light* DirectionalLight = nullptr;
    AudioSource* music = nullptr;
    std::string BGmusics;

    // State of the attempt.
    bool canFail = false;
    bool isClear = false;
    float airTime = 0;
    bool inAir = false;
    bool timerIsRunning = false;
    WaitForSecondsRealtime loadingAdWait1{1.5f};
    WaitForSecondsRealtime loadingAdWait2{0.5f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    // Asserts, once after set-up, that every reference it gives is there; the car's body, sound
    // object and inputs come later from the car set-up, and only when a car is there.
    void RequireSetUp() const;

    // Scene controller.
    void SetLevel();
    void Resume();
    void SetQuality(int i);
    void DisableButtons();
    void StartGameplay();

    // Finish, failure and revive.
    void LevelClear();
    void LevelFailed();

    // Timer.
    Routine TimerCoroutine();

    // Pause and navigation.
    void Pause();
    void Home();
    void Restart();
    void NextLevel();
    void SkipLevel();
    void SkipLevelReward();  // the skip video's reward action, described as "_SkipLevel"
    void btn_TapTOContinue();
    void btn_RestartTapTOContinue();
    void btn_TapTOContinueHomeClick();
    void Pause_Home();
    void Pause_Restart();
    void Win_Home();
    void Win_Restart();
    void Lose_Home();
    void Lose_Restart();

    // Rewards.
    void FLevelClearCoroutine();
    void FRateUsCorutine();
    void Get2xCoins();
    // The reward part's ad-side operations with this scene's participants; described as
    // "_Get2xCoins" and "ClaimRewardPanel".
    void Get2xCoinsReward();
    void ClaimRewardPanel();

    // Rate prompt.
    void showingRateUsPanel();
    void btn_start1_pressed();
    void btn_start2_pressed();
    void btn_start3_pressed();
    void btn_start4_pressed();
    void btn_start5_pressed();
    void btn_RateNow();
    void btn_NotNow();
    void btn_RateUsnotNow();

    // Ad-gated routines.
    Routine ShowLoadingAd_Admob_With_Large_Banner_Clear();
    Routine ShowLoadingAd_Admob_With_Large_Banner_Failed();
    Routine ShowLoadingAd_Admob_With_Large_Banner_Pause();
    Routine ShowLoadingAd_Admob_With_Large_Banner_Home();
    Routine ShowLoadingAd_Admob_With_Large_Banner_Restart();
    Routine ShowLoadingAd_Admob_With_Large_Banner_Next();
    Routine LoadingWithLargeAdmobBanner();
    Routine rateUsCoroutine();

    // The track element a level number shows: a number with no track shows the last one.
    int TrackIndexFor(int level) const;

  private:
    Routine NextLevelTapRoutine();
    Routine RestartTapRoutine();
    Routine HomeTapRoutine();
    Routine NotNowRoutine();
    // Steps 2 to 5 of the tap routines, shared by all three.
    Routine TapRoutineTail(int scene);
    // Small or long banner by screen size: the start test (width <= 2000) or Resume's.
    void BannerForScreen(bool small);

    static int currentMode;
    int currentLevel = 0;
    bool isLevelIncremented = false;
};

}  // namespace sky
