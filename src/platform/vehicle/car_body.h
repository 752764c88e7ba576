// The car's look for the renderer: simple coloured shapes in the car's frame, and its wheels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace sky {

struct CarModel;
class Material;

enum class BodyShape { Box = 0, Cylinder = 1 };

struct BodyPart {
    std::string name;
    BodyShape shape = BodyShape::Box;
    Vec3 center{};
    // Box: full size. Cylinder: x = diameter, y = length along its own y axis.
    Vec3 size{1, 1, 1};
    Vec3 rotation{};  // Euler degrees
    Color color{};
};

class CarBody : public Component {
    SKY_COMPONENT(CarBody)
  public:
    // The live ones, in creation order: the renderer reads these instead of every component.
    static const std::vector<CarBody*>& Live();
    void OnEnable() override;
    void OnDisable() override;

    std::vector<BodyPart> parts;
    // Wheels are cylinders of this size drawn at the wheel colliders' poses.
    float wheelRadius = 0.36f;
    float wheelWidth = 0.26f;
    Color wheelColor{0.1f, 0.1f, 0.1f, 1};
    // The body paint, which the paint shop recolours: parts named "paint" take it.
    Color paint{1, 1, 1, 1};
    // The code-made model drawn in place of the parts when set; its own paint is tinted by the
    // paint above, or replaced by the colour of paintMaterial (the showroom's paint shop).
    std::shared_ptr<const CarModel> model;
    const Material* paintMaterial = nullptr;
};

}  // namespace sky
