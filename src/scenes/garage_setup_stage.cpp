// The garage's 3D stage: a turntable, the seven showroom cars with their paints, light and sparks.
#include <memory>
#include <string>

#include "platform/render/car_model.h"
#include "platform/render/render.h"
#include "progress/car_paint.h"
#include "scenes/garage_setup.h"

namespace sky {
namespace {

// Where the stage stands: the paint shop's fixed camera pose looks at it from here too.
constexpr Vec3 kStagePosition{40.58f, 40.71f, 93.11f};
// Turn about the vertical axis. The turntable, light, cars and particles are all children of the
// stage, so they turn with it and their own angles are relative to this one.
constexpr float kStageYaw = 20;

// Position, rotation and scale are local to the parent, so the piece follows it when the stage is
// moved or turned.
GameObject& Shape(GameObject& parent, const std::string& name, MeshRenderer::Primitive primitive,
                  Vec3 position, Vec3 scale, Vec3 rotation, Color color) {
    GameObject& o = GameObject::Create(name, &parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(rotation);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.primitive = primitive;
    r.color = color;
    return o;
}

ParticleEffect& Burst(GameObject& object, Color color, int count) {
    auto& fx = object.AddComponent<ParticleEffect>();
    fx.mode = ParticleEffect::Mode::Burst;
    fx.burstCount = count;
    fx.startColor = color;
    fx.startSpeed = 3;
    fx.lifetime = 1.2f;
    fx.gravity = 2;
    return fx;
}

}  // namespace

// Car numbers count from 1, while BuildGarageStage indexes from 0 and adds one. The body keeps a
// pointer to the paint rather than a copy, so the material must live as long as the car, and each
// car needs its own or two would change colour together.
GameObject& BuildShowroomCar(const CarDefinition& car, int carNumber, Material& paint,
                             GameObject& parent) {
    GameObject& root = GameObject::Create(car.name, &parent);
    auto& look = root.AddComponent<CarBody>();
    look.model = std::make_shared<const CarModel>(BuildCarModel(car, StyleOfCar(carNumber)));
    look.paintMaterial = &paint;
    return root;
}

// Entry i of out.cars and of out.paints both belong to car number i + 1. Keep the two pushes
// together in the loop, or a paint would be matched with the wrong car.
GarageStage BuildGarageStage(GameObject& stage, const std::vector<CarDefinition>& cars) {
    GarageStage out;
    stage.transform().SetPosition(kStagePosition);
    stage.transform().SetEulerAngles({0, kStageYaw, 0});
    Shape(stage, "Turntable", MeshRenderer::Primitive::Cylinder, {0, -0.05f, 0}, {7, 0.1f, 7}, {},
          {0.22f, 0.24f, 0.3f, 1});
    GameObject& light = GameObject::Create("GarageLight", &stage);
    light.transform().SetLocalEulerAngles({50, -30, 0});
    light.AddComponent<Light>().shadows = Light::Shadows::Soft;

    out.carPlace = &GameObject::Create("CarPlace", &stage);
    GameObject& paints = GameObject::Create("CarPaints", &stage);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        auto& paint =
            GameObject::Create("Paint" + std::to_string(i + 1), &paints).AddComponent<Material>();
        // The definition's own colour goes in first as the default. If several body parts are
        // called "paint", the last one wins.
        for (const BodyPart& part : cars[i].body)
            if (part.name == "paint") paint.color = part.color;
        // Runs after the default so that a stored colour replaces it. Without one, the default
        // stays. Index 0 asks for car 1.
        if (const auto stored = progress::StoredPaint(static_cast<int>(i) + 1))
            paint.color = *stored;
        // The cars all share carPlace with no offset of their own, so they stand on the same spot.
        GameObject& car = BuildShowroomCar(cars[i], static_cast<int>(i) + 1, paint, *out.carPlace);
        // Nose towards the camera, which looks down the stage's +z from behind.
        car.transform().SetLocalEulerAngles({0, 180, 0});
        out.cars.push_back(&car);
        out.paints.push_back(&paint);
    }
    GameObject& particles = GameObject::Create("ColorPainterParticles", &stage);
    particles.transform().SetLocalPosition({0, 1.2f, 0});
    Burst(particles, {0.9f, 0.9f, 1, 1}, 80);
    out.paintParticles = &particles;
    return out;
}

}  // namespace sky
