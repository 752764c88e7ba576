// Scene 1 set-up: the menu's panels, buttons and their bindings, camera, sound and the two maps.
#include "scenes/menu_scene.h"

#include <algorithm>
#include <string>

#include "ads/admob_rewarded_ads.h"
#include "ads/rewarder_ads.h"
#include "ads/tarnwick_ad.h"
#include "frontend/frontend.h"
#include "frontend/motion_effects.h"
#include "level_select/level_select.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"
#include "scenes/garage_setup.h"
#include "scenes/menu_scene_maps.h"
#include "scenes/ui_builder.h"
#include "services/game_analytics.h"
#include "services/in_game_reviews_manager.h"
#include "services/share_network.h"
#include "services/utm_cross_promotion_manager.h"
#include "services/utm_manager.h"

namespace sky {

using ui::Place;

namespace {

// Starts the menu's entrance sequence when the scene starts.
class MenuEntrance : public Component {
    SKY_COMPONENT(MenuEntrance)
  public:
    // BuildMenuScene sets this right after adding the component. Start uses it without a check, so
    // it must be set before the scene starts.
    AnimationManager* motion = nullptr;
    void Start() override { motion->ShowMainMenuAnimation(); }
};

// The description is built on the first call and kept, so later calls return the same object.
const ClassInfo& MenuEntrance::StaticInfo() {
    static const ClassInfo info =
        Describe<MenuEntrance>("MenuEntrance").Field("motion", &MenuEntrance::motion);
    return info;
}

// Shared by the camera's clear colour and the full-screen mode and level panels, so those panels
// match what lies behind the garage stage.
constexpr Color kBackdrop{0.07f, 0.09f, 0.14f, 1};
// Partly transparent, so the screen under a dialog stays visible but darkened.
constexpr Color kDim{0, 0, 0, 0.75f};
constexpr Color kBox{0.13f, 0.16f, 0.24f, 1};
constexpr Color kBlue{0.16f, 0.5f, 0.95f, 1};
constexpr Color kGreen{0.2f, 0.7f, 0.35f, 1};
constexpr Color kOrange{0.95f, 0.55f, 0.15f, 1};
constexpr Color kRed{0.85f, 0.25f, 0.25f, 1};

// Where the main panel's parts start the entrance from, in canvas units.
constexpr Vec2 kTopBarParked{0, 240};
// The bottom row sits 40 units up, so this puts its lower edge 20 units below the screen and
// leaves 70 of each button's 90 units to press.
constexpr Vec2 kDownBarParked{0, -60};
constexpr Vec3 kCarPanelsParkedScale{0.6f, 0.6f, 1};
// The button's left edge is at 40, so it starts at 10 and is still wholly on screen.
constexpr Vec2 kFreeCoinsParked{-30, 0};

// The other games the cross-promotion card offers, by store package name.
constexpr const char* kPromotedCliffRun = "com.skyway.cliffrun";
constexpr const char* kPromotedHarbourDash = "com.skyway.harbourdash";
constexpr Color kGold{1, 0.85f, 0.3f, 1};

// Buttons keep clear of the banners: nothing in the top 120 units right of x = 1100, nothing in
// the 450 x 400 corner at the bottom right. The canvases scale from the 1920 x 1080 layout rather
// than fitting the pixel size, so that the layout also fits smaller screens.
Place BottomRow(int slot) {
    // Each step is a 200-unit button and a 15-unit gap. Slot 4 runs from 900 to 1100 and slot 5
    // would end at 1315, but slot 6 would end at 1530, inside the corner that begins at 1920 - 450
    // = 1470.
    return Place::At({0, 0}, {40 + static_cast<float>(slot) * 215, 40}, {200, 90});
}

// The operation is given by name, so the compiler does not catch a misspelling or an argument of
// the wrong kind. The button is returned so that a caller can bind more operations to the same
// press, as the garage's Back does.
GameObject& BoundButton(GameObject& parent, const char* name, const Place& place, const char* text,
                        Color color, Component& target, std::string_view op, Value arg = {}) {
    GameObject& button = ui::Button(parent, name, place, text, color);
    ui::Bind(button, target, op, std::move(arg));
    FitButtonLabel(button);
    return button;
}

// The coin balance at the top left, behind its coin.
Text& CoinBalance(GameObject& parent, const char* name) {
    // The coin ends at 36 + 70 = 106, ten units before the number begins at 116. Move both
    // together.
    ui::Picture(parent, std::string(name) + "Icon", Place::At({0, 1}, {36, -30}, {70, 70}), "coin");
    GameObject& label =
        ui::Label(parent, name, Place::At({0, 1}, {116, -30}, {500, 70}), "0/-", 48, kGold);
    auto* text = label.GetComponent<Text>();
    // Left alignment keeps the first digit beside the coin however long the number grows.
    text->alignment = Text::Anchor::MiddleLeft;
    return *text;
}

// A pointing hint that never takes a press.
GameObject& Hand(GameObject& parent, const char* name, Vec2 position) {
    // The coloured hand is a child of its shadow so that it draws on top. Its offset of {-5, 6}
    // cancels the shadow's {5, -6}, which puts the hand itself exactly at the given position.
    GameObject& hand = ui::Group(parent, name, Place::Centre(position, {150, 150}));
    GameObject& shadow = ui::Icon(hand, "Shadow", Place::Centre({5, -6}, {150, 150}),
                                  ui::icon::kHand, 120, {0, 0, 0, 0.45f});
    ui::Icon(shadow, "Text", Place::Centre({-5, 6}, {150, 150}), ui::icon::kHand, 120, kGold);
    return hand;
}

// Returns the full-screen dimming panel, which is what callers show and hide. The content belongs
// in the child named "Box", reached through Box(). The dialog is still active on return, so each
// caller hides it once it is filled.
GameObject& Dialog(GameObject& parent, const char* name, const char* title, Vec2 size) {
    GameObject& panel = ui::Panel(parent, name, Place::Fill(), kDim);
    GameObject& box = ui::Panel(panel, "Box", Place::Centre({0, 40}, size), kBox);
    ui::Label(box, "Title", Place::At({0.5f, 1}, {0, -30}, {size.x - 40, 80}), title, 52);
    return panel;
}

// Looks the child up by the name Dialog gives it and dereferences the result unchecked, so pass
// only a panel that has a child called "Box".
GameObject& Box(GameObject& dialog) {
    return *dialog.FindChild("Box");
}

// The main panel's parts are grouped as the entrance sequence moves them: the top bar drops in,
// the bottom bar rises, the car panels grow and the free-coins button slides in from the left.
void BuildMainPanel(GameObject& canvas, MainManager& menu, AnimationManager& motion) {
    GameObject& main = ui::Group(canvas, "MainPanel", Place::Fill());
    menu.MainPanel = &main;
    // Each group fills the whole main panel, so its resting place is zero and the entrance can
    // move or scale it without touching the places of the parts inside. A part put straight under
    // main would not take part in the entrance.
    GameObject& top = ui::Group(main, "TopBar", Place::Fill());
    ui::Label(top, "Title", Place::At({0, 1}, {40, -130}, {900, 110}), "SKYWAY STUNTS", 84, kGold);
    menu.coinsText = &CoinBalance(top, "Coins");
    GameObject& cars = ui::Group(main, "CarPanels", Place::Fill());
    BoundButton(cars, "Play", Place::Centre({-120, 60}, {420, 150}), "PLAY", kGreen, menu,
                "ShowModesPanel", Value(true));
    GameObject& garage = BoundButton(cars, "Garage", Place::Centre({-120, -120}, {420, 110}),
                                     "GARAGE", kBlue, menu, "ShowMainPanel", Value(false));
    // A second operation on the same press: the first binding passes false for the main panel,
    // this one true for the garage. The garage's Back button does the reverse.
    ui::Bind(garage, menu, "ShowGaragePanel", Value(true));
    GameObject& freeCoins = ui::Group(main, "GetFreeCoinsButton", Place::Fill());
    BoundButton(freeCoins, "FreeCoins", Place::At({0, 0.5f}, {40, 0}, {300, 110}), "FREE COINS",
                kOrange, menu, "GiveCoinsOnAd");
    GameObject& down = ui::Group(main, "DownBar", Place::Fill());
    BoundButton(down, "Settings", BottomRow(0), "SETTINGS", kBlue, menu, "ShowSettingsPanel",
                Value(true));
    BoundButton(down, "RateUs", BottomRow(1), "RATE US", kBlue, menu, "ShowRateUs");
    BoundButton(down, "Share", BottomRow(2), "SHARE", kBlue, menu, "Share");
    BoundButton(down, "MoreGames", BottomRow(3), "MORE GAMES", kBlue, menu, "MoreGames");
    BoundButton(down, "Quit", BottomRow(4), "QUIT", kRed, menu, "OnQuit");

    // Parked near home, where the entrance starts from; the sequence brings each to the zero
    // place. Every button stays on screen and pressable while it moves, as a player may tap at
    // once.
    motion.TopBar = top.GetComponent<RectTransform>();
    // The title's lower edge is 130 + 110 = 240 units below the top, so a lift of 240 just takes
    // the bar off screen. That is allowed because the bar holds no buttons.
    motion.TopBar->anchoredPosition = kTopBarParked;
    motion.DownBar = down.GetComponent<RectTransform>();
    motion.DownBar->anchoredPosition = kDownBarParked;
    motion.CarPanels = cars.GetComponent<RectTransform>();
    // Scaling the group shrinks the Play and Garage buttons along with their spacing, so they
    // start closer together as well as smaller.
    cars.transform().SetLocalScale(kCarPanelsParkedScale);
    motion.GetFreeCoinsButton = freeCoins.GetComponent<RectTransform>();
    motion.GetFreeCoinsButton->anchoredPosition = kFreeCoinsParked;
}

// The show-once cross-promotion card, on the main panel's free right side clear of the banners'
// places: two promoted games' store pages, with this game as the referrer, and a close button.
void BuildCrossPromotion(GameObject& main, MenuContext& context) {
    // Reads context.tarnwickAd, so the context must have been given its ad object before this is
    // called.
    auto& utm = GameObject::Create("UTMManager").AddComponent<UTMManager>();
    utm.tarnwickAd = context.tarnwickAd;
    auto& links =
        GameObject::Create("UTMCrossPromotionManager").AddComponent<UTMCrossPromotionManager>();
    // In the 1920 x 1080 layout the card spans x 1420 to 1880 and y 430 to 850, counted from the
    // bottom. That is 30 units above the 400-high banner corner and 110 below the top strip, which
    // starts at 960, so there is little room to grow it downwards.
    GameObject& card =
        ui::Panel(main, "CrossPromotionPanel", Place::At({1, 0.5f}, {-40, 100}, {460, 420}), kBox);
    ui::Label(card, "Title", Place::At({0.5f, 1}, {0, -20}, {420, 70}), "MORE STUNTS", 44, kGold);
    BoundButton(card, "CliffRun", Place::Centre({0, 50}, {400, 90}), "CLIFF RUN", kGreen, utm,
                "UTM", Value(std::string(kPromotedCliffRun)));
    BoundButton(card, "HarbourDash", Place::Centre({0, -55}, {400, 90}), "HARBOUR DASH", kBlue,
                links, "OpenLinkUTM", Value(std::string(kPromotedHarbourDash)));
    BoundButton(card, "Close", Place::Centre({0, -155}, {220, 70}), "CLOSE", kRed, utm,
                "CloseUTMCrossPromotion");
    utm.CrossPromotionPanel = &card;
}

// Makes the garage's two panels but not their full content: the colour wheel is an empty group,
// which goes to BuildGarage later through MenuGarageRoom. Unlike the dialogs, both panels are left
// active on return.
void BuildGarageRoom(GameObject& canvas, MainManager& menu) {
    GameObject& garage = ui::Group(canvas, "GaragePanel", Place::Fill());
    menu.GaragePanel = &garage;
    menu.txtTotalCoinsMainMenu = &CoinBalance(garage, "TotalCoins");
    GameObject& watched =
        ui::Label(garage, "TimesWatched", Place::At({0, 1}, {40, -110}, {300, 60}), "0/2", 36);
    // Only the text is hidden, and menu keeps a pointer to it so that it can be shown and changed
    // later.
    watched.SetActive(false);
    menu.Buy2TimesWatchedText = watched.GetComponent<Text>();
    GameObject& back = BoundButton(garage, "Back", BottomRow(0), "BACK", kRed, menu,
                                   "ShowGaragePanel", Value(false));
    ui::Bind(back, menu, "ShowMainPanel", Value(true));
    BoundButton(garage, "Paint", BottomRow(1), "PAINT", kOrange, menu, "ShowPaintCarPanel",
                Value(true));
    BoundButton(garage, "Play", BottomRow(2), "PLAY", kGreen, menu, "ShowModesPanel", Value(true));

    GameObject& paint = ui::Group(canvas, "PaintCarPanel", Place::Fill());
    menu.PaintCarPanel = &paint;
    BoundButton(paint, "Back", BottomRow(0), "BACK", kRed, menu, "ShowPaintCarPanel", Value(false));
    GameObject& wheel = ui::Group(paint, "ColorWheel", Place::At({0, 0.5f}, {60, 0}, {400, 400}));
    menu.ColorWheel = &wheel;
}

// Besides the two mode buttons this places the hints that go with them. The panel is hidden at the
// end, once its parts are in and both menu and motion have their references.
void BuildModesPanel(GameObject& canvas, MainManager& menu, AnimationManager& motion) {
    GameObject& modes = ui::Panel(canvas, "ModesPanel", Place::Fill(), kBackdrop);
    menu.ModesPanel = &modes;
    motion.ModesPanel = modes.GetComponent<RectTransform>();
    ui::Label(modes, "Title", Place::At({0.5f, 1}, {-120, -40}, {900, 100}), "SELECT MODE", 64);
    // The argument picks the map: 0 for the campaign, 1 for the timer mode.
    BoundButton(modes, "Campaign", Place::Centre({-420, 0}, {480, 300}), "CAMPAIGN", kGreen, menu,
                "ShowLevelsPanel", Value(0));
    BoundButton(modes, "Timer", Place::Centre({180, 0}, {480, 300}), "TIMER MODE", kOrange, menu,
                "ShowLevelsPanel", Value(1));
    // A small switch of the panel's own, so that Back can close it as well as call menu's
    // ModesBackBtn. Both bindings run from one press.
    auto& close = modes.AddComponent<PanelSwitch>();
    close.panel = &modes;
    GameObject& back = BoundButton(modes, "Back", BottomRow(0), "BACK", kRed, menu, "ModesBackBtn");
    ui::Bind(back, close, "SetPanelActive", Value(false));
    GameObject& hint =
        ui::Label(modes, "ModesFirstTimePanel", Place::Centre({-120, -260}, {900, 70}),
                  "Start with the campaign!", 44, kGold);
    menu.ModesFirstTimePanel = &hint;
    // Centred under the timer button. The button's lower edge is at -150 and this line's upper
    // edge at -170, which leaves 20 units between them.
    GameObject& timerOpening =
        ui::Label(modes, "TimerLevelOpening", Place::Centre({180, -200}, {480, 60}), "", 32);
    menu.TimerLevelOpening = timerOpening.GetComponent<Text>();
    // Has the same place and size as the timer button, so that it covers exactly that spot when
    // shown.
    GameObject& timerChoice =
        ui::Group(modes, "TimerPanelModeSelection", Place::Centre({180, 0}, {480, 300}));
    timerChoice.SetActive(false);
    menu.TimerPanelModeSelection = &timerChoice;
    menu.ModeSelectionHand = &Hand(modes, "ModeSelectionHand", {-420, -190});
    modes.SetActive(false);
}

// Both maps go into one panel, and menu holds each map's root and controller separately. The
// context must already have its mainManager, which is dereferenced at once.
void BuildLevelsPanel(GameObject& canvas, GameObject& loadingCanvas, MenuContext& context,
                      AnimationManager& motion) {
    MainManager& menu = *context.mainManager;
    GameObject& levels = ui::Panel(canvas, "LevelsPanel", Place::Fill(), kBackdrop);
    menu.LevelsPanel = &levels;
    motion.Levelspanel = levels.GetComponent<RectTransform>();
    motion.LevelspanelBG = levels.GetComponent<Image>();
    // The backdrop fades in each time the panel shows.
    levels.AddComponent<FadeInUI>().img = levels.GetComponent<Image>();
    GameObject& chooser = GameObject::Create("GettingLevelNumber");
    // One receiver serves both maps. A level button passes only its level number, so the number
    // alone does not tell which map was pressed.
    auto& levelNumber = chooser.AddComponent<GettingLevelNumber>();
    levelNumber.context = &context;
    auto& campaign = GameObject::Create("LevelController").AddComponent<LevelController>();
    auto& timer =
        GameObject::Create("LevelControllerTimerMode").AddComponent<LevelControllerTimerMode>();
    menu.campaignMap = &campaign;
    menu.timerMap = &timer;
    campaign.context = &context;
    timer.context = &context;
    // The map's panel goes under levels, but its loading panel goes on loadingCanvas.
    // BuildMenuScene passes the overlay canvas there, so the loading panel can cover the whole
    // menu and not just this panel.
    menu.CampaignLevels = &BuildLevelMapPanel(levels, loadingCanvas, campaign, levelNumber,
                                              "CampaignLevels", "CAMPAIGN", kGreen);
    menu.TimerLevels = &BuildLevelMapPanel(levels, loadingCanvas, timer, levelNumber, "TimerLevels",
                                           "TIMER MODE", kOrange);
    // Added after both maps so that it draws over them and takes the press where they overlap. One
    // button then serves either map.
    BoundButton(levels, "Back", Place::At({0, 1}, {40, -30}, {200, 90}), "BACK", kRed, menu,
                "_On_LevelSelection_back");
    // At level 1's lower corner on either map, clear of the paging arrow.
    menu.LevelHand = &Hand(levels, "LevelHand", {-520, 20});
    levels.SetActive(false);
}

// Each setting is a pair of buttons in the same place, and sound gets both so that it can switch
// between them. The caption tells the present state and the press asks for the other: the button
// kept as musicOnButton reads "MUSIC: OFF" and sends 1, while its partner reads "MUSIC: ON" and
// sends 0. Keep the places of a pair equal, or the button would jump when toggled.
void BuildSettingsPanel(GameObject& canvas, MainManager& menu, SoundManager& sound) {
    GameObject& settings = Dialog(canvas, "SettingsPanel", "SETTINGS", {900, 700});
    menu.SettingsPanel = &settings;
    GameObject& box = Box(settings);
    sound.musicOnButton = &BoundButton(box, "MusicOn", Place::Centre({0, 150}, {500, 100}),
                                       "MUSIC: OFF", kRed, sound, "SetMusic", Value(1));
    sound.musicOffButton = &BoundButton(box, "MusicOff", Place::Centre({0, 150}, {500, 100}),
                                        "MUSIC: ON", kGreen, sound, "SetMusic", Value(0));
    sound.soundOnButton = &BoundButton(box, "SoundOn", Place::Centre({0, 20}, {500, 100}),
                                       "SOUND: OFF", kRed, sound, "SetSound", Value(1));
    sound.soundOffButton = &BoundButton(box, "SoundOff", Place::Centre({0, 20}, {500, 100}),
                                        "SOUND: ON", kGreen, sound, "SetSound", Value(0));
    BoundButton(box, "PrivacyPolicy", Place::Centre({0, -110}, {500, 100}), "PRIVACY POLICY", kBlue,
                menu, "ShowPrivacyPolicy");
    BoundButton(box, "Back", Place::Centre({0, -250}, {300, 100}), "BACK", kRed, menu,
                "_On_Settings_Back");
    settings.SetActive(false);
}

// Every dialog follows the same order: build it, give menu its reference, fill the box, then hide
// it. Menu needs the references because the dialogs stay hidden until something shows them.
void BuildDialogs(GameObject& canvas, MainManager& menu) {
    GameObject& quit = Dialog(canvas, "QuitPanel", "QUIT THE GAME?", {800, 420});
    menu.QuitPanel = &quit;
    BoundButton(Box(quit), "Yes", Place::Centre({-180, -80}, {280, 110}), "YES", kRed, menu,
                "QuitGame");
    GameObject& no = BoundButton(Box(quit), "No", Place::Centre({180, -80}, {280, 110}), "NO",
                                 kGreen, menu, "OnQuitBack");
    // Declining needs two steps: OnQuitBack for the dialog, then the main panel shown again.
    ui::Bind(no, menu, "ShowMainPanel", Value(true));
    quit.SetActive(false);

    GameObject& rate = Dialog(canvas, "RateUsPanel", "ENJOYING THE GAME?", {900, 520});
    menu.RateUsPanel = &rate;
    // Star 1 sits at x = -300 and star 5 at -300 + 4 * 150 = 300, so the row is centred, with 20
    // units between the 130-wide buttons.
    for (int star = 1; star <= 5; ++star) {
        // Gives btn_start1_pressed to btn_start5_pressed. The spelling "start" is part of the
        // operation's name, so it must change on both sides or not at all.
        const std::string op = "btn_start" + std::to_string(star) + "_pressed";
        GameObject& button =
            BoundButton(Box(rate), ("Star" + std::to_string(star)).c_str(),
                        Place::Centre({-300 + static_cast<float>(star - 1) * 150, 40}, {130, 130}),
                        std::to_string(star).c_str(), kGold, menu, op);
        ui::RatingStar(button);
    }
    GameObject& rateNow = BoundButton(Box(rate), "RateNow", Place::Centre({-170, -170}, {300, 100}),
                                      "RATE NOW", kGreen, menu, "btn_rateNow");
    // Choosing to rate also asks for the in-app review.
    auto& reviews = GameObject::Create("InGameReviewsManager").AddComponent<InGameReviewsManager>();
    ui::Bind(rateNow, reviews, "ShowInAPPReview");
    BoundButton(Box(rate), "NotNow", Place::Centre({170, -170}, {300, 100}), "NOT NOW", kRed, menu,
                "btn_NotNow");
    rate.SetActive(false);

    GameObject& welcome = Dialog(canvas, "WelcomePanel", "WELCOME!", {900, 480});
    menu.WelcomePanel = &welcome;
    ui::Label(Box(welcome), "Message", Place::Centre({0, 20}, {800, 80}),
              "Here are 500 coins to start with.", 40);
    BoundButton(Box(welcome), "Continue", Place::Centre({0, -140}, {340, 110}), "CONTINUE", kGreen,
                menu, "Btn_Continue");
    welcome.SetActive(false);

    GameObject& coins = Dialog(canvas, "RewardedCoinsPanel", "FREE COINS", {900, 480});
    menu.RewardedCoinsPanel = &coins;
    // Left blank here; menu keeps the text so that it can fill in the message.
    menu.txtRewardedCoins =
        ui::Label(Box(coins), "Message", Place::Centre({0, 20}, {800, 80}), "", 44)
            .GetComponent<Text>();
    BoundButton(Box(coins), "Close", Place::Centre({0, -140}, {300, 110}), "CLOSE", kGreen, menu,
                "btn_CloseRewardedCoins");
    coins.SetActive(false);

    // The box slides in from above; the first slide starts where the scene puts it.
    GameObject& poor = ui::Panel(canvas, "NotEnoughCoinsPanel", Place::Fill(), kDim);
    menu.NotEnoughCoinsPanel = &poor;
    // At y = 1000 the 420-high box has its lower edge at 790, well above the layout's top edge,
    // which is 540 from the centre.
    GameObject& box = ui::Panel(poor, "Box", Place::Centre({0, 1000}, {800, 420}), kBox);
    // The box is handed over apart from its panel, so that it can slide while the dimming behind
    // it stays still.
    menu.NotEnoughCoinsSmallPanel = box.GetComponent<RectTransform>();
    ui::Label(box, "Title", Place::Centre({0, 80}, {760, 100}), "NOT ENOUGH COINS", 52);
    BoundButton(box, "Ok", Place::Centre({0, -110}, {280, 110}), "OK", kGreen, menu,
                "ShowNotEnoughCoinsPanel", Value(false));
    poor.SetActive(false);
}

// These panels belong on the overlay canvas, whose order of 50 puts them above the menu canvas at
// 0, dialogs included.
void BuildOverlays(GameObject& overlay, MainManager& menu) {
    GameObject& ad = ui::Panel(overlay, "LoadingAd_Panel", Place::Fill(), {0.02f, 0.02f, 0.04f, 1});
    menu.LoadingAd_Panel = &ad;
    menu.LoadingAd_PanelText =
        ui::Label(ad, "Caption", Place::Centre({0, 0}, {900, 120}), "Loading Ad...", 64)
            .GetComponent<Text>();
    ad.SetActive(false);
    GameObject& unused = ui::Panel(overlay, "AdLoadingPanel", Place::Fill(), kBackdrop);
    unused.SetActive(false);
    menu.AdLoadingPanel = &unused;
}

// Creates the camera and the empty holders other steps fill, so it has to run before BuildSound
// and BuildGarage, which use SoundAndMusic and GarageAndCars.
void BuildStage(MainManager& menu, GameObject& rig) {
    // A child of the rig, so moving or turning the rig carries the camera along at the local
    // offset set below.
    GameObject& camera = GameObject::Create("MainCamera", &rig);
    camera.tag = "MainCamera";
    camera.transform().SetLocalPosition({0.5f, 1.6f, -6});
    auto& lens = camera.AddComponent<Camera>();
    // The menu's backdrop; the garage stage shows in front of it.
    lens.clearFlags = Camera::ClearFlags::SolidColor;
    lens.backgroundColor = kBackdrop;
    menu.MainCameraComponent = &lens;
    menu.MainCamera = &camera;
    menu.GarageAndCars = &GameObject::Create("GarageAndCars");
    menu.SparkParticles = &GameObject::Create("SparkParticles");
    menu.SoundAndMusic = &GameObject::Create("SoundAndMusic");
    menu.currentLevelIndicator =
        &GameObject::Create("CurrentLevelIndicator").AddComponent<Material>();
}

// Parents everything to menu.SoundAndMusic, which BuildStage must have created by then. Music and
// effects are separate objects so that each can be switched without the other.
SoundManager& BuildSound(MainManager& menu) {
    GameObject& object = GameObject::Create("SoundManager", menu.SoundAndMusic);
    auto& sound = object.AddComponent<SoundManager>();
    sound.audioClips = {"click",     "coin",      "whoosh",      "win",
                        "count_one", "count_two", "count_three", "count_go"};
    GameObject& music = GameObject::Create("Music", &object);
    auto& track = music.AddComponent<AudioSource>();
    track.clip = "music_menu";
    track.loop = true;
    sound.music = &music;
    GameObject& effects = GameObject::Create("Effects", &object);
    auto& shots = effects.AddComponent<AudioSource>();
    // This source is for single effects played on demand, so it must not start by itself when the
    // scene wakes.
    shots.playOnAwake = false;
    sound.audioSource = &shots;
    // Lists the effects object only. The music is reached through sound.music and must stay out of
    // here, or the sound setting would affect it too.
    sound.allsSound = {&effects};
    return sound;
}

}  // namespace

void FitLabel(GameObject& label, int minSize) {
    auto* text = ui::TextOf(label);
    if (!text) return;
    text->resizeTextForBestFit = true;
    // The present font size becomes the upper limit, so fitting can shrink a label but not enlarge
    // it.
    text->resizeTextMaxSize = text->fontSize;
    // Keeps the lower limit from passing the upper one: with a font size of 10 and the default
    // minimum of 14, both limits become 10.
    text->resizeTextMinSize = std::min(minSize, text->fontSize);
}

// Call it once per button. The width is reduced by 24 from what it was, which keeps any room
// already left for an icon, so a second call would narrow the label again. The height is set
// outright. BoundButton already calls this, so its buttons need no further call.
void FitButtonLabel(GameObject& button) {
    auto* text = ui::TextOf(button);
    if (!text) return;
    // Inset from the button (and clear of an icon at its left end).
    if (auto* rt = text->gameObject().GetComponent<RectTransform>())
        rt->sizeDelta = {rt->sizeDelta.x - 24, -12};
    FitLabel(text->gameObject());
}

// The order of the steps matters. The context is filled first because later steps read it, then
// come the stage and sound, then the panels, and the garage last because it works on objects from
// nearly every earlier step. Each builder stores its results in menu, and the following ones pick
// them up from there.
void BuildMenuScene() {
    GameObject& holder = GameObject::Create("MainManager");
    auto& menu = holder.AddComponent<MainManager>();
    // The run-long participants come from the first scene's objects.
    auto& context = holder.AddComponent<MenuContext>();
    context.mainManager = &menu;
    // These four pointers are copied once, so the objects must exist before the menu is built; one
    // created later would not reach the context.
    context.tarnwickAd = TarnwickAd::Instance;
    context.rewarderAds = RewarderAds::instance;
    context.admobRewardedAds = AdmobRewardedAds::instance;
    context.gameAnalytics = GameAnalytics::instance;
    // Menu and context point at each other: the panels reach menu through the context, and menu
    // reaches the shared services the same way.
    menu.context = &context;
    auto& motion = GameObject::Create("AnimationManager").AddComponent<AnimationManager>();
    GameObject& rig = GameObject::Create("CameraRig");
    BuildStage(menu, rig);
    SoundManager& sound = BuildSound(menu);
    context.soundManager = &sound;
    context.shareNetwork = &GameObject::Create("ShareNetwork").AddComponent<ShareNetwork>();

    // The second argument sets the drawing order, so whatever is on the overlay canvas covers the
    // menu canvas, whenever it was created.
    GameObject& canvas = ui::Canvas("MenuCanvas", 0);
    GameObject& overlay = ui::Canvas("MenuOverlayCanvas", 50);

    BuildMainPanel(canvas, menu, motion);
    BuildCrossPromotion(*menu.MainPanel, context);
    BuildGarageRoom(canvas, menu);
    BuildModesPanel(canvas, menu, motion);
    BuildLevelsPanel(canvas, overlay, context, motion);
    BuildSettingsPanel(canvas, menu, sound);
    BuildDialogs(canvas, menu);
    // Added after the main panel's own parts so that it draws over them. It spans x 125 to 275,
    // just right of the Play button, whose right edge is at 90.
    menu.MenuHand = &Hand(*menu.MainPanel, "MenuHand", {200, 60});
    BuildOverlays(overlay, menu);

    // Created last on the overlay canvas, so when active it also covers the ad panels and both
    // maps' loading panels.
    GameObject& black = ui::Panel(overlay, "BlackImage", Place::Fill(), {0, 0, 0, 1});
    black.SetActive(false);
    menu.blackImage = &black;

    // The room holds references taken from menu's pointers, so every builder that sets one of them
    // must have run by now.
    MenuGarageRoom room{context,
                        menu,
                        canvas,
                        *menu.GaragePanel,
                        *menu.PaintCarPanel,
                        *menu.ColorWheel,
                        *menu.GarageAndCars,
                        rig,
                        *menu.NotEnoughCoinsPanel};
    BuildGarage(room);
    // Stays after the last assignment to the context and after the garage's set-up, which also
    // receives the context. A new context member must be filled above this call.
    context.RequireComplete();

    // The entrance plays once the scene has started.
    GameObject::Create("MenuEntrance").AddComponent<MenuEntrance>().motion = &motion;
}

}  // namespace sky
