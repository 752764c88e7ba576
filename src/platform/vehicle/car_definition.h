// A car as its content file describes it: specs, tuning, collider and body; loading and building.
#pragma once

#include <string>
#include <vector>

#include "platform/vehicle/car_body.h"
#include "platform/vehicle/car_specs.h"
#include "platform/vehicle/vehicle_tuning.h"

namespace sky {

class VehicleController;

// The layer cars are on, so that rays cast from a car can leave it out.
inline constexpr int kVehicleLayer = 9;

struct CarDefinition {
    std::string name;
    CarSpecs specs;
    VehicleTuning tuning;
    Vec3 colliderCenter{0, 0.6f, 0};
    Vec3 colliderSize{1.8f, 0.6f, 4.0f};
    Color wheelColor{0.1f, 0.1f, 0.1f, 1};
    std::vector<BodyPart> body;
};

// Parses one car file's text; on failure returns false with a message naming the problem.
bool ParseCarDefinition(const std::string& text, CarDefinition& out, std::string& error);
bool LoadCarDefinition(const std::string& path, CarDefinition& out, std::string& error);
// The cars listed in order by the folder's cars.json ("cars": [file names]). A car file that
// cannot be read leaves error naming it (one line per car) and its slot filled by the first good
// car, and returns false; the other cars are loaded. out is left alone when no car loads.
bool LoadCarDefinitions(const std::string& folder, std::vector<CarDefinition>& out,
                        std::string& error);
// The game's own cars folder.
std::string CarsFolder();

// Builds a complete car under parent: body, collider, wheels, inputs, controller and sound.
// Children in order: 0 "Body", 1-4 the wheels FL FR BL BR, 5 "CameraTarget", 6 "Sounds".
GameObject& BuildCar(const CarDefinition& car, GameObject* parent = nullptr);

}  // namespace sky
