// Per frame: airborne test on four wheels, air time, badge, camera targets, speed text.
#include "level/car_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "progress/keys.h"

namespace sky {

// Puts the stored car on the track and, each frame, updates the air-time badge, the chase camera,
// the speed display and the finish bar. SetCar, run from Start, hands the car's body and sounds to
// the level manager and keeps its controller and wheels for Update. Update tests the wheels first,
// because the result drives both the badge's fill, which IncreaseCounter turns into a count at the
// end, and AirTime, which picks the camera view. The context must be set before Start, which reads
// it at once.
CarManager* CarManager::instance = nullptr;

namespace {

template <class T>
T* At(const std::vector<T*>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size())
               ? items[static_cast<std::size_t>(index)]
               : nullptr;
}

// A missing wheel counts as off the ground, so without a complete set of wheels the car is
// airborne.
bool Grounded(const WheelCollider* wheel) {
    return wheel && wheel->isGrounded();
}

}  // namespace

const ClassInfo& CarManager::StaticInfo() {
    using C = CarManager;
    static const ClassInfo info =
        Describe<C>("CarManager")
            .Static("instance", &C::instance)
            .Field("context", &C::context)
            .Field("Cars", &C::Cars)
            .Field("CarsRigidBodies", &C::CarsRigidBodies)
            .Field("allCarsControllers", &C::allCarsControllers)
            // Each car's specs as (Speed, Braking, Handling).
            .Computed("carSpecs",
                      [](const C& c) {
                          std::vector<Vec3> out;
                          for (const CarSpecs& s : c.carSpecs)
                              out.push_back({s.Speed, s.Braking, s.Handling});
                          return out;
                      })
            .Field("vehicleCamera", &C::vehicleCamera)
            .Field("speedText", &C::speedText)
            .Field("speedDial", &C::speedDial)
            .Field("finishProgress", &C::finishProgress)
            .Field("finish", &C::finish)
            .Field("currentVehicleController", &C::currentVehicleController)
            .Field("FL", &C::FL)
            .Field("FR", &C::FR)
            .Field("BL", &C::BL)
            .Field("BR", &C::BR)
            .Field("AirCounter", &C::AirCounter)
            .Field("AirTime", &C::AirTime)
            .Field("cameraMoveSpeed", &C::cameraMoveSpeed)
            .Field("newTPSDistance", &C::newTPSDistance)
            .Field("newTPSHeight", &C::newTPSHeight)
            .Field("newTPSPitchAngle", &C::newTPSPitchAngle)
            .Field("currentCar", &C::currentCar)
            .Op("SetCarSpecs", &C::SetCarSpecs)
            .Op("DeactivateCurrentCar", &C::DeactivateCurrentCar)
            .Op("IncreaseCounter", &C::IncreaseCounter);
    return info;
}

void CarManager::Awake() {
    instance = this;
}

void CarManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CarManager::RequireSetUp() const {
    // The names listed are the references that may still be empty after set-up; they have to match
    // the field names given in StaticInfo.
    RequireReferences(*this, {"finish", "currentVehicleController", "FL", "FR", "BL", "BR"});
}

void CarManager::Start() {
    SetCar();
}

int CarManager::CarIndexFor(int car) const {
    // With seven cars, 7 gives element 6, while 0 and 8 both give element 0. An empty list gives 0
    // as well, which is why callers still go through At.
    return car >= 1 && car <= static_cast<int>(Cars.size()) ? car - 1 : 0;
}

void CarManager::SetCar() {
    currentCar = PlayerPrefs::GetInt(keys::CurrentCar, 1);
    const int index = CarIndexFor(currentCar);
    for (GameObject* car : Cars) car->SetActive(false);
    if (GameObject* car = At(Cars, index)) car->SetActive(true);
    LevelManager& level = *context->levelManager;
    // May be null when the list has no such element; CheckPointManager's Revive tests for that.
    level.mainCarRigidBody = At(CarsRigidBodies, index);
    currentVehicleController = At(allCarsControllers, index);
    if (currentVehicleController) {
        FL = currentVehicleController->wheelFL;
        FR = currentVehicleController->wheelFR;
        BL = currentVehicleController->wheelBL;
        BR = currentVehicleController->wheelBR;
    }
    // Needs currentCar and currentVehicleController, so it comes after both are set.
    SetCarSpecs();
    if (currentVehicleController)
        level.AllAudioSources = currentVehicleController->gameObject().child(6);
}

void CarManager::SetCarSpecs() {
    const auto index = static_cast<std::size_t>(CarIndexFor(currentCar));
    // A car without a specs entry keeps the values its controller already has.
    if (!currentVehicleController || index >= carSpecs.size()) return;
    currentVehicleController->maxSpeed = carSpecs[index].Speed;
    currentVehicleController->highSpeedSteerAngle = carSpecs[index].Handling;
}

void CarManager::DeactivateCurrentCar() {
    // Resolves the stored number as SetCar does, so a number outside the list turns off car 1, the
    // one driven in its place.
    const int index = CarIndexFor(PlayerPrefs::GetInt(keys::CurrentCar, 1));
    if (GameObject* car = At(Cars, index)) car->SetActive(false);
}

bool CarManager::Airborne() const {
    // On the track only with all four wheels down.
    return !(Grounded(FL) && Grounded(FR) && Grounded(BL) && Grounded(BR));
}

