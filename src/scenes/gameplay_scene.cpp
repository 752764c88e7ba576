// The gameplay scene's set-up: objects, references, tuning values and button bindings.
#include "scenes/gameplay_scene.h"

#include <filesystem>
#include <map>
#include <memory>

#include "ads/rewarder_ads.h"
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "frontend/car_effects.h"
#include "frontend/motion_effects.h"
#include "frontend/pass_effect.h"
#include "frontend/sound_manager.h"
#include "level/level.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/car_model.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "progress/car_paint.h"
#include "scenes/menu_scene.h"
#include "scenes/screen_notice.h"
#include "scenes/track_builder.h"
#include "scenes/track_file.h"
#include "scenes/ui_builder.h"
#include "services/game_analytics.h"

namespace sky {
namespace {

using ui::Place;

// Builds the gameplay scene in code. BuildGameplayScene creates the managers, then the world,
// sound, HUD, panels, covers and driving controls, passing along a Scene of pointers so that later
// steps can wire what earlier ones made. Tracks are not built at that point: each level gets an
// inactive slot whose callback runs BuildTrackInto on demand. Parsed tracks and car definitions
// live in function statics and so outlast a scene. ActiveCarHookup completes the wiring at its
// start, once a car has been chosen, and the build ends with checks on the references.
constexpr Color kCover{0.05f, 0.07f, 0.12f, 1};
// Solid: a panel hides the game behind it.
constexpr Color kPanel{0.08f, 0.1f, 0.18f, 1};
constexpr Color kGreen{0.18f, 0.62f, 0.3f, 1};
constexpr Color kRed{0.8f, 0.22f, 0.2f, 1};
constexpr Color kGold{0.95f, 0.7f, 0.1f, 1};

// The driving controls: square buttons at the screen's lower corners, in reference units.
constexpr float kControlSize = 190;
constexpr float kControlMargin = 40;
constexpr float kControlGap = 30;

// Sound effects by index (0 is played by nothing) and the level music, as content clip names.
const std::vector<std::string> kEffectClips{"click",     "checkpoint", "whoosh",      "fanfare",
                                            "count_one", "count_two",  "count_three", "count_go"};
constexpr const char* kLevelMusic = "music_level";
constexpr int kMenuScene = 1;

// Parsed once per run: a level's track when its slot first builds, the cars at the first load.
const trackfile::TrackData* TrackData(int level, std::string& error) {
    // By file: a tracks folder given later (tests, tools) is read, not an earlier folder's copy.
    static std::map<std::filesystem::path, std::unique_ptr<trackfile::TrackData>> cache;
    const std::filesystem::path path = trackfile::TrackPath(level);
    // The lookup inserts an empty entry for a new path. A failed parse leaves it empty, so the
    // next call tries the file again, while a parsed track is returned without touching the file.
    auto& slot = cache[path];
    if (!slot) {
        trackfile::ParseResult result = trackfile::LoadTrackFile(path);
        if (!result) {
            error = result.error;
            return nullptr;
        }
        slot = std::make_unique<trackfile::TrackData>(std::move(*result.track));
    }
    // Callers may hold on to this pointer: entries are never removed or replaced, and each track
    // has its own allocation, so a growing map does not move it.
    return slot.get();
}

// A level whose track cannot be read is never played into an endless fall: the player is told
// and taken back to the menu.
void LeaveLevelWithoutTrack(int level, const std::string& error) {
    ScreenNotice::Show("Level " + std::to_string(level) + " cannot be played: " + error);
    Engine::Get().LoadScene(kMenuScene);
}

// Loaded on the first call and kept for the rest of the run. Unlike a track, a failed load is not
// tried again: the error is logged and the list stays as the loader left it, which may be empty,
// so the code that uses the cars has to cope with having none.
const std::vector<CarDefinition>& Cars() {
    static const std::vector<CarDefinition> cars = [] {
        std::vector<CarDefinition> out;
        std::string error;
        if (!LoadCarDefinitions(CarsFolder(), out, error)) DevLog::Write(error);
        return out;
    }();
    return cars;
}

Vec3 V(const trackfile::Vec3& v) {
    return {v[0], v[1], v[2]};
}

// Turns 8-bit channels into the 0 to 1 range, opaque: 51 becomes 0.2 and 255 becomes 1. Dividing
// by a float matters, since integer division would give 0 for everything below 255.
Color C(const trackfile::Rgb& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

// The track's own sky, and fog in its horizon colour so far pieces fade into it.
void UseTrackSky(GameObject& parent, const trackfile::TrackData& data, Material* sky) {
    // The settings object hangs under the level's slot, so each track brings its own sky and fog
    // instead of changing one set shared by all levels.
    auto& settings = GameObject::Create("RenderSettings", &parent).AddComponent<RenderSettings>();
    settings.skybox = sky;
    settings.fog = true;
    settings.fogColor = C(data.sky.horizon);
    settings.fogStartDistance = 120;
    settings.fogEndDistance = 600;
}

// A button bound to an operation and, when given, to its report operation too.
GameObject& BoundButton(GameObject& parent, const std::string& name, const Place& place,
                        const std::string& text, Component& target, std::string_view op,
                        std::string_view report = {}, Color color = {0.16f, 0.5f, 0.95f, 1}) {
    GameObject& button = ui::Button(parent, name, place, text, color);
    // The operation and its report are two bindings on the same button and the same target, so
    // both names have to be operations of that one component.
    ui::Bind(button, target, op);
    if (!report.empty()) ui::Bind(button, target, report);
    // There is nothing to fit when the text is empty, as on the double reward button, which gets
    // its own caption, or when an icon takes the text's place.
    if (!text.empty() && !ui::IconForLabel(text).replacesText) FitButtonLabel(button);
    return button;
}

GameObject& Covering(GameObject& parent, const std::string& name, const std::string& caption,
                     Color color = kCover) {
    GameObject& panel = ui::Panel(parent, name, Place::Fill(), color);
    // An empty caption leaves a bare panel, as LoadingPanelOut uses.
    if (!caption.empty())
        ui::Label(panel, "Caption", Place::Centre({0, 0}, {1200, 160}), caption, 72);
    return panel;
}

// Hands the scene's participants to a component that reaches another.
template <class T>
T& Handed(T& component, GameplayContext* context) {
    // Only the pointer is handed over here. Most of the context's own fields are filled at the end
    // of BuildGameplayScene, so a component must not read them while the scene is still being
    // built. Returning the component lets a call wrap AddComponent in place.
    component.context = context;
    RequireWired(component, "context", context);
    return component;
}

// Pointers collected while the scene is built, for wiring only; it owns none of the objects. The
// builders fill it in order, so a field is null until the step that creates its object has run:
// the cameras and cars come from BuildWorld, the sound effects from BuildSound.
struct Scene {
    GameplayContext* context = nullptr;
    LevelManager* level = nullptr;
    CarManager* cars = nullptr;
    CheckPointManager* checkpoints = nullptr;
    IntroTimeline* intro = nullptr;
    GameObject* mainCamera = nullptr;
    GameObject* soundEffects = nullptr;
    std::vector<GameObject*> carObjects;
};

// Fills a level's slot with its track and hooks the volumes, the cars and the intro onto it.
void BuildTrackInto(TrackSlot& slot, const Scene& scene) {
    std::string error;
    const trackfile::TrackData* data = TrackData(slot.level, error);
    // This comes before anything is added to the slot, so an unreadable track leaves no half-built
    // level behind.
    if (!data) return LeaveLevelWithoutTrack(slot.level, error);
    TrackBuildOptions options;
    options.parent = &slot.gameObject();
    options.mainCamera = scene.mainCamera;
    options.context = scene.context;
    BuiltTrack built = BuildTrack(*data, options);
    for (GameObject* checkpoint : built.checkpoints) {
        Handed(checkpoint->AddComponent<CheckPoint>(), scene.context);
        checkpoint->AddComponent<PassEffect>().kind = PassEffect::Kind::Ring;
    }
    Handed(built.finish->AddComponent<Endpoint>(), scene.context);
    built.finish->AddComponent<PassEffect>().kind = PassEffect::Kind::Confetti;
    // The car manager holds one finish and one route, and each slot that builds replaces them.
    // They therefore belong to the track built last, which has to be the one being driven for the
    // progress along it to make sense.
    scene.cars->finish = built.finish;
    std::vector<Vec3> centre;
    for (const trackfile::CentrePoint& p : data->centreLine) centre.push_back(V(p.position));
    scene.cars->route = RouteProgress(std::move(centre));
    for (GameObject* failure : built.failures)
        Handed(failure->AddComponent<FailureTrigger>(), scene.context);
    UseTrackSky(slot.gameObject(), *data, built.skyMaterial);

    const Vec3 spawn = V(data->start.spawn.position);
    const Quat heading = Quat::Euler(V(data->start.spawn.rotation));
    // All cars are moved to the start, not just the chosen one, so whichever is switched on
    // already stands there facing the right way.
    for (GameObject* car : scene.carObjects) {
        car->transform().SetPosition(spawn);
        car->transform().SetRotation(heading);
        AddCarAids(*car, data->carAids, scene.context);
    }

    // The intro flies from above the track ahead back to a place behind the car.
    std::vector<Vec3> path;
    const auto& line = data->centreLine;
    // Twelve points ahead, or the last point of a shorter line: with 8 points this is index 7, and
    // the middle stop below uses index 3. The track must have at least one centre point, because
    // size() is unsigned and 0 - 1 would wrap to a huge number.
    const std::size_t ahead = std::min<std::size_t>(line.size() - 1, 12);
    path.push_back(V(line[ahead].position) + Vec3{0, 14, 0});
    path.push_back(V(line[ahead / 2].position) + Vec3{0, 9, 0});
    // The offset is turned by the spawn's heading. Forward is +z in the car's frame, so the flight
    // ends 9 units behind the car and 3 up, whichever way the track starts.
    path.push_back(spawn + heading * Vec3{0, 3, -9});
    scene.intro->path = path;
    scene.intro->lookAt = spawn;
}

void BuildWorld(Scene& scene) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    auto& mainCamera = camera.AddComponent<Camera>();
    mainCamera.farClipPlane = 500;
    auto& chase = camera.AddComponent<ChaseCamera>();
    chase.distance = 15;
    chase.height = 7;
    chase.pitchAngle = 7;
    scene.mainCamera = &camera;
    scene.level->MainCameraComponent = &mainCamera;
    // Kept on the car manager as well, because BuildGameplayScene later takes the chase camera
    // from there for ActiveCarHookup.
    scene.cars->vehicleCamera = &chase;
    camera.AddComponent<CarEffects>();

    GameObject& cutscene = GameObject::Create("CutsceneCamera");
    cutscene.AddComponent<Camera>().depth = 1;
    scene.intro->camera = &cutscene;

    GameObject& light = GameObject::Create("Directional Light");
    light.transform().SetEulerAngles({50, -30, 0});
    scene.level->DirectionalLight = &light.AddComponent<Light>();

    GameObject& carsRoot = GameObject::Create("Cars");
    int carNumber = 0;
    for (const CarDefinition& definition : Cars()) {
        // The paint applied in the garage, when there is one: paint parts drawn in it.
        CarDefinition painted = definition;
        // Cars are numbered from 1 in the order of their definitions. The list does not yet hold
        // this car, so its size plus 1 is the number: the first car reads "CarColor1". The counter
        // passed to StyleOfCar below runs in step with it, and both must stay so for paint and
        // style to fit the same car.
        const auto stored = progress::StoredPaint(static_cast<int>(scene.carObjects.size()) + 1);
        // Paint parts turn white in this copy, and the stored colour goes separately into
        // look->paint. The shared definitions from Cars() are const and stay as loaded, so a car
        // without stored paint keeps the colours of its file.
        if (stored)
            for (BodyPart& part : painted.body)
                if (part.name == "paint") part.color = {1, 1, 1, 1};
        GameObject& car = BuildCar(painted, &carsRoot);
        auto* look = car.GetComponentInChildren<CarBody>(true);
        look->model =
            std::make_shared<const CarModel>(BuildCarModel(painted, StyleOfCar(++carNumber)));
        if (stored) look->paint = *stored;
        // Every car starts switched off; nothing in this build picks one.
        car.SetActive(false);
        scene.carObjects.push_back(&car);
        // These four lists run in parallel: index 0 is car 1 in each of them. Adding to all of
        // them in one pass keeps them aligned, so a car must never be skipped in just one list.
        scene.cars->Cars.push_back(&car);
        scene.cars->CarsRigidBodies.push_back(car.GetComponent<Rigidbody>());
        scene.cars->allCarsControllers.push_back(car.GetComponent<VehicleController>());
        scene.cars->carSpecs.push_back(definition.specs);
    }

    GameObject& levels = GameObject::Create("AllLevels");
    scene.level->AllLevels = &levels;
    for (int n = 1; n <= trackfile::kTrackCount; ++n) {
        GameObject& slotObject = GameObject::Create("Level" + std::to_string(n), &levels);
        // Switched off before the slot component is added, so no level is active when the build
        // ends. Level 1 goes to index 0 of Levels, level 2 to index 1, and so on.
        slotObject.SetActive(false);
        auto& slot = slotObject.AddComponent<TrackSlot>();
        slot.level = n;
        // The lambda keeps its own copy of the scene pointers, because the original is a local of
        // BuildGameplayScene and is gone once that returns. The copy is taken here, so what
        // BuildTrackInto uses, the context, main camera, cars and intro, must be set before this
        // loop; fields set later, such as soundEffects, do not reach it.
        slot.build = [scene](TrackSlot& s) { BuildTrackInto(s, scene); };
        scene.level->Levels.push_back(&slotObject);
    }
}

void BuildSound(Scene& scene) {
    GameObject& musicObject = GameObject::Create("Music");
    auto& music = musicObject.AddComponent<AudioSource>();
    music.loop = true;
    music.volume = 0.6f;
    scene.level->music = &music;
    scene.level->BGmusics = kLevelMusic;

    // Pause silences the group; the sound setting switches the one-shot source inside it, so
    // a resume never turns effects back on that the player switched off.
    GameObject& pauseSounds = GameObject::Create("GameSounds");
    GameObject& effects = GameObject::Create("SoundEffects", &pauseSounds);
    auto& oneShots = effects.AddComponent<AudioSource>();
    oneShots.playOnAwake = false;
    auto& sound = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    sound.audioClips = kEffectClips;
    sound.music = &musicObject;
    sound.audioSource = &oneShots;
    // The effects object stands here for its only source, which is also handed over as audioSource
    // and mainCameraSoundSource. Switching the object therefore covers both uses at once.
    sound.allsSound = {&effects};
    // Remembered for the end of BuildGameplayScene, where the engine and tyre sounds of each car
    // take this object as their switch.
    scene.soundEffects = &effects;
    sound.mainCameraSoundSource = &oneShots;
    scene.level->DisablePauseSounds = &pauseSounds;
    scene.context->soundManager = &sound;
}

void BuildHud(Scene& scene, GameObject& gameplay) {
    LevelManager& lm = *scene.level;
    // Places are given as an anchor, an offset and a size. The anchor {0, 1} is the top left
    // corner with y pointing up, so a positive x and a negative y move the button into the screen.
    BoundButton(gameplay, "PauseButton", Place::At({0, 1}, {40, -40}, {140, 140}), "II", lm,
                "Pause");
    lm.CurrentLevelText = ui::TextOf(
        ui::Label(gameplay, "LevelLabel", Place::At({0, 1}, {220, -60}, {360, 90}), "LVL: 1", 56));

    GameObject& timer =
        ui::Group(gameplay, "TimerObj", Place::At({0.5f, 1}, {-200, -40}, {360, 110}));
    lm.TimerObj = &timer;
    lm.Timer = ui::TextOf(ui::Label(timer, "Timer", Place::Fill(), "00:00", 84, kGold));
    timer.SetActive(false);

    // The speed on a round dial: a gold arc up to the car's top speed round the number; above
    // the pedals, clear of the car in the middle of the view.
    GameObject& speed = ui::Panel(
        gameplay, "Speedometer",
        Place::At({1, 0}, {-kControlMargin, kControlMargin + kControlSize + 24}, {190, 190}),
        {0, 0, 0, 0.55f});
    // The dial's lower edge lies at 40 + 190 + 24 = 254 units, while the pedals below it end at 40
    // + 190 = 230. Its place follows from the control sizes, so larger pedals push it up.
    speed.GetComponent<Image>()->round = true;
    // The gold disc is 170 units across and the face made after it 140, so a ring 15 units wide
    // remains visible. The face has to come after the disc, and the number and unit after the
    // face, or they would be covered.
    GameObject& arc = ui::Panel(speed, "Dial", Place::Centre({}, {170, 170}), kGold);
    auto* dial = arc.GetComponent<Image>();
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillAmount = 0;
    dial->round = true;
    // Decoration is taken out of the touch test, so that it does not catch presses; the face and
    // the progress bar do the same.
    dial->raycastTarget = false;
    scene.cars->speedDial = dial;
    GameObject& face =
        ui::Panel(speed, "Face", Place::Centre({}, {140, 140}), {0.07f, 0.08f, 0.12f, 1});
    face.GetComponent<Image>()->round = true;
    face.GetComponent<Image>()->raycastTarget = false;
    GameObject& number = ui::Label(speed, "Speed", Place::Centre({0, 10}, {140, 80}), "0", 72);
    number.GetComponent<Text>()->font = "title";
    scene.cars->speedText = number.GetComponent<Text>();
    ui::Label(speed, "Unit", Place::Centre({0, -40}, {140, 30}), "km/h", 24,
              {0.75f, 0.78f, 0.85f, 1});

    // A thin bar along the top: how much of the way to the finish is behind the car.
    GameObject& bar = ui::Panel(gameplay, "FinishProgress",
                                Place::At({0.5f, 1}, {-200, -16}, {560, 14}), {0, 0, 0, 0.5f});
    bar.GetComponent<Image>()->raycastTarget = false;
    // The fill spans the whole bar and fillAmount decides how much of it shows: 0.25 would show
    // 140 of the 560 units.
    GameObject& done = ui::Panel(bar, "Fill", Place::Fill(), {0.35f, 0.85f, 0.4f, 1});
    auto* progress = done.GetComponent<Image>();
    progress->type = Image::Type::Filled;
    progress->fillMethod = Image::FillMethod::Horizontal;
    progress->fillAmount = 0;
    progress->raycastTarget = false;
    scene.cars->finishProgress = progress;
    ui::Icon(bar, "Flag", Place::At({1, 0.5f}, {30, 0}, {44, 44}), ui::icon::kFlag, 40);

    GameObject& badge =
        ui::Group(gameplay, "AirTime", Place::At({0.5f, 1}, {-200, -190}, {220, 220}));
    // Shrunk to nothing rather than switched off: the badge cannot be seen, yet its object stays
    // active and only needs its scale raised to appear.
    badge.transform().SetLocalScale({0, 0, 0});
    lm.AirTime = &badge;
    ui::Panel(badge, "Ring", Place::Fill(), {0, 0, 0, 0.5f}).GetComponent<Image>()->round = true;
    GameObject& fill = ui::Panel(badge, "Fill", Place::Fill(), kGold);
    auto* fillImage = fill.GetComponent<Image>();
    fillImage->round = true;
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Radial360;
    fillImage->fillAmount = 0;
    fill.SetActive(false);
    lm.AirTime2 = fillImage;
    lm.AirTimeCounter = ui::TextOf(ui::Label(badge, "Counter", Place::Fill(), "x0", 72));

    // Starts off screen to the left, so that its slide to (0, 0) shows.
    GameObject& revive =
        ui::Button(gameplay, "ReviveButton",
                   {{0, 0.5f}, {0, 0.5f}, {-420, 0}, {300, 140}, {0, 0.5f}}, "Revive", kGreen);
    // The press goes to the checkpoint manager, while the level manager gets the button's object
    // and rectangle.
    ui::Bind(revive, *scene.checkpoints, "Revive");
    revive.SetActive(false);
    lm.ReviveButton = &revive;
    lm.ReviveButtonRectTransform = revive.GetComponent<RectTransform>();

    // Over the road ahead, above the car and the countdown's words.
    GameObject& hand = ui::Label(gameplay, "TutorialHand", Place::Centre({0, 230}, {1300, 80}),
                                 "Hold the pedal to drive, steer with the arrows", 44);
    // The hint has no inputs yet; ActiveCarHookup hands it those of the chosen car.
    hand.AddComponent<DriveHint>();
    hand.SetActive(false);
    lm.TutorialHand = &hand;
    GameObject& unlockAll =
        ui::Label(gameplay, "UnlockAllLevelsButton", Place::At({0, 1}, {40, -200}, {520, 60}),
                  "Unlock every level from the level map", 32);
    lm.UnlockAllLevelsButton = &unlockAll;
}

void BuildPanels(Scene& scene, GameObject& canvas) {
    LevelManager& lm = *scene.level;

    GameObject& pause = ui::Panel(canvas, "PausePanel", Place::Fill(), kPanel);
    ui::Label(pause, "Title", Place::Centre({0, 330}, {900, 120}), "Paused", 96);
    lm.ShowCurrentLevel = ui::TextOf(
        ui::Label(pause, "ShowCurrentLevel", Place::Centre({0, 220}, {700, 80}), "Level: 1", 56));
    BoundButton(pause, "ResumeButton", Place::Centre({0, 60}, {420, 120}), "Resume", lm, "Resume",
                {}, kGreen);
    // Home and Restart are shared by the pause, clear and fail panels. The report name is what
    // tells the panels apart: Pause_Home here, Win_Home and Lose_Home on the other two.
    BoundButton(pause, "HomeButton", Place::Centre({-200, -110}, {320, 110}), "Home", lm, "Home",
                "Pause_Home");
    BoundButton(pause, "RestartButton", Place::Centre({200, -110}, {320, 110}), "Restart", lm,
                "Restart", "Pause_Restart");
    pause.SetActive(false);
    lm.PausePanel = &pause;

    // Centred at every aspect. What sits low stays narrow: the large banner at the lower right
    // reaches far in on dense phones.
    GameObject& clear = ui::Panel(canvas, "LevelClearPanel", Place::Fill(), kPanel);
    ui::Label(clear, "Title", Place::Centre({0, 380}, {900, 120}), "Level Complete", 96);
    ui::TextOf(
        ui::Label(clear, "RewardCaption", Place::Centre({-140, 260}, {320, 80}), "Reward:", 56))
        ->alignment = Text::Anchor::MiddleRight;
    ui::Picture(clear, "RewardCoin", Place::Centre({70, 260}, {72, 72}), "coin");
    lm.LevelClearRewardText = ui::TextOf(ui::Label(
        clear, "LevelClearRewardText", Place::Centre({245, 260}, {250, 80}), "0", 64, kGold));
    lm.LevelClearRewardText->alignment = Text::Anchor::MiddleLeft;
    // The empty text keeps the button free for its own row of parts: the caption, the amount and
    // the coin are separate children set side by side, because the amount is a text field of its
    // own that the level manager holds.
    GameObject& twice = BoundButton(clear, "Get2XCoinsButton", Place::Centre({0, 140}, {520, 120}),
                                    "", lm, "Get2xCoins", {}, kGold);
    ui::Label(twice, "Caption", Place::Centre({-110, 0}, {260, 100}), "Double:", 48);
    lm.DoubleRewardShownText = ui::TextOf(
        ui::Label(twice, "DoubleRewardShownText", Place::Centre({90, 0}, {180, 100}), "0", 56));
    ui::Picture(twice, "Coin", Place::Centre({205, 0}, {60, 60}), "coin");
    lm.Get2XCoinsButton = &twice;
    // Centred on the same spot as the double reward button, {0, 140}, so the two would overlap if
    // shown together. This one starts hidden for that reason, as does the green mark beside the
    // reward.
    GameObject& after = ui::Label(clear, "LevelClearRewardAfterAdText",
                                  Place::Centre({0, 140}, {900, 200}), "", 40);
    after.SetActive(false);
    lm.LevelClearRewardAfterAdText = ui::TextOf(after);
    GameObject& doubled =
        ui::Panel(clear, "DoubleRewardedImage", Place::Centre({430, 260}, {90, 90}), kGreen);
    doubled.SetActive(false);
    lm.DoubleRewardedImage = &doubled;
    GameObject& next = BoundButton(clear, "NextButton", Place::Centre({0, 0}, {420, 120}), "Next",
                                   lm, "NextLevel", {}, kGreen);
    GameObject& restart =
        BoundButton(clear, "RestartButton", Place::Centre({170, -150}, {300, 110}), "Restart", lm,
                    "Restart", "Win_Restart");
    BoundButton(clear, "HomeButton", Place::Centre({-170, -150}, {300, 110}), "Home", lm, "Home",
                "Win_Home");
    lm.nextButton = &next;
    lm.restartButton = &restart;
    // The same button is handed over twice, as nextButton and as the only entry of this list, so a
    // replacement has to be set in both places.
    lm.NextButtons = {&next};
    clear.SetActive(false);
    lm.LevelClearPanel = &clear;
    clear.AddComponent<LevelClearPanel>();
    // Each panel rises into place whenever it is shown.
    auto& rise = clear.AddComponent<SlideUpUI>();
    rise.initialValue = -1080;
    rise.time = 0.5f;

    GameObject& failed = ui::Panel(canvas, "LevelFailPanel", Place::Fill(), kPanel);
    ui::Label(failed, "Title", Place::Centre({0, 330}, {900, 120}), "Level Failed", 96, kRed);
    BoundButton(failed, "RestartButton", Place::Centre({0, 120}, {420, 120}), "Restart", lm,
                "Restart", "Lose_Restart", kGreen);
    BoundButton(failed, "HomeButton", Place::Centre({-190, -40}, {340, 110}), "Home", lm, "Home",
                "Lose_Home");
    BoundButton(failed, "SkipButton", Place::Centre({190, -40}, {340, 110}), "Skip (video)", lm,
                "SkipLevel", {}, kGold);
    failed.SetActive(false);
    lm.LevelFailPanel = &failed;
    auto& fall = failed.AddComponent<SlideUpUI>();
    fall.initialValue = -1080;
    fall.time = 0.5f;
    // Made only now because it needs the rectangles of both the clear and the fail panel, and the
    // second of them has just been built.
    auto& motion = GameObject::Create("AnimationManager").AddComponent<AnimationManager>();
    motion.LevelClearPanel = clear.GetComponent<RectTransform>();
    motion.LevelFailedPanel = failed.GetComponent<RectTransform>();

    GameObject& congratulations =
        Covering(canvas, "CongratulationsPanel", "Congratulations!", kPanel);
    congratulations.SetActive(false);
    lm.CongratulationsPanel = &congratulations;

    GameObject& rate = ui::Panel(canvas, "rateUsPanel", Place::Fill(), kPanel);
    ui::Label(rate, "Title", Place::Centre({0, 340}, {1000, 120}), "Enjoying the game? Rate us!",
              72);
    for (int star = 1; star <= 5; ++star) {
        // The names run from btn_start1_pressed to btn_start5_pressed and have to match the level
        // manager's operations letter for letter, "start" included. The stars stand 200 units
        // apart round the middle: star 1 at x -400, star 3 at 0, star 5 at 400.
        const std::string op = "btn_start" + std::to_string(star) + "_pressed";
        ui::RatingStar(BoundButton(
            rate, "Star" + std::to_string(star),
            Place::Centre({-400.0f + 200.0f * static_cast<float>(star - 1), 170}, {160, 160}),
            std::to_string(star), lm, op, {}, kGold));
    }
    BoundButton(rate, "RateNowButton", Place::Centre({190, -40}, {340, 120}), "Rate now", lm,
                "btn_RateNow", {}, kGreen);
    BoundButton(rate, "NotNowButton", Place::Centre({-190, -40}, {340, 120}), "Not now", lm,
                "btn_RateUsnotNow");
    rate.SetActive(false);
    lm.rateUsPanel = &rate;

    // One row for each panel that holds a single large button. The last two members are addresses
    // of the level manager's own pointer fields, which lets one loop fill a different pair of
    // fields for every row.
    struct Tap {
        const char* panel;
        const char* button;
        const char* op;
        GameObject** panelField;
        Button** buttonField;
    };
    const Tap taps[] = {
        {"tapToContinueNextLevel", "tapToContinue", "btn_TapTOContinue", &lm.tapToContinueNextLevel,
         &lm.tapToContinue},
        {"tapToContinueHomePanel", "btn_tapToContinueHome", "btn_TapTOContinueHomeClick",
         &lm.tapToContinueHomePanel, &lm.btn_tapToContinueHome},
        {"tapToContinueRestart", "tapToRestart", "btn_RestartTapTOContinue",
         &lm.tapToContinueRestart, &lm.tapToRestart},
    };
    for (const Tap& tap : taps) {
        GameObject& panel = ui::Panel(canvas, tap.panel, Place::Fill(), kPanel);
        GameObject& button = BoundButton(panel, tap.button, Place::Centre({0, 40}, {760, 260}),
                                         "Tap to continue", lm, tap.op, {}, kGreen);
        panel.SetActive(false);
        *tap.panelField = &panel;
        *tap.buttonField = button.GetComponent<Button>();
    }
}

void BuildCovers(Scene& scene) {
    LevelManager& lm = *scene.level;
    // The number orders the canvases: the cutscene panel has 4, the driving controls 5, the
    // countdown 6, the main canvas 10, these covers 20 and the black cover 30. A loading cover
    // thus lies over the game and its panels, and the black image over everything here.
    GameObject& covers = ui::Canvas("Covers", 20);
    // The one cover that is left switched on, so the scene comes up hidden behind it; the other
    // covers and the black image start switched off.
    GameObject& out = Covering(covers, "LoadingPanelOut", "");
    lm.LoadingPanelOut = &out;
    GameObject& in = Covering(covers, "LoadingPanelIn", "Loading...");
    in.SetActive(false);
    lm.LoadingPanelIn = &in;
    GameObject& ad = Covering(covers, "LoadingAd_Panel", "Loading Ad...");
    ad.SetActive(false);
    lm.LoadingAd_Panel = &ad;
    GameObject& black = ui::Canvas("BlackCover", 30);
    GameObject& image = ui::Panel(black, "blackImage", Place::Fill(), {0, 0, 0, 1});
    image.SetActive(false);
    lm.blackImage = &image;
}

void BuildDrivingControls(Scene& scene) {
    GameObject& vehicleCanvas = ui::Canvas("VehicleCanvas", 5);
    auto& controls = vehicleCanvas.AddComponent<TouchDriveControls>();
    // Steering at the lower left edge, pedals at the lower right edge, the car between them. The
    // large banner shows only behind the panels, which hide these.
    auto pedal = [&](const char* name, Vec2 anchor, float x, const char* text, Color color) {
        auto* button =
            ui::Button(vehicleCanvas, name,
                       Place::At(anchor, {x, kControlMargin}, {kControlSize, kControlSize}), text,
                       color)
                .GetComponent<Button>();
        // A pedal counts for as long as it is held down, not once per press. No operation is bound
        // to it: the touch controls get the four button pointers instead.
        button->whileHeld = true;
        return button;
    };
    // Offset of the inner button of each pair: 40 + 190 + 30 = 260 units from the screen's edge.
    // On the right the offsets are negative, which puts the gas in the corner and the brake beside
    // it, towards the middle.
    constexpr float kNext = kControlMargin + kControlSize + kControlGap;
    controls.left = pedal("SteerLeft", {0, 0}, kControlMargin, "<", {1, 1, 1, 0.35f});
    controls.right = pedal("SteerRight", {0, 0}, kNext, ">", {1, 1, 1, 0.35f});
    controls.brake = pedal("Brake", {1, 0}, -kNext, "Brake", {0.8f, 0.22f, 0.2f, 0.6f});
    controls.gas = pedal("Gas", {1, 0}, -kControlMargin, "Gas", {0.18f, 0.62f, 0.3f, 0.6f});
    LevelManager& lm = *scene.level;
    // The pointers are copied at this moment, so BuildPanels and BuildCovers must have run first,
    // or the list would hold nulls. A new full-screen panel that hides the game has to be added
    // here too.
    controls.coveringPanels = {lm.PausePanel,
                               lm.LevelClearPanel,
                               lm.LevelFailPanel,
                               lm.CongratulationsPanel,
                               lm.rateUsPanel,
                               lm.tapToContinueNextLevel,
                               lm.tapToContinueHomePanel,
                               lm.tapToContinueRestart,
                               lm.LoadingAd_Panel,
                               lm.LoadingPanelIn};
    lm.VehicleCanvas = &vehicleCanvas;
}

// Hands the chosen car's parts to the controls and the camera once the car manager has set up.
class ActiveCarHookup : public Component {
    SKY_COMPONENT(ActiveCarHookup)
  public:
    // These five are set at the end of BuildGameplayScene, and Start uses them without checking,
    // so the component cannot be used with only some of them filled.
    CarManager* cars = nullptr;
    TouchDriveControls* controls = nullptr;
    ChaseCamera* chase = nullptr;
    LevelManager* level = nullptr;
    DriveHint* hint = nullptr;

