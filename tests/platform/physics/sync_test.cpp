// Bringing Bullet up to date: only colliders whose pose or settings changed are looked at, and
// every change through the tree reaches them.
#include <functional>
#include <string>

#include "physics_fixture.h"

namespace sky::testing {
namespace {

constexpr float kTol = 1e-4f;

class SyncTest : public PhysicsFixture {
  protected:
    // Height of the first surface under (x, z) seen from above, or -1 when there is none.
    float SurfaceAt(float x, float z) {
        RaycastHit hit;
        // -1 works as the mark for no hit because the surfaces in these tests lie above y = 0. No
        // step is run here, so a change written just before has to reach Bullet through the cast
        // itself.
        return world.Raycast({x, 50, z}, {0, -1, 0}, hit, 100) ? hit.point.y : -1;
    }

    // A track root holding a row of slabs, 4 m apart along x, tops at y = 1.
    GameObject& Track(int slabs) {
        GameObject& track = GameObject::Create("Track");
        for (int i = 0; i < slabs; ++i) {
            GameObject& slab = StaticBox("Slab" + std::to_string(i),
                                         {4.0f * static_cast<float>(i), 0.5f, 0}, {2, 1, 2});
            // The root stands at the origin, so keeping the local pose here also keeps the world
            // pose.
            slab.SetParent(&track);
        }
        return track;
    }
};

TEST_F(SyncTest, MovingAnAncestorMovesTheCollidersBelowIt) {
    GameObject& track = Track(3);
    GameObject& group = GameObject::Create("Group");
    group.SetParent(&track);
    track.child(2)->SetParent(&group, true);
    ASSERT_NEAR(SurfaceAt(8, 0), 1, kTol);

    track.transform().SetLocalPosition({0, 2, 0});
    EXPECT_NEAR(SurfaceAt(0, 0), 3, kTol);
    EXPECT_NEAR(SurfaceAt(8, 0), 3, kTol) << "two levels down";

    group.transform().SetLocalPosition({0, 0, 10});
    EXPECT_NEAR(SurfaceAt(8, 0), -1, kTol);
    EXPECT_NEAR(SurfaceAt(8, 10), 3, kTol);
    EXPECT_NEAR(SurfaceAt(4, 0), 3, kTol) << "outside the moved group";

    // The scale works on offset and shape: the slab's centre goes from 0.5 to 1 and its half
    // height from 0.5 to 1, which with the root at y 2 puts the top at 4. Scaling the offset alone
    // would give 3.5.
    track.transform().SetLocalScale({1, 2, 1});
    EXPECT_NEAR(SurfaceAt(0, 0), 4, kTol) << "a parent's scale reaches the shape";
}

TEST_F(SyncTest, ReparentingMovesAColliderToItsNewParentsFrame) {
    GameObject& track = Track(1);
    GameObject& raised = GameObject::Create("Raised");
    raised.transform().SetPosition({0, 5, 0});
    ASSERT_NEAR(SurfaceAt(0, 0), 1, kTol);

    GameObject& slab = *track.child(0);
    // Local y 0.5 under a parent at 5 puts the centre at 5.5 and the top at 6.
    slab.SetParent(&raised);  // keeps its local pose, so it rises with the new parent
    EXPECT_NEAR(SurfaceAt(0, 0), 6, kTol);
    slab.SetParent(&track, true);  // keeps its world pose
    EXPECT_NEAR(SurfaceAt(0, 0), 6, kTol);
    raised.transform().SetPosition({0, 20, 0});
    EXPECT_NEAR(SurfaceAt(0, 0), 6, kTol) << "the old parent no longer carries it";
}

TEST_F(SyncTest, ACollidersMovedWhileInactiveComesBackWhereItIsNow) {
    GameObject& track = Track(2);
    ASSERT_NEAR(SurfaceAt(4, 0), 1, kTol);
    track.SetActive(false);
    EXPECT_NEAR(SurfaceAt(4, 0), -1, kTol);
    // Root and slab both move while the colliders are out of the world; on return slab 1 has its
    // centre at y 2.5 and its top at 3, at z 30, and its old place stays empty.
    track.transform().SetLocalPosition({0, 0, 30});
    track.child(1)->transform().SetLocalPosition({4, 2.5f, 0});
    track.SetActive(true);
    EXPECT_NEAR(SurfaceAt(4, 0), -1, kTol);
    EXPECT_NEAR(SurfaceAt(4, 30), 3, kTol);
    EXPECT_NEAR(SurfaceAt(0, 30), 1, kTol);
}

TEST_F(SyncTest, AColliderLeftWithoutItsBodyStandsOnItsOwn) {
    GameObject& crate = StaticBox("Crate", {0, 0.5f, 0}, {2, 1, 2});
    auto& body = crate.AddComponent<Rigidbody>();
    body.isKinematic = true;
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 50, 0}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.rigidbody, &body);

