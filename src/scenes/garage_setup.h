// The garage's part of the menu scene: the car stage, the catalogue's panels, the paint shop and
// the camera rig, filled into the room the menu leaves for them.
#pragma once

#include <vector>

#include "platform/core/core.h"
#include "platform/vehicle/car_definition.h"

namespace sky {

class Material;
struct MenuGarageRoom;

// Runs at the end of the menu's set-up.
void BuildGarage(MenuGarageRoom& room);

// A car to look at, not to drive: its code-made model (car number 1..7 picks the style), painted
// in the given material's colour so that the paint shop recolours it.
GameObject& BuildShowroomCar(const CarDefinition& car, int carNumber, Material& paint,
                             GameObject& parent);

// The car stage under the menu's garage object; returns the place the rig follows.
struct GarageStage {
    GameObject* carPlace = nullptr;
    std::vector<GameObject*> cars;
    std::vector<Material*> paints;
    GameObject* paintParticles = nullptr;
};
GarageStage BuildGarageStage(GameObject& garageAndCars, const std::vector<CarDefinition>& cars);

}  // namespace sky
