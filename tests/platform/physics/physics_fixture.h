// A small physics scene for tests: an engine, a world and helpers to place boxes and bodies.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace sky::testing {

class PhysicsFixture : public ::testing::Test {
  protected:
    PhysicsFixture() { engine.AddSystem(&world); }

    void Steps(int n) {
        // Each step stands for a frame of its own: its trigger enters are delivered after it.
        for (int i = 0; i < n; ++i) {
            world.PhysicsStep(Time::kFixedStep);
            world.AfterPhysics();
        }
    }

    // A static box, or a trigger volume when trigger is set.
    GameObject& StaticBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0,
                          bool trigger = false) {
        GameObject& o = GameObject::Create(name);
        o.layer = layer;
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }

    GameObject& DynamicBox(const std::string& name, Vec3 position, Vec3 size, float mass = 1) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>().size = size;
        o.AddComponent<Rigidbody>().mass = mass;
        return o;
    }

    // Declared before the engine so that it outlives the objects the engine frees.
    PhysicsWorld world;
    Engine engine;
};

}  // namespace sky::testing