    body.SetEnabled(false);
    ASSERT_TRUE(world.Raycast({0, 50, 0}, {0, -1, 0}, hit, 100)) << "still solid";
    // The hit still holds the body from the first cast, so the second cast has to write null over
    // it.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 1, kTol);
    crate.transform().SetPosition({0, 3.5f, 0});
    EXPECT_NEAR(SurfaceAt(0, 0), 4, kTol) << "and it follows its object as a static collider";
}

TEST_F(SyncTest, OnlyWhatMovedOrChangedIsLookedAt) {
    GameObject& track = Track(50);
    GameObject& lift = StaticBox("Lift", {0, 0, 20}, {2, 1, 2});
    auto& body = lift.AddComponent<Rigidbody>();
    body.isKinematic = true;
    // Lets the new colliders be taken in first, so that the counts below hold just the change of
    // each case.
    Steps(2);

    struct Case {
        const char* what;
        std::function<void()> change;
        int looked;
    };
    // The counts follow writes, not differences: the same pose written again still costs 1. Moving
    // the root reaches its 50 slabs but not the lift, while a written shape setting has all 51
    // colliders looked at.
    const Case cases[] = {
        {"nothing moved", [] {}, 0},
        {"a write of the same pose",
         [&] {
             track.child(3)->transform().SetLocalPosition({12, 0.5f, 0});
         },
         1},
        {"one slab moved",
         [&] {
             track.child(7)->transform().SetLocalPosition({28, 0.5f, 5});
         },
         1},
        {"the kinematic body moved",
         [&] {
             lift.transform().SetLocalPosition({0, 1, 20});
         },
         1},
        {"the track root moved",
         [&] {
             track.transform().SetLocalPosition({0, 0, 1});
         },
         50},
        {"a shape setting written",
         [&] {
             track.child(5)->GetComponent<BoxCollider>()->size = Vec3{3, 1, 3};
         },
         51},
    };
    // Changes add up from case to case, and the checks after the loop read their combined result.
    for (const Case& c : cases) {
        c.change();
        Steps(1);
        EXPECT_EQ(world.syncedColliders(), c.looked) << c.what;
        Steps(1);
        EXPECT_EQ(world.syncedColliders(), 0) << "the step after: " << c.what;
    }
    // Slab 7 was put at local z 5 and the root later at z 1, so it now lies at z 6.
    EXPECT_NEAR(SurfaceAt(28, 6), 1, kTol);
    EXPECT_NEAR(body.position().y, 1, 1e-6f);
}

TEST_F(SyncTest, ASettingWrittenThroughTheDescriptionTableTakesEffect) {
    GameObject& slab = *Track(1).child(0);
    ASSERT_NEAR(SurfaceAt(0, 0), 1, kTol);
    Component* box = slab.GetComponent<BoxCollider>();
    const ClassInfo& info = box->Info();
    // The table works through a Component pointer and a Value. A height of 3 around the centre at
    // 0.5 puts the top at 2, with no step between write and cast.
    ASSERT_TRUE(info.Field("size")->set(box, Value(Vec3{2, 3, 2})));
    EXPECT_NEAR(SurfaceAt(0, 0), 2, kTol);
    const Value read = info.Field("size")->get(box);
    ASSERT_TRUE(read.is<Vec3>());
    EXPECT_EQ(read.as<Vec3>(), (Vec3{2, 3, 2}));
    ASSERT_TRUE(info.Field("isTrigger")->set(box, Value(true)));
    EXPECT_NEAR(SurfaceAt(0, 0), -1, kTol) << "ray casts pass through trigger volumes";
    EXPECT_FALSE(info.Field("size")->set(box, Value(1.5f))) << "not a vector";
}

}  // namespace
}  // namespace sky::testing
