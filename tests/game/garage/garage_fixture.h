// A headless menu stage for garage tests: engine, UI input, tweens, a scratch preferences store,
// the main menu's panels the garage talks to, and a seven-car garage built like the scene's.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/ads.h"
#include "frontend/fill_bar_animation.h"
#include "frontend/level_map_focus.h"
#include "frontend/main_manager.h"
#include "frontend/menu_context.h"
#include "frontend/number_count_animation.h"
#include "frontend/sound_manager.h"
#include "garage/garage.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "services/game_analytics.h"
#include "services/share_network.h"
#include "services/version_code.h"

namespace sky::testing {

// Sets up the surroundings of a garage test and takes them down again. The constructor gives
// PlayerPrefs a store in a fresh temporary directory and resets screen and input, which are static
// state shared by the tests of a process. A test that needs the garage calls BuildMenu and then
// BuildGarage, because the garage takes the context made by the menu. Neither builder runs a
// frame, so preferences can still be stored before the components start.
class GarageFixture : public ::testing::Test {
  protected:
    // Cars are numbered from 1 while the garage's vectors start at 0, so car n is found at index n
    // - 1.
    static constexpr int kCars = 7;

    GarageFixture() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // literal. The unique directory keeps one test's preferences from reaching another.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-garage-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_ = PreferencesStore::Open(dir_);
        PlayerPrefs::Use(store_.get());
        Screen::Set(1920, 1080, 160);
        Input::Reset();
    }
    ~GarageFixture() override {
        // The order matters. The objects go while the store is still attached, in case their
        // teardown uses it; PlayerPrefs lets go of the raw pointer before the store is freed; and
        // the directory is removed once the store is gone.
        engine.DestroyAll();
        PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
        Input::Reset();
    }

    // The run-long ad objects and analytics, the menu with its context, and the menu's panels
    // that the garage and the paint shop switch.
    void BuildMenu() {
        // These objects get a Build of their own because the next one copies their static
        // instances into the context. In a single Build the instances might not be set yet.
        engine.Build([] {
            ads::CreatePersistentAdObjects();
            auto& version = GameObject::Create("VersionCode").AddComponent<VersionCode>();
            GameObject::Create("GameAnalytics").AddComponent<GameAnalytics>().versionCode =
                &version;
        });
        engine.Build([&] {
            GameObject& m = GameObject::Create("MainManager");
            menu = &m.AddComponent<MainManager>();
            context = &m.AddComponent<MenuContext>();
            context->mainManager = menu;
            context->soundManager =
                &GameObject::Create("SoundManager").AddComponent<SoundManager>();
            context->shareNetwork =
                &GameObject::Create("ShareNetwork").AddComponent<ShareNetwork>();
            context->tarnwickAd = TarnwickAd::Instance;
            context->rewarderAds = RewarderAds::instance;
            context->admobRewardedAds = AdmobRewardedAds::instance;
            context->gameAnalytics = GameAnalytics::instance;
            // Has to stay after the assignments above, so that it sees the context with its
            // services filled in.
            context->RequireComplete();
            rewarder = context->rewarderAds;
            menu->context = context;
            // One empty map serves both modes. It is a member of the fixture, so it outlives the
            // menu that points to it.
            menu->campaignMap = &maps;
            menu->timerMap = &maps;
            menu->GaragePanel = &GameObject::Create("GaragePanel");
            menu->PaintCarPanel = &GameObject::Create("PaintCarPanel");
            menu->NotEnoughCoinsPanel = &GameObject::Create("NotEnoughCoinsPanel");
            menu->SparkParticles = &GameObject::Create("SparkParticles");
            // The rest of what the menu's operations switch, as plain objects.
            for (GameObject** other :
                 {&menu->blackImage, &menu->MainCamera, &menu->MenuHand, &menu->ModeSelectionHand,
                  &menu->LevelHand, &menu->ModesFirstTimePanel, &menu->MainPanel,
                  &menu->LevelsPanel, &menu->SettingsPanel, &menu->QuitPanel, &menu->RateUsPanel,
                  &menu->WelcomePanel, &menu->CampaignLevels, &menu->TimerLevels,
                  &menu->RewardedCoinsPanel, &menu->ColorWheel, &menu->GarageAndCars,
                  &menu->LoadingAd_Panel})
                *other = &GameObject::Create("MenuPart");
            // The loop runs over the addresses of the menu's fields, so it fills the fields
            // themselves and not copies of the pointers.
            for (Text** label :
                 {&menu->coinsText, &menu->Buy2TimesWatchedText, &menu->txtRewardedCoins,
                  &menu->txtTotalCoinsMainMenu, &menu->LoadingAd_PanelText})
                *label = &GameObject::Create("MenuLabel").AddComponent<Text>();
            menu->NotEnoughCoinsSmallPanel =
                &GameObject::Create("NotEnoughCoinsBox").AddComponent<RectTransform>();
            menu->CameraFollowPlayer =
                &GameObject::Create("CameraRig").AddComponent<FollowPlayer>();
        });
    }