    void Start() override {
        // No car when the car folder could not be read: nothing to hand over.
        VehicleController* car = cars->currentVehicleController;
        if (!car) return;
        // The controls, the hint and the level manager must all get the inputs of the same car,
        // otherwise the pedals would act on one car while the others follow another.
        controls->inputs = car->inputs;
        hint->inputs = car->inputs;
        level->vehicleMobileInputs = car->inputs;
        GameObject* target = car->gameObject().FindChild("CameraTarget");
        // A car without a child named "CameraTarget" is followed by its own origin.
        chase->target = target ? target : &car->gameObject();
    }
};

const ClassInfo& ActiveCarHookup::StaticInfo() {
    static const ClassInfo info = Describe<ActiveCarHookup>("ActiveCarHookup");
    return info;
}

}  // namespace

void BuildGameplayScene() {
    Scene scene;
    // The context comes before the managers because Handed gives each of them its address as it is
    // made. Its fields are still empty then and are filled further down.
    scene.context = &GameObject::Create("GameplayContext").AddComponent<GameplayContext>();
    // The controller first: its start builds the track the others stand on.
    scene.level =
        &Handed(GameObject::Create("LevelManager").AddComponent<LevelManager>(), scene.context);
    scene.level->timeRemaining = kTimerLevelSeconds;
    scene.checkpoints = &Handed(
        GameObject::Create("CheckPointManager").AddComponent<CheckPointManager>(), scene.context);
    GameObject& intro = GameObject::Create("StartCutScene");
    auto& cutScene = Handed(intro.AddComponent<StartCutScene>(), scene.context);
    scene.intro = &Handed(intro.AddComponent<IntroTimeline>(), scene.context);
    scene.intro->flightSeconds = kIntroFlightSeconds;
    scene.intro->countStepSeconds = kCountdownStepSeconds;
    scene.cars =
        &Handed(GameObject::Create("CarManager").AddComponent<CarManager>(), scene.context);

    BuildWorld(scene);
    // The cameras exist only after BuildWorld, so these two lines cannot move up to where the
    // cutscene component is created.
    cutScene.VehicleCamera = scene.level->MainCameraComponent;
    cutScene.CutsceneCamera = scene.intro->camera;
    BuildSound(scene);

    GameObject& canvas = ui::Canvas("Canvas", 10);
    // The canvas and the gameplay panel inside it are both switched off, so the HUD shows only
    // after both have been switched on.
    canvas.SetActive(false);
    scene.level->Canvas = &canvas;
    GameObject& gameplay = ui::Group(canvas, "GameplayPanel", Place::Fill());
    gameplay.SetActive(false);
    scene.level->GameplayPanel = &gameplay;
    BuildHud(scene, gameplay);
    BuildPanels(scene, canvas);
    BuildCovers(scene);
    // Comes after the panels and covers, whose pointers it copies, and before the hookup below,
    // which finds the touch controls through the VehicleCanvas set here.
    BuildDrivingControls(scene);

    // Above the hint and the countdown, clear of the readouts.
    GameObject& cutscenePanel = ui::Canvas("CutscenePanel", 4);
    ui::Label(cutscenePanel, "Caption", Place::Centre({0, 330}, {900, 100}), "Get ready!", 64);
    cutScene.CutscenePanel = &cutscenePanel;
    // The countdown's words, large and centred above the car; they outlast the cutscene panel.
    GameObject& countdown = ui::Canvas("CountdownCanvas", 6);
    cutScene.CountdownText = ui::TextOf(
        ui::Label(countdown, "Countdown", Place::Centre({0, 60}, {900, 200}), "", 180, kGold));

    // The sounds are found by position: child 6 of a car must stay the object that holds
    // EngineSound and CarSounds. A missing child or component is skipped without a message, so a
    // change in the order of a car's children would silence the car unnoticed or leave its sounds
    // without their switch.
    for (GameObject* car : scene.carObjects)
        if (GameObject* sounds = car->child(6)) {
            if (auto* engine = sounds->GetComponent<EngineSound>()) {
                engine->gameplayPanel = &gameplay;
                // The engine is a sound effect: the sound setting and the pause silence it too.
                engine->soundSwitch = scene.soundEffects;
            }
            if (auto* tyres = sounds->GetComponent<CarSounds>()) {
                tyres->gameplayPanel = &gameplay;
                tyres->soundSwitch = scene.soundEffects;
            }
        }

    // Created after everything it points to, since the controls, the hint and the chase camera are
    // looked up here through the managers that received them earlier.
    auto& hookup = GameObject::Create("ActiveCarHookup").AddComponent<ActiveCarHookup>();
    hookup.cars = scene.cars;
    hookup.controls = scene.level->VehicleCanvas->GetComponent<TouchDriveControls>();
    hookup.hint = scene.level->TutorialHand->GetComponent<DriveHint>();
    hookup.chase = scene.cars->vehicleCamera;
    hookup.level = scene.level;

    GameplayContext& context = *scene.context;
    context.levelManager = scene.level;
    context.carManager = scene.cars;
    context.checkPointManager = scene.checkpoints;
    context.startCutScene = &cutScene;
    // These four service pointers are read once, at this point. A service that comes into being or
    // is replaced after the build does not reach the context.
    context.rewarderAds = RewarderAds::instance;
    context.tarnwickAd = TarnwickAd::Instance;
    context.gameAnalytics = GameAnalytics::instance;
    context.smallBannerCanvas = SmallBannerCanvas::instance;
    // The level manager fills two roles in the context: it is also what components reach as the
    // HUD.
    context.hud = scene.level;
    // The checks stand at the very end because the references are set bit by bit all through this
    // function; run any earlier, they would meet fields that are still empty. RevivePosition,
    // named for the checkpoint manager, is not set during this build.
    context.RequireComplete();
    scene.level->RequireSetUp();
    scene.cars->RequireSetUp();
    RequireReferences(*scene.checkpoints, {"RevivePosition"});
    RequireReferences(cutScene, {});
    RequireReferences(*scene.intro, {});
}

}  // namespace sky
