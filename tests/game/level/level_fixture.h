// A headless engine with tweens, physics and a scratch preferences store for the level components.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "ads/large_banner_canvas.h"
#include "ads/rewarder_ads.h"
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "frontend/sound_manager.h"
#include "level/car_manager.h"
#include "level/check_point_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "level/start_cut_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/headless/headless_clock.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "services/game_analytics.h"
#include "services/version_code.h"

namespace sky::testing {

// Gives each test its own engine, tweens, physics world, clock and preferences folder, created
// before the test and taken down in a fixed order after it. Tests build their scene inside an
// engine build, where they can ask for a full gameplay context or have just a level controller's
// empty references filled, and then advance time in whole frames. The engine and the preferences
// front end work with raw pointers to objects the fixture owns, so the order of set-up and
// teardown matters.
class LevelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // A named, writable string is needed because mkdtemp replaces the six X characters in
        // place. The unique folder keeps preferences of one test from reaching another.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-level-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_ = PreferencesStore::Open(dir_);
        // PlayerPrefs gets only a raw pointer; the fixture keeps ownership, so TearDown has to
        // detach it before the store is destroyed.
        PlayerPrefs::Use(store_.get());
        DevLog::Clear();
        engine = std::make_unique<Engine>();
        engine->SetClock(&clock_);
        tweens = std::make_unique<TweenManager>();
        physics = std::make_unique<PhysicsWorld>();
        engine->AddSystem(physics.get());
        // The time scale is set through a static call rather than kept in the fixture, so every
        // test starts at 1 even if the one before it slowed or stopped time.
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        // Objects leave the physics world as the engine tears them down, so the world goes last.
        tweens.reset();
        // Unregistered while both sides still exist, so the engine no longer lists the world as a
        // system when its own destruction begins.
        engine->RemoveSystem(physics.get());
        engine.reset();
        physics.reset();
        // Detach first, then close the store, then delete its folder: in this order nothing refers
        // to a destroyed store, and the store is gone before its files are.
        PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // A complete gameplay context whose participants sit on one switched-off object, so that none
    // of them runs; a test points the context at the components it puts under test. Call inside
    // a build.
    static GameplayContext& MakeContext() {
        GameObject& participants = GameObject::Create("Participants");
        // Switched off before the first AddComponent, so no participant is ever added to an active
        // object.
        participants.SetActive(false);
        // The context sits on an object of its own that stays active, unlike the participants it
        // points to.
        auto& context = GameObject::Create("GameplayContext").AddComponent<GameplayContext>();
        context.levelManager = &participants.AddComponent<LevelManager>();
        context.carManager = &participants.AddComponent<CarManager>();
        context.checkPointManager = &participants.AddComponent<CheckPointManager>();
        context.startCutScene = &participants.AddComponent<StartCutScene>();
        context.rewarderAds = &participants.AddComponent<RewarderAds>();
        auto& sound = participants.AddComponent<SoundManager>();
        // Every effect index has a clip; with no source they play silently.
        sound.audioClips.assign(8, "effect");
        context.soundManager = &sound;
        // The level manager also serves as the HUD, so calls through either pointer reach the same
        // object. A test that swaps in its own level manager has to change both fields.
        context.hud = context.levelManager;
        // The run-long ones, wired as the first scene wires them.
        auto& smallCanvas = participants.AddComponent<SmallBannerCanvas>();
        smallCanvas.SmallBannerLongBG = &GameObject::Create("SmallBannerLongBG");
        auto& ads = participants.AddComponent<TarnwickAd>();
        // The ads share the very canvas the context exposes below, so what they do to it shows
        // through context.smallBannerCanvas.
        ads.smallBannerCanvas = &smallCanvas;
        ads.largeBannerCanvas = &participants.AddComponent<LargeBannerCanvas>();
        auto& analytics = participants.AddComponent<GameAnalytics>();
        analytics.versionCode = &participants.AddComponent<VersionCode>();
        context.tarnwickAd = &ads;
        context.gameAnalytics = &analytics;
        context.smallBannerCanvas = &smallCanvas;
        // The links run both ways. Replacing a participant in the context does not set the new
        // component's own context pointer; the test has to do that itself.
        context.levelManager->context = &context;
        context.carManager->context = &context;
        context.checkPointManager->context = &context;
        StartCutScene& intro = *context.startCutScene;
        intro.context = &context;
        intro.VehicleCamera = &GameObject::Create("VehicleCamera").AddComponent<Camera>();
        intro.CutsceneCamera = &GameObject::Create("CutsceneCamera");
        intro.CutscenePanel = &GameObject::Create("CutscenePanel");
        intro.CountdownText = &GameObject::Create("Countdown").AddComponent<Text>();
        // Fills the references of the context's own level manager and checks them, so the returned
        // context needs no further wiring for it.
        WireLevelManager(*context.levelManager);
        return context;
    }