void CarManager::Update() {
    LevelManager& level = *context->levelManager;
    LevelHud& hud = *context->hud;
    const float dt = Time::deltaTime();
    // The share of the remaining gap the fill closes this frame: 0.04 at a frame of 0.02 seconds.
    // The cap at 1 keeps a long frame from overshooting.
    const float approach = std::min(1.0f, 2 * dt);
    Image& fill = *hud.AirTime2;
    Transform& badge = hud.AirTime->transform();

    // The badge's scale is asked for anew every frame; the newest request replaces the last.
    badgeScale_.Kill();
    if (!Airborne()) {
        badgeScale_ = TweenScale(badge, 0.0f, 0.5f);
        fill.gameObject().SetActive(false);
        AirCounter = 0;
        hud.AirTimeCounter->text = "x0";
        // The fill drains over several frames instead of dropping to 0, so after a short touch of
        // the ground the next jump starts with what is left.
        fill.fillAmount += (0 - fill.fillAmount) * approach;
        AirTime = 0;
    } else {
        // Once per rendered frame, by the physics step length: the reward follows the frame rate.
        level.airTime += Time::fixedUnscaledDeltaTime();
        badgeScale_ = TweenScale(badge, 1.0f, 0.25f);
        fill.gameObject().SetActive(true);
        fill.fillAmount += (1 - fill.fillAmount) * approach;
        AirTime += dt;
    }

    if (!level.isClear) {
        // Moves towards the targets chosen in the previous frame, as the new ones are picked
        // below; the first frame uses the starting values from the class. The cap at 1 stops a
        // long frame from carrying the view past its target.
        const float t = std::min(1.0f, dt * cameraMoveSpeed);
        vehicleCamera->distance = Lerp(vehicleCamera->distance, newTPSDistance, t);
        vehicleCamera->height = Lerp(vehicleCamera->height, newTPSHeight, t);
        vehicleCamera->pitchAngle = Lerp(vehicleCamera->pitchAngle, newTPSPitchAngle, t);
        // Half a second without a break in the air brings the far view, so small hops leave the
        // camera near. It pulls out at speed 0.5 and returns at 2, four times as fast, once
        // landing has set AirTime to 0.
        if (AirTime >= 0.5f) {
            cameraMoveSpeed = 0.5f;
            newTPSDistance = 15;
            newTPSHeight = 7;
            newTPSPitchAngle = 30;
        } else {
            cameraMoveSpeed = 2;
            newTPSDistance = 6.5f;
            newTPSHeight = 1.5f;
            newTPSPitchAngle = 5;
        }
    }

    if (currentVehicleController) {
        char text[48];
        // Cut before printing, since %.0f rounds: 99.7 shows as 99, not 100.
        std::snprintf(text, sizeof text, "%.0f", std::trunc(currentVehicleController->speed()));
        speedText->text = text;
    }
    if (currentVehicleController)
        speedDial->fillAmount = std::clamp(
            currentVehicleController->speed() / std::max(1.0f, currentVehicleController->maxSpeed),
            0.0f, 1.0f);
    ShowProgress();
    IncreaseCounter();
}

void CarManager::ShowProgress() {
    // No car when the cars could not be read; no line or finish when the track could not.
    if (!currentVehicleController) return;
    const Vec3 car = currentVehicleController->gameObject().transform().position();
    // The centre line takes precedence; the straight distance to the finish serves only when there
    // is no route.
    if (!route.empty()) {
        finishProgress->fillAmount = route.Share(car);
        return;
    }
    if (!finish) return;
    const Vec3 d = finish->transform().position() - car;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A negative value marks the start as not yet measured, so the first frame that gets here
    // fixes it, at 1 or more to keep the division valid. From 400 away, a car with 100 to go shows
    // 1 - 100 / 400 = 0.75; farther off than the start shows 0.
    if (startDistance_ < 0) startDistance_ = std::max(distance, 1.0f);
    finishProgress->fillAmount = std::clamp(1 - distance / startDistance_, 0.0f, 1.0f);
}

void CarManager::IncreaseCounter() {
    const LevelHud& hud = *context->hud;
    Image& fill = *hud.AirTime2;
    // At 60 frames a second an empty fill passes 0.9 after about 68 frames, some 1.1 seconds of
    // air. It is then emptied and fills again, so one long jump can count several times.
    if (fill.fillAmount <= 0.9f) return;
    ++AirCounter;
    fill.fillAmount = 0;
    Text* counter = hud.AirTimeCounter;
    // Built by insertion: GCC 12 at -O3 warns falsely (-Wrestrict) on "x" + to_string(...).
    std::string label = std::to_string(AirCounter);
    label.insert(label.begin(), 'x');
    counter->text = std::move(label);
    ShakeSettings shake;
    shake.strength = {10, 10, 10};
    shake.vibrato = 100;
    shake.randomness = 90;
    shake.snapping = false;
    shake.fadeOut = true;
    // A counter with a RectTransform is shaken through its anchored position, any other through
    // its plain transform.
    if (auto* rect = counter->gameObject().GetComponent<RectTransform>())
        ShakeAnchoredPosition(*rect, 0.25f, shake);
    else
        ShakePosition(counter->transform(), 0.25f, shake);
}

}  // namespace sky