    // Seven cars with panels, locks, bars, numbers and labels; car i's specs are (10i, 5i, i).
    void BuildGarage() {
        engine.Build([&] {
            GameObject& g = GameObject::Create("Garage");
            garage = &g.AddComponent<GarageManager>();
            garage->context = context;
            // The maxima are ten times car 1's specs, so all three bars of a car fill to the same
            // share, car / 10. Car 7 gives 70 / 100, 35 / 50 and 7 / 10, each 0.7.
            garage->MaxSpeed = 100;
            garage->MaxBrake = 50;
            garage->Maxhandling = 10;
            garage->PaintCarButton = &GameObject::Create("PaintCarButton");
            for (int car = 1; car <= kCars; ++car) {
                const std::string n = std::to_string(car);
                garage->Cars.push_back(&GameObject::Create("Car" + n));
                GameObject& panel = GameObject::Create("Panel" + n);
                garage->CarPanels.push_back(&panel);
                garage->CarLocks.push_back(&GameObject::Create("Lock" + n));
                garage->CarsPrices.push_back(1000 * car);
                garage->carSpecs.push_back({10.0f * static_cast<float>(car),
                                            5.0f * static_cast<float>(car),
                                            static_cast<float>(car)});
                // Numbers and bars are children of the car's panel, and each vector gets one entry
                // per car in car order, so one index fits them all.
                garage->CarPricesAmount.push_back(&Number(panel, "Price"));
                garage->SpeedAmount.push_back(&Number(panel, "Speed"));
                garage->BrakeAmount.push_back(&Number(panel, "Brake"));
                garage->HandlingAmount.push_back(&Number(panel, "Handling"));
                garage->SpeedFillBars.push_back(&Bar(panel, "SpeedBar"));
                garage->BrakeFillBars.push_back(&Bar(panel, "BrakeBar"));
                garage->HandlingFillBars.push_back(&Bar(panel, "HandlingBar"));
            }
            // Pointers to the four fields, so that one loop can fill them. Entry i belongs to car
            // i + 4, whose lock is at index i + 3. Car 3 has no label, as a single video unlocks
            // it. The known starting text lets a test see that a label was not rewritten.
            Text** labels[] = {&garage->RewardedTxtCar4, &garage->RewardedTxtCar5,
                               &garage->RewardedTxtCar6, &garage->RewardedTxtCar7};
            for (int i = 0; i < 4; ++i) {
                GameObject& o =
                    GameObject::Create("Rewarded" + std::to_string(i + 4), garage->CarLocks[i + 3]);
                *labels[i] = &o.AddComponent<Text>();
                (*labels[i])->text = "scene text";
            }
        });
    }

    // The Text is added before the animation, so it is already on the object when the animation
    // joins it.
    NumberCountAnimation& Number(GameObject& parent, const std::string& name) {
        GameObject& o = GameObject::Create(name, &parent);
        o.AddComponent<RectTransform>();
        o.AddComponent<Text>().text = "7";
        return o.AddComponent<NumberCountAnimation>();
    }
    // The image is made a Filled one, the type that can show a partial bar, before the animation
    // is added.
    FillBarAnimation& Bar(GameObject& parent, const std::string& name) {
        GameObject& o = GameObject::Create(name, &parent);
        o.AddComponent<RectTransform>();
        o.AddComponent<Image>().type = Image::Type::Filled;
        return o.AddComponent<FillBarAnimation>();
    }

    // Takes a car number from 1 to kCars and does not check it; 0 would index before the start of
    // the vector.
    bool LockShown(int car) const { return garage->CarLocks[car - 1]->activeSelf(); }
    bool CarShown(int car) const { return garage->Cars[car - 1]->activeSelf(); }
    // A watched video for that car, paid through the dispatcher by the car's code.
    void Reward(int car) {
        // The code has to be set before AdFinished, which goes by it to find the car to pay. No
        // garage object is touched, so this also works when there is none.
        rewarder->option = GarageManager::RewardCode(car);
        rewarder->AdFinished();
    }

    // Level maps that open on nothing: the garage never asks.
    struct NoMaps : LevelMapFocus {
        void FocusToCurrentLevel() override {}
    };

    // The destructor empties the engine in its body, before any member is destroyed, so scene
    // objects do not outlast the event system, the tweens or the maps.
    Engine engine;
    EventSystem events;
    TweenManager tweens;
    NoMaps maps;
    // These pointers own nothing. They are null until the builder that sets them has run, and are
    // not cleared when a test destroys the object.
    MainManager* menu = nullptr;
    MenuContext* context = nullptr;
    GarageManager* garage = nullptr;
    RewarderAds* rewarder = nullptr;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<PreferencesStore> store_;
};

}  // namespace sky::testing
