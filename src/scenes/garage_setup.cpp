// The garage's menu set-up: catalogue panels, locks and video buttons, arrows and confirm, the
// paint shop's picker and buttons, the camera rig and its drag input.
#include "scenes/garage_setup.h"

#include <string>

#include "frontend/frontend.h"
#include "frontend/motion_effects.h"
#include "garage/garage.h"
#include "platform/render/render.h"
#include "platform/ui/color_picker.h"
#include "scenes/menu_scene.h"
#include "scenes/ui_builder.h"

namespace sky {

using ui::Place;

namespace {

constexpr Color kBox{0.13f, 0.16f, 0.24f, 0.92f};
constexpr Color kLock{0.05f, 0.05f, 0.08f, 0.97f};
constexpr Color kBarBack{0.25f, 0.27f, 0.33f, 1};
constexpr Color kBar{0.3f, 0.8f, 0.45f, 1};
constexpr Color kBlue{0.16f, 0.5f, 0.95f, 1};
constexpr Color kGreen{0.2f, 0.7f, 0.35f, 1};
constexpr Color kOrange{0.95f, 0.55f, 0.15f, 1};
constexpr Color kGold{1, 0.85f, 0.3f, 1};

// Shown prices; cars are unlocked by videos, never bought with coins.
constexpr int kPrices[] = {25000, 0, 5000, 10000, 15000, 20000, 25000};
// The balance a paint job needs; each job takes the fixed charge.
constexpr int kPaintPrice = CarPaintManager::kPaintCharge;

std::string Number(float v) {
    return std::to_string(static_cast<int>(v));
}

GameObject& BoundButton(GameObject& parent, const char* name, const Place& place,
                        const std::string& text, Color color, Component& target,
                        std::string_view op, Value arg = {}) {
    GameObject& button = ui::Button(parent, name, place, text, color);
    ui::Bind(button, target, op, std::move(arg));
    FitButtonLabel(button);
    return button;
}

struct SpecRow {
    FillBarAnimation* bar;
    NumberCountAnimation* number;
};

// A label that holds a figure: its text is the figure, the garage sets the value behind it.
NumberCountAnimation& NumberLabel(GameObject& parent, const char* name, const Place& place,
                                  const std::string& text, int size) {
    GameObject& o = ui::Label(parent, name, place, text, size, kGold);
    return o.AddComponent<NumberCountAnimation>();
}

SpecRow Row(GameObject& box, const char* title, float y, float value) {
    GameObject& label = ui::Label(box, std::string(title) + "Label",
                                  Place::At({0, 1}, {30, y}, {160, 50}), title, 32);
    label.GetComponent<Text>()->alignment = Text::Anchor::MiddleLeft;
    FitLabel(label);
    GameObject& back = ui::Panel(box, std::string(title) + "Bar",
                                 Place::At({0, 1}, {200, y - 12}, {180, 26}), kBarBack);
    GameObject& fill = ui::Panel(back, "Fill", Place::Fill(), kBar);
    auto* image = fill.GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0;
    auto& bar = fill.AddComponent<FillBarAnimation>();
    bar.fillbar = image;
    auto& number = NumberLabel(box, (std::string(title) + "Amount").c_str(),
                               Place::At({1, 1}, {-20, y}, {80, 50}), Number(value), 32);
    return {&bar, &number};
}

// One car's info panel: name, price and the three specs rows; it slides in from the right.
GameObject& InfoPanel(GameObject& carPanel, const CarDefinition& car, int price,
                      GarageManager& garage) {
    GameObject& box =
        ui::Panel(carPanel, "Info", Place::At({1, 0.5f}, {-40, 60}, {480, 520}), kBox);
    auto& slide = box.AddComponent<SlideLeftUI>();
    slide.initialValue = 600;
    slide.time = 0.35f;
    ui::Label(box, "Name", Place::At({0.5f, 1}, {0, -20}, {440, 70}), car.name, 52);
    ui::Label(box, "PriceLabel", Place::At({0, 1}, {30, -110}, {170, 50}), "PRICE", 32)
        .GetComponent<Text>()
        ->alignment = Text::Anchor::MiddleLeft;
    garage.CarPricesAmount.push_back(&NumberLabel(
        box, "Price", Place::At({1, 1}, {-20, -110}, {240, 50}), std::to_string(price), 36));
    const SpecRow speed = Row(box, "SPEED", -200, car.specs.Speed);
    const SpecRow brake = Row(box, "BRAKE", -280, car.specs.Braking);
    const SpecRow handling = Row(box, "HANDLING", -360, car.specs.Handling);
    garage.SpeedFillBars.push_back(speed.bar);
    garage.BrakeFillBars.push_back(brake.bar);
    garage.HandlingFillBars.push_back(handling.bar);
    garage.SpeedAmount.push_back(speed.number);
    garage.BrakeAmount.push_back(brake.number);
    garage.HandlingAmount.push_back(handling.number);
    return box;
}

// The lock lies over the confirm button, so a locked car cannot be chosen; cars 3 to 7 carry
// their watch-video button on it, and cars 4 to 7 the count of videos still needed.
GameObject& Lock(GameObject& carPanel, int car, GarageManager& garage) {
    GameObject& lock = ui::Panel(carPanel, "Lock", Place::At({0, 0}, {665, 25}, {600, 120}), kLock);
    ui::Label(lock, "Locked", Place::At({0, 0.5f}, {20, 0}, {220, 80}), "LOCKED", 40, kGold);
    const int needed = GarageManager::VideosNeeded(car);
    if (needed == 0) return lock;
    static constexpr std::string_view kOps[] = {"BuyCarWithRewarded3", "BuyCarWithRewarded4",
                                                "BuyCarWithRewarded5", "BuyCarWithRewarded6",
                                                "BuyCarWithRewarded7"};
    BoundButton(lock, "WatchVideo", Place::At({1, 0.5f}, {-15, 0}, {320, 90}), "WATCH VIDEO",
                kOrange, garage, kOps[car - 3]);
    const std::string hint = needed == 1
                                 ? "WATCH 1 VIDEO TO UNLOCK THIS CAR"
                                 : "WATCH " + std::to_string(needed) + " VIDEOS TO UNLOCK THIS CAR";
    GameObject& label =
        ui::Label(lock, "VideosNeeded", Place::At({0.5f, 1}, {0, 60}, {600, 50}), hint, 30, kGold);
    FitLabel(label);
    Text** fields[] = {&garage.RewardedTxtCar4, &garage.RewardedTxtCar5, &garage.RewardedTxtCar6,
                       &garage.RewardedTxtCar7};
    if (car >= 4) *fields[car - 4] = label.GetComponent<Text>();
    return lock;
}

// Adds a listener in front of those the menu gave the button.
void BindFirst(GameObject& button, Component& target, std::string_view op, Value arg = {}) {
    auto& click = button.GetComponent<Button>()->onClick;
    const std::vector<Button::Listener> old = click.listeners();
    click.RemoveAllListeners();
    ui::Bind(button, target, op, std::move(arg));
    for (const Button::Listener& l : old) click.AddListener(l.name, l.run, l.arg);
}

void BuildPaintShop(MenuGarageRoom& room, CarPaintManager& paint, CameraFollowScript& input,
                    GarageManager& garage) {
    MainManager& menu = room.menu;
    auto& picker = room.colorWheel.AddComponent<ColorPicker>();
    auto& slide = room.colorWheel.AddComponent<UI_SlideIn>();
    slide.slideType = SlideType::FromLeft;
    // Most of the way home within a few frames, even at a low frame rate.
    slide.smooth = 0.35f;
    // Hidden at set-up, so the first opening slides in from its home place.
    room.colorWheel.SetActive(false);
    paint.colorPicker = &picker;

    GameObject* open = room.garagePanel.FindChild("Paint");
    if (open) {
        garage.PaintCarButton = open;
        // The paint view replaces the garage view; the picker then takes the drags.
        BindFirst(*open, menu, "ShowGaragePanel", Value(false));
        ui::Bind(*open, paint, "StartPaintcar");
        ui::Bind(*open, input, "SetInControl", Value(true));
    }
    if (GameObject* back = room.paintCarPanel.FindChild("Back")) {
        auto& click = back->GetComponent<Button>()->onClick;
        click.RemoveAllListeners();
        ui::Bind(*back, paint, "ReturnToAppliedColor");
        ui::Bind(*back, input, "SetInControl", Value(false));
    }
    BoundButton(room.paintCarPanel, "Apply", Place::At({0, 0}, {255, 40}, {260, 90}),
                "APPLY " + std::to_string(CarPaintManager::kPaintCharge), kGreen, paint,
                "ApplyColor");
    ui::Label(room.paintCarPanel, "PaintHint", Place::At({0, 0.5f}, {60, 260}, {400, 60}),
              "PICK A COLOUR", 36, kGold);
}

}  // namespace

void BuildGarage(MenuGarageRoom& room) {
    MainManager& menu = room.menu;
    std::vector<CarDefinition> cars;
    std::string error;
    if (!LoadCarDefinitions(CarsFolder(), cars, error)) DevLog::Write("Garage cars: " + error);

    GarageStage stage = BuildGarageStage(room.garageAndCars, cars);
    if (menu.SparkParticles) {
        menu.SparkParticles->SetParent(&room.garageAndCars);
        menu.SparkParticles->transform().SetLocalPosition({0, 0.3f, 0});
        auto& sparks = menu.SparkParticles->AddComponent<ParticleEffect>();
        sparks.burstCount = 60;
        sparks.startSpeed = 5;
    }

    GameObject& holder = GameObject::Create("GarageManager");
    auto& garage = holder.AddComponent<GarageManager>();
    garage.context = &room.context;
    garage.MaxSpeed = 220;
    garage.MaxBrake = 100;
    garage.Maxhandling = 20;
    garage.Cars = stage.cars;

    GameObject& controls = ui::Group(room.garagePanel, "GarageControls", Place::Fill());
    BoundButton(controls, "Previous", Place::At({0, 0.5f}, {40, 0}, {120, 160}), "<", kBlue, garage,
                "ChangeCar", Value(-1));
    BoundButton(controls, "Next", Place::At({1, 0.5f}, {-560, 0}, {120, 160}), ">", kBlue, garage,
                "ChangeCar", Value(1));
    GameObject& choose = BoundButton(controls, "Choose", Place::At({0, 0}, {685, 40}, {200, 90}),
                                     "CHOOSE", kGreen, garage, "SetCarPlayerPref");
    // Confirming closes the garage view only; the main panel comes back as with Back.
    ui::Bind(choose, menu, "ShowMainPanel", Value(true));
    GameObject& panels = ui::Group(controls, "CarPanels", Place::Fill());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const int car = static_cast<int>(i) + 1;
        const int price = i < std::size(kPrices) ? kPrices[i] : 0;
        GameObject& panel = ui::Group(panels, "CarPanel" + std::to_string(car), Place::Fill());
        InfoPanel(panel, cars[i], price, garage);
        garage.CarPanels.push_back(&panel);
        garage.CarLocks.push_back(&Lock(panel, car, garage));
        garage.CarsPrices.push_back(price);
        garage.carSpecs.push_back(cars[i].specs);
    }
    // Before any bar is shown: the bars animate towards these values whenever they appear.
    garage.SetSpecs();

    auto& rig = room.cameraRig.AddComponent<FollowPlayer>();
    rig.player = stage.carPlace;
    rig.damping = 4;
    rig.low = -10;
    rig.high = 25;
    menu.CameraFollowPlayer = &rig;
    auto& input = GameObject::Create("GarageCameraInput").AddComponent<CameraFollowScript>();
    input.followPlayer = &rig;
    input.Canvas = &controls;

    auto& paint = GameObject::Create("CarPaintManager").AddComponent<CarPaintManager>();
    paint.context = &room.context;
    paint.garageManager = &garage;
    paint.PaintPrice = kPaintPrice;
    paint.CarMaterials = stage.paints;
    paint.ColorPainterParticles = stage.paintParticles;
    BuildPaintShop(room, paint, input, garage);
}

}  // namespace sky
