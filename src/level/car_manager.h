// The player's car in the level: the chosen car active with its specs, air time, the air-time
// badge, the chase camera's near and far views, and the speedometer.
#pragma once

#include <vector>

#include "level/route_progress.h"
#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "platform/vehicle/car_specs.h"

namespace sky {

class ChaseCamera;
class GameplayContext;
class Rigidbody;
class Text;
class VehicleController;
class WheelCollider;

class CarManager : public Component {
    SKY_COMPONENT(CarManager)
  public:
    static CarManager* instance;
    // The scene's participants, handed over by its set-up.
    GameplayContext* context = nullptr;

    // Element i is car i + 1, as "CurrentCar" and the garage number them.
    std::vector<GameObject*> Cars;
    std::vector<Rigidbody*> CarsRigidBodies;
    std::vector<VehicleController*> allCarsControllers;
    std::vector<CarSpecs> carSpecs;
    ChaseCamera* vehicleCamera = nullptr;
    Text* speedText = nullptr;
    // The HUD's speed dial (a radial fill up to the car's top speed) and the bar of the way to the
    // finish: the share of the track's centre line behind the car, or without a line the
    // straight-line distance to the finish from where the car set off.
    Image* speedDial = nullptr;
    Image* finishProgress = nullptr;
    GameObject* finish = nullptr;
    RouteProgress route;
    VehicleController* currentVehicleController = nullptr;
    WheelCollider* FL = nullptr;
    WheelCollider* FR = nullptr;
    WheelCollider* BL = nullptr;
    WheelCollider* BR = nullptr;
    int AirCounter = 0;
    float AirTime = 0;
    float cameraMoveSpeed = 15;
    float newTPSDistance = 15;
    float newTPSHeight = 7;
    float newTPSPitchAngle = 7;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Asserts, once after set-up, that every reference it gives is there; the active car's parts
    // and the finish come later, from the car and the track.
    void RequireSetUp() const;

    void SetCarSpecs();
    void DeactivateCurrentCar();
    void IncreaseCounter();

    // The car element a stored car number drives: a number outside the list drives car 1.
    int CarIndexFor(int car) const;

  private:
    void SetCar();
    bool Airborne() const;

    void ShowProgress();

    int currentCar = 0;
    float startDistance_ = -1;
    Tween badgeScale_;
};

}  // namespace sky
