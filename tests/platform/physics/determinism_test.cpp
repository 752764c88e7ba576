// Two runs of the same scene give bit-identical poses.
#include <cstring>
#include <vector>

#include "physics_fixture.h"

namespace sky::testing {
namespace {

std::vector<float> RunPile() {
    // World and engine are built anew for each run; the world comes first so that it is destroyed
    // last, after the objects the engine frees.
    PhysicsWorld world;
    Engine engine;
    engine.AddSystem(&world);
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {30, 1, 30};
    std::vector<GameObject*> boxes;
    // Offsets, tilts and masses vary with the index, so no two boxes start alike: box 11 starts at
    // y 13.1, turned 77 and 143 degrees, with mass 2.1.
    for (int i = 0; i < 12; ++i) {
        GameObject& b = GameObject::Create("Box");
        b.transform().SetPosition({0.3f * static_cast<float>(i % 3),
                                   1.0f + 1.1f * static_cast<float>(i),
                                   0.2f * static_cast<float>(i % 2)});
        b.transform().SetRotation(
            Quat::Euler({7.0f * static_cast<float>(i), 13.0f * static_cast<float>(i), 0}));
        b.AddComponent<BoxCollider>().size = {1, 1, 1};
        b.AddComponent<Rigidbody>().mass = 1 + 0.1f * static_cast<float>(i);
        boxes.push_back(&b);
    }
    for (int s = 0; s < 300; ++s) world.PhysicsStep(Time::kFixedStep);
    std::vector<float> out;
    for (GameObject* b : boxes) {
        const Vec3 p = b->transform().position();
        const Quat q = b->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsDeterminism, TwoRunsGiveBitIdenticalPoses) {
    const std::vector<float> a = RunPile();
    const std::vector<float> b = RunPile();
    ASSERT_EQ(a.size(), b.size());
    // Compares bits, so even 0.0 and -0.0 would differ; the size check must come first, or this
    // could read past the shorter list.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace sky::testing
