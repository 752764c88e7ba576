// Ray casts: closest hit on the masked layers, within the length, triggers only when asked.
#include <cmath>

#include "physics_fixture.h"

namespace sky::testing {
namespace {

class RaycastTest : public PhysicsFixture {
  protected:
    RaycastTest() {
        // Along the ray from y = 10 downwards: a trigger at 6, a layer-5 slab at 4, layer 3 at 0.
        StaticBox("Volume", {0, 6, 0}, {4, 1, 4}, 5, true);
        // With a half height of 0.5 the tops lie at y 6.5, 4.5 and 0.5, which a ray from y = 10
        // meets after 3.5, 5.5 and 9.5 m.
        StaticBox("Upper", {0, 4, 0}, {4, 1, 4}, 5);
        StaticBox("Lower", {0, 0, 0}, {4, 1, 4}, 3);
    }
};

TEST_F(RaycastTest, HitsTheClosestColliderOnTheMaskedLayers) {
    struct Case {
        LayerMask mask;
        float length;
        bool triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // Mask and trigger flag must both let a collider through: in the last row triggers are asked
    // for, but the volume is on layer 5, outside the mask, so the ray reaches the lower slab.
    const Case cases[] = {
        {kAllLayers, 100, false, "Upper", 5.5f},
        {LayerBit(5), 100, false, "Upper", 5.5f},
        {LayerBit(3), 100, false, "Lower", 9.5f},
        {LayerBit(3) | LayerBit(5), 100, false, "Upper", 5.5f},
        {LayerBit(7), 100, false, nullptr, 0},
        {kAllLayers, 5.4f, false, nullptr, 0},  // stops just short of the upper slab
        {kAllLayers, 100, true, "Volume", 3.5f},
        {LayerBit(3), 100, true, "Lower", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " length " << c.length);
        RaycastHit hit;
        const bool found = world.Raycast({0, 10, 0}, {0, -1, 0}, hit, c.length, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    }
}

TEST_F(RaycastTest, ReportsTheBodyAndWhichOfItsCollidersWasHit) {
    GameObject& car = GameObject::Create("Car");
    car.layer = 8;
    car.transform().SetPosition({20, 0, 0});
    auto& chassis = car.AddComponent<BoxCollider>();
    chassis.size = {2, 1, 4};
    auto& roof = car.AddComponent<BoxCollider>();
    roof.size = {1, 0.5f, 1};
    roof.center = {0, 1, 0};
    // The body joins after both colliders and no step runs before the casts, so the cast itself
    // has to see the new body and shapes.
    auto& rb = car.AddComponent<Rigidbody>();
    RaycastHit hit;
    // Over the centre the roof top at y 1.25 comes before the chassis top at 0.5; at z 1.5 the ray
    // passes the roof, which ends at z 0.5.
    ASSERT_TRUE(world.Raycast({20, 10, 0}, {0, -1, 0}, hit, 20, LayerBit(8)));
    EXPECT_EQ(hit.collider, &roof);
    EXPECT_EQ(hit.rigidbody, &rb);
    ASSERT_TRUE(world.Raycast({20, 10, 1.5f}, {0, -1, 0}, hit, 20, LayerBit(8)));
    EXPECT_EQ(hit.collider, &chassis);
}

TEST_F(RaycastTest, ShortRaysOnLongAndTurnedBoxesAreExact) {
    // Wheel rays are this short; a few millimetres of noise is felt as a shaking car.
    GameObject& floor = StaticBox("Floor", {0, -0.5f, 500}, {2000, 1, 2000});
    GameObject& deck = StaticBox("Deck", {300, 9.7f, 0}, {9, 0.6f, 200});
    deck.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& ramp = StaticBox("Ramp", {-300, 5, 0}, {9, 1, 40});
    ramp.transform().SetRotation(Quat::Euler({-10, 30, 0}));
    // Tilting by 10 degrees lengthens the upright distance from centre to top face from 0.5 to 0.5
    // / cos 10 = 0.5077, so the top is at 5.5077; the 30 degree turn leaves that unchanged.
    const float rampTop = 5 + 0.5f / std::cos(10 * 3.14159265f / 180);
    struct Case {
        Vec3 from;
        GameObject* expected;
        float y;
    };
    // Each ray starts 0.66 m above its surface and is 1.2 m long; the floor points lie hundreds of
    // metres from the box's centre, where rounding errors would show.
    const Case cases[] = {
        {{613.37f, 0.66f, 987.1f}, &floor, 0},        {{-811.9f, 0.66f, -402.6f}, &floor, 0},
        {{20.82f, 0.66f, 41.3f}, &floor, 0},          {{301.3f, 10.66f, 87.9f}, &deck, 10},
        {{-300, rampTop + 0.66f, 0}, &ramp, rampTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected->name);
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast(c.from, {0, -1, 0}, hit, 1.2f));
        EXPECT_EQ(hit.gameObject(), c.expected);
        EXPECT_NEAR(hit.point.y, c.y, 1e-4f);
        EXPECT_NEAR(hit.distance, c.from.y - c.y, 1e-4f);
    }
}

TEST_F(RaycastTest, ADegenerateRayHitsNothing) {
    RaycastHit hit;
    // Both rays start above the slabs, so a downward direction with enough length would hit; a
    // zero direction points nowhere and a zero length covers nothing.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 0, 0}, hit, 100));
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 0));
}

}  // namespace
}  // namespace sky::testing
