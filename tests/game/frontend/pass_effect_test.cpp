// The checkpoint ring and the finish confetti: a burst where the player's car enters, and only
// for the player's car.
#include "frontend/pass_effect.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/core/screen.h"
#include "platform/physics/physics.h"

namespace sky {
namespace {

class PassEffectTest : public ::testing::Test {
  protected:
    PassEffectTest() { engine.AddSystem(&world); }

    // A volume on the track's root with the effect, as the gameplay scene builds them.
    PassEffect& Volume(PassEffect::Kind kind, Vec3 at) {
        GameObject& root = GameObject::Create("Track");
        GameObject& v = GameObject::Create("Checkpoint1", &root);
        v.transform().SetPosition(at);
        auto& box = v.AddComponent<BoxCollider>();
        box.size = Vec3{10, 4, 2};
        box.isTrigger = true;
        GameObject::Create("RevivePoint", &v);
        auto& fx = v.AddComponent<PassEffect>();
        fx.kind = kind;
        return fx;
    }

    // A body flying through the volume at x along +z.
    GameObject& Car(float x, const char* tag) {
        GameObject& car = GameObject::Create("Car");
        car.tag = tag;
        car.transform().SetPosition({x, 0, -6});
        car.AddComponent<BoxCollider>().size = Vec3{1, 1, 2};
        auto& rb = car.AddComponent<Rigidbody>();
        rb.useGravity = false;
        engine.Frame();
        rb.SetVelocity({0, 0, 20});
        return car;
    }

    PhysicsWorld world;
    Engine engine;
};

TEST_F(PassEffectTest, ThePlayersCarSetsOffOneBurstWhereItEntersAndOthersNone) {
    PassEffect& ring = Volume(PassEffect::Kind::Ring, {0, 0, 0});
    Car(0, "Untagged");
    engine.RunFrames(40);
    EXPECT_EQ(ring.bursts(), 0);
    EXPECT_TRUE(ring.effect()->particles().empty());
    GameObject& car = Car(2, "Player");
    engine.RunFrames(40);
    EXPECT_EQ(ring.bursts(), 1);
    // The revive point stays the volume's first child.
    EXPECT_EQ(ring.gameObject().child(0)->name, "RevivePoint");
    const Vec3 at = ring.effect()->transform().position();
    EXPECT_NEAR(at.x, 2, 0.01f);
    EXPECT_LT(at.z, 0);  // where it came in, not where it is now
    EXPECT_GT(car.transform().position().z, 5);
    EXPECT_FALSE(ring.effect()->particles().empty());
    engine.RunFrames(30);  // a short flash: gone within a second
    EXPECT_TRUE(ring.effect()->particles().empty());
}

TEST_F(PassEffectTest, TheRingSpreadsFromACircleAndTheConfettiIsManyColoured) {
    PassEffect& ring = Volume(PassEffect::Kind::Ring, {0, 0, 0});
    PassEffect& confetti = Volume(PassEffect::Kind::Confetti, {30, 0, 0});
    Car(0, "Player");
    Car(30, "Player");
    engine.RunFrames(18);
    ASSERT_EQ(ring.bursts(), 1);
    ASSERT_EQ(confetti.bursts(), 1);
    const Vec3 centre = ring.effect()->transform().position();
    for (const auto& p : ring.effect()->particles()) {
        const Vec3 d = p.position - centre;
        const float across = std::sqrt(d.x * d.x + d.z * d.z);
        EXPECT_GT(across, ring.effect()->emitRadius * 0.99f);   // never inside the circle
        EXPECT_GT(d.x * p.velocity.x + d.z * p.velocity.z, 0);  // flying outwards
    }
    std::set<std::tuple<float, float, float>> shades;
    for (const auto& p : confetti.effect()->particles()) {
        const Color c = confetti.effect()->ColorOf(p);
        shades.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(shades.size(), confetti.effect()->colors.size());
    EXPECT_GT(confetti.effect()->colors.size(), 3u);
    // The same confetti over the screen, which the clear panel leaves visible; none for a ring.
    EXPECT_EQ(ring.screenEffect(), nullptr);
    const ParticleEffect* screen = confetti.screenEffect();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->onScreen);
    EXPECT_FALSE(screen->particles().empty());
    for (const auto& p : screen->particles()) {
        EXPECT_GE(p.position.x, 0);
        EXPECT_LE(p.position.x, static_cast<float>(Screen::width()));
    }
}

}  // namespace
}  // namespace sky
