// Bodies and objects: inactive objects leave the world, bodies follow or drive their transforms.
#include <cmath>

#include "physics_fixture.h"

namespace sky::testing {
namespace {

using WorldTest = PhysicsFixture;

TEST_F(WorldTest, ADynamicBodyFallsAndWritesItsPoseBack) {
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
    // The floor's top face is at y = 0 and the box starts with its underside at 2.5, so at rest
    // its centre must be half its height up, at 0.5.
    Steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    // The tolerance is far tighter than the one above: the transform has to carry the body's own
    // pose, however the landing turned out.
    EXPECT_NEAR(box.GetComponent<Rigidbody>()->position().y, box.transform().position().y, 1e-6f);
}

TEST_F(WorldTest, InactiveObjectsHaveNoBodyAndComeBackWhenActivated) {
    GameObject& floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    EXPECT_EQ(world.objectCount(), 2);

    floor.SetActive(false);
    EXPECT_EQ(world.objectCount(), 1);
    RaycastHit hit;
    // The ray comes down at x = 5, z = 5, inside the floor's reach of 10 each way but well clear
    // of the box, so a hit could come only from the floor.
    EXPECT_FALSE(world.Raycast({5, 5, 5}, {0, -1, 0}, hit, 100));
    Steps(25);
    EXPECT_LT(box.transform().position().y, -0.5f);  // nothing holds it now

    floor.SetActive(true);
    EXPECT_TRUE(world.Raycast({5, 5, 5}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject(), &floor);
}

TEST_F(WorldTest, AnInactiveParentRemovesTheBodiesBelowIt) {
    GameObject& track = GameObject::Create("Track");
    GameObject& piece = StaticBox("Piece", {0, 0, 0}, {1, 1, 1});
    piece.SetParent(&track);
    GameObject& body = DynamicBox("Body", {0, 5, 0}, {1, 1, 1});
    body.SetParent(&track);
    Steps(1);
    EXPECT_EQ(world.objectCount(), 2);
    // No step runs between this and the count, so both bodies must leave as soon as the parent
    // goes inactive.
    track.SetActive(false);
    EXPECT_EQ(world.objectCount(), 0);
    track.SetActive(true);
    Steps(1);
    EXPECT_EQ(world.objectCount(), 2);
}

TEST_F(WorldTest, MovingAStaticObjectMovesItsCollider) {
    GameObject& piece = StaticBox("Piece", {0, 0, 0}, {2, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    // The next ray is cast without a step in between, so the query itself has to see the new
    // position. That ray ends at y = -10, far above the moved piece.
    piece.transform().SetPosition({0, -1000, 0});
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
}

TEST_F(WorldTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject& pusher = DynamicBox("Pusher", {-2, 0, 0}, {1, 1, 1});
    auto& rb = *pusher.GetComponent<Rigidbody>();
    rb.isKinematic = true;
    GameObject& box = DynamicBox("Box", {0, 0, 0}, {1, 1, 1});
    // There is no floor here, so gravity is off and any movement of the box along x comes from the
    // pusher.
    box.GetComponent<Rigidbody>()->useGravity = false;
    // Faces meet when the pusher's centre reaches x = -1, at i = 20. The last position is -2 +
    // 0.05 * 49 = 0.45, which would overlap a box that had stayed at 0.
    for (int i = 0; i < 50; ++i) {
        pusher.transform().SetPosition({-2 + 0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(rb.position().x, -2 + 0.05f * 49, 1e-5f);
    EXPECT_GT(box.transform().position().x, 0.3f);
}

TEST_F(WorldTest, SwitchingToKinematicAndBackRestartsFromRestAtTheNewPose) {
    GameObject& box = DynamicBox("Box", {0, 10, 0}, {1, 1, 1});
    auto& rb = *box.GetComponent<Rigidbody>();
    Steps(30);
    ASSERT_LT(rb.velocity().y, -3.0f);
    // The pose is set while the box is still falling, so the switch to kinematic and back has both
    // a new pose to keep and a speed to drop.
    rb.SetPose({5, 20, 0}, Quat::Euler({0, 90, 0}));
    rb.SetKinematic(true);
    rb.SetKinematic(false);
    EXPECT_EQ(rb.velocity().Length(), 0.0f);
    // Read before any step has run: the transform must already show the pose given to the body.
    EXPECT_EQ(box.transform().position(), (Vec3{5, 20, 0}));
    Steps(1);
    EXPECT_NEAR(box.transform().position().y, 20.0f, 0.01f);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 1e-5f);
}

TEST_F(WorldTest, WritingADynamicTransformTeleportsTheBody) {
    GameObject& box = DynamicBox("Box", {0, 0, 0}, {1, 1, 1});
    box.GetComponent<Rigidbody>()->useGravity = false;
    Steps(2);
    box.transform().SetPosition({30, 1, 2});
    Steps(1);
    // The body is checked, not the transform, because the transform would read 30 even if the
    // write had not reached the body.
    EXPECT_NEAR(box.GetComponent<Rigidbody>()->position().x, 30.0f, 1e-5f);
}

TEST_F(WorldTest, ABodyLandsOnAMeshRampAndSlidesDownIt) {
    // A ramp rising 5 over 10 along +z, 6 wide.
    GameObject& ramp = GameObject::Create("Ramp");
    // Both triangles are wound so that (second - first) x (third - first) gives (0, 60, -30), a
    // normal pointing up and back along -z, which is what the ray checks below expect.
    ramp.AddComponent<MeshCollider>().SetMesh({{-3, 0, 0}, {3, 0, 0}, {-3, 5, 10}, {3, 5, 10}},
                                              {0, 2, 1, 1, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 10, 5}, {0, -1, 0}, hit, 20));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 2 / std::sqrt(5.0f), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1 / std::sqrt(5.0f), 1e-4f);

    // The ramp is 3 high at z = 6, so the box starts just above the surface.
    GameObject& box = DynamicBox("Box", {0, 4, 6}, {1, 1, 1});
    Steps(40);
    const Vec3 p = box.transform().position();
    EXPECT_LT(p.z, 6.0f);               // slid down the slope
    // The ramp's height at z is 0.5 * z. The margin of 1 allows for the tilt of the box and still
    // catches one that fell through.
    EXPECT_GT(p.y, 0.5f * p.z - 1.0f);  // and stayed on it
}

TEST_F(WorldTest, AMeshWithBadIndicesKeepsItsGoodTriangles) {
    GameObject& piece = GameObject::Create("Piece");
    // The second triangle names vertex 7 of three. The first one covers the origin, where the ray
    // comes down.
    piece.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}},
                                               {0, 2, 1, 0, 7, 1});
    RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0, 1, 0}, {0, -1, 0}, hit, 5));
}

TEST_F(WorldTest, ColliderFieldsWrittenAfterCreationTakeEffect) {
    GameObject& piece = StaticBox("Piece", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    // A plain field write with no step after it. The box is centred on the origin, so a height of
    // 4 puts its top at 2, and the y scale of 2 below doubles that to 4.
    piece.GetComponent<BoxCollider>()->size = {1, 4, 1};
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    piece.transform().SetLocalScale({1, 2, 1});
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace sky::testing