    // Fills every reference of the controller that the test left empty with a stand-in of its
    // own, as the gameplay set-up does with real panels, and checks it as the set-up does. Call
    // inside a build.
    static void WireLevelManager(LevelManager& level) {
        // Takes the pointer by reference so that the new object lands in the controller's field; a
        // field the test has already set is left alone.
        auto object = [](GameObject*& field, const char* name) {
            if (!field) field = &GameObject::Create(name);
        };
        // The list holds addresses of the fields, since a pair of copied pointers could be read
        // but not filled. A new GameObject reference on the controller needs a row here if the
        // set-up check demands it.
        for (auto [field, name] : std::initializer_list<std::pair<GameObject**, const char*>>{
                 {&level.AllLevels, "AllLevels"},
                 {&level.TimerObj, "TimerObj"},
                 {&level.TutorialHand, "TutorialHand"},
                 {&level.UnlockAllLevelsButton, "UnlockAllLevelsButton"},
                 {&level.Canvas, "Canvas"},
                 {&level.GameplayPanel, "GameplayPanel"},
                 {&level.VehicleCanvas, "VehicleCanvas"},
                 {&level.PausePanel, "PausePanel"},
                 {&level.LevelClearPanel, "LevelClearPanel"},
                 {&level.LevelFailPanel, "LevelFailPanel"},
                 {&level.LoadingPanelIn, "LoadingPanelIn"},
                 {&level.LoadingPanelOut, "LoadingPanelOut"},
                 {&level.LoadingAd_Panel, "LoadingAd_Panel"},
                 {&level.CongratulationsPanel, "CongratulationsPanel"},
                 {&level.rateUsPanel, "rateUsPanel"},
                 {&level.tapToContinueNextLevel, "tapToContinueNextLevel"},
                 {&level.tapToContinueHomePanel, "tapToContinueHomePanel"},
                 {&level.tapToContinueRestart, "tapToContinueRestart"},
                 {&level.nextButton, "nextButton"},
                 {&level.restartButton, "restartButton"},
                 {&level.Get2XCoinsButton, "Get2XCoinsButton"},
                 {&level.DoubleRewardedImage, "DoubleRewardedImage"},
                 {&level.AirTime, "AirTime"},
                 {&level.blackImage, "blackImage"},
                 {&level.DisablePauseSounds, "DisablePauseSounds"}})
            object(*field, name);
        if (!level.ReviveButton) {
            level.ReviveButton = &GameObject::Create("ReviveButton");
            level.ReviveButton->SetActive(false);
        }
        if (!level.ReviveButtonRectTransform)
            level.ReviveButtonRectTransform = &level.ReviveButton->AddComponent<RectTransform>();
        // Components cannot exist alone, so each missing text gets a new object to carry it; the
        // buttons below are handled the same way.
        for (auto [field, name] : std::initializer_list<std::pair<Text**, const char*>>{
                 {&level.ShowCurrentLevel, "ShowCurrentLevel"},
                 {&level.CurrentLevelText, "CurrentLevelText"},
                 {&level.Timer, "Timer"},
                 {&level.LevelClearRewardText, "LevelClearRewardText"},
                 {&level.LevelClearRewardAfterAdText, "LevelClearRewardAfterAdText"},
                 {&level.DoubleRewardShownText, "DoubleRewardShownText"},
                 {&level.AirTimeCounter, "AirTimeCounter"}})
            if (!*field) *field = &GameObject::Create(name).AddComponent<Text>();
        for (auto [field, name] : std::initializer_list<std::pair<Button**, const char*>>{
                 {&level.tapToContinue, "tapToContinue"},
                 {&level.btn_tapToContinueHome, "btn_tapToContinueHome"},
                 {&level.tapToRestart, "tapToRestart"}})
            if (!*field) *field = &GameObject::Create(name).AddComponent<Button>();
        if (!level.AirTime2) level.AirTime2 = &GameObject::Create("AirTime2").AddComponent<Image>();
        if (!level.MainCameraComponent)
            level.MainCameraComponent = &GameObject::Create("Camera").AddComponent<Camera>();
        if (!level.DirectionalLight)
            level.DirectionalLight = &GameObject::Create("Light").AddComponent<Light>();
        if (!level.music) level.music = &GameObject::Create("Music").AddComponent<AudioSource>();
        // Has to come last: the check is for a fully wired controller, and every reference above
        // is filled only by this point.
        level.RequireSetUp();
    }

    void RunFor(double seconds) {
        // Counts 60 frames to the second and rounds part frames up: 0.5 s gives 30 frames and 0.51
        // s (30.6) gives 31. The tiny subtraction keeps a product that rounding left just above 30
        // from costing an extra frame.
        engine->RunFrames(static_cast<int>(std::ceil(seconds * 60 - 1e-9)));
    }

    // Held by pointer so that TearDown can destroy them in its own order instead of the reverse
    // order of declaration.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<PhysicsWorld> physics;

  private:
    // The engine keeps this clock's address. Members declared later are destroyed first, so the
    // clock would go before the engine if TearDown did not reset the engine explicitly.
    HeadlessClock clock_;
    std::filesystem::path dir_;
    std::unique_ptr<PreferencesStore> store_;
};

}  // namespace sky::testing
