// A flat test ground with one car from the game's content, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle.h"

namespace sky::testing {

inline const std::vector<CarDefinition>& GameCars() {
    static const std::vector<CarDefinition> cars = [] {
        std::vector<CarDefinition> out;
        std::string error;
        EXPECT_TRUE(LoadCarDefinitions(CarsFolder(), out, error)) << error;
        return out;
    }();
    return cars;
}

class VehicleFixture : public ::testing::Test {
  protected:
    VehicleFixture() {
        engine.AddSystem(&world);
        engine.AddSystem(&driving);
    }

    GameObject& Ground(Vec3 center, Vec3 size, int layer = 0) {
        GameObject& g = GameObject::Create("Ground");
        g.layer = layer;
        g.transform().SetPosition(center);
        g.AddComponent<BoxCollider>().size = size;
        return g;
    }

    // Car number n (1-based) standing at position, heading along +z.
    VehicleController& Car(int n, Vec3 position = {0, 0.4f, 0}) {
        const auto& cars = GameCars();
        EXPECT_GE(cars.size(), static_cast<std::size_t>(n));
        GameObject& car = BuildCar(cars[static_cast<std::size_t>(n - 1)]);
        car.transform().SetPosition(position);
        return *car.GetComponent<VehicleController>();
    }

    void Steps(int n) {
        // Each step stands for a frame of its own: the driving controls write before it, its
        // trigger enters are delivered after it.
        for (int i = 0; i < n; ++i) {
            driving.WriteDriveInputs();
            world.PhysicsStep(Time::kFixedStep);
            world.AfterPhysics();
        }
    }

    PhysicsWorld world;
    DriveControlsPhase driving;
    Engine engine;
};

}  // namespace sky::testing
