// Low-poly car models made by code from a car's definition: a body mesh split into material
// slots, one wheel mesh that spins and steers, and where the wheels sit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/car_definition.h"

namespace sky {

// The material slots of a car, in the order the ranges of a mesh come in.
enum class CarPart {
    Paint,       // body panels, cabin, mirrors, lip spoilers: the paint shop's colour covers them
    Trim,        // bumpers, grille, skirts, wings and their struts, racks: dark plastic
    Glass,       // windows
    Headlight,   // always lit
    BrakeLight,  // dim red, glowing while braking
    Tyre,
    Rim,
};
inline constexpr int kCarPartCount = 7;
std::string_view ToString(CarPart part);
// A plain colour for each slot (Paint: white, to be multiplied by the car's paint).
Color DefaultColor(CarPart part);

struct ModelVertex {
    Vec3 position;
    Vec3 normal;  // unit length
    float u = 0, v = 0;
};

// A contiguous run of a mesh's indices.
struct IndexRange {
    std::uint32_t first = 0;  // index of the first index
    std::uint32_t count = 0;  // a multiple of three
};

struct PartRange {
    CarPart part = CarPart::Paint;
    IndexRange indices;
};

// One closed piece of a mesh (a box, a window pane, a tyre); convex ones are convex by design.
struct Solid {
    IndexRange indices;
    bool convex = false;
};

struct ModelMesh {
    std::vector<ModelVertex> vertices;
    // Three per triangle, wound so that (b - a) x (c - a) points outside, as MeshShape's are.
    std::vector<std::uint32_t> indices;
    // In CarPart order, one per slot the mesh uses; together they cover every index once.
    std::vector<PartRange> parts;
    // Every closed piece, each inside one part's range.
    std::vector<Solid> solids;

    // The range of a slot, or nullptr when the mesh has none of it.
    const PartRange* Find(CarPart part) const;
};

// Each car's look: how its body, cabin, spoiler and roof are shaped.
enum class CarStyle { Sedan, Hatchback, Offroad, Coupe, Pickup, Sports, Supercar };
// The style of car number 1..7 (the garage's numbering); numbers outside give Sedan.
CarStyle StyleOfCar(int carNumber);

struct CarModel {
    // In the car's frame (+x right, +y up, +z forward, origin at the centre of mass): the body's
    // "Body" object draws it unmoved.
    ModelMesh body;
    // One wheel centred on the origin, its axle along x, rims on both faces so that it serves
    // either side: spin it about x, steer it about y, place it at a wheel centre.
    ModelMesh wheel;
    // FL, FR, BL, BR: the wheel centres with the suspension at rest, in the car's frame.
    std::array<Vec3, 4> wheelCentres{};
    // The car's own body colour (its first "paint" part), which the paint shop's colour tints.
    Color paint{1, 1, 1, 1};
};

// Sizes come from the definition: the first body part named "paint" is the lower body, the
// second the cabin (the collider stands in when they are missing), the tuning gives the wheels.
CarModel BuildCarModel(const CarDefinition& car, CarStyle style);

}  // namespace sky
