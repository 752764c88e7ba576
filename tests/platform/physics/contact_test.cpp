// Body contacts: a simulated body touching the fixed world is reported with where, how hard and
// how fast; triggers and other simulated bodies are not, and nothing dangles after removal.
#include <cmath>

#include "physics_fixture.h"

namespace sky::testing {
namespace {

class ContactTest : public PhysicsFixture {
  protected:
    ContactTest() : ground(StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20})) {}

    // The reported contacts of a body.
    std::vector<BodyContact> ContactsOf(const GameObject& o) {
        std::vector<BodyContact> out;
        for (const BodyContact& c : world.bodyContacts())
            if (c.body == o.GetComponent<Rigidbody>()) out.push_back(c);
        return out;
    }

    GameObject& ground;
};

TEST_F(ContactTest, ABoxDroppedOnTheGroundTouchesItWhereItLies) {
    GameObject& box = DynamicBox("Box", {0, 1.5f, 0}, {1, 1, 1}, 2);
    Steps(5);  // still falling: 0.5 m to go
    EXPECT_TRUE(ContactsOf(box).empty());
    Steps(55);
    const auto contacts = ContactsOf(box);
    ASSERT_EQ(contacts.size(), 1u);
    const BodyContact& c = contacts[0];
    EXPECT_EQ(c.part, box.GetComponent<BoxCollider>());
    EXPECT_EQ(c.other, ground.GetComponent<BoxCollider>());
    EXPECT_NEAR(c.point.y, 0.0f, 0.03f);
    EXPECT_LE(std::abs(c.point.x), 0.51f);
    EXPECT_GT(c.normal.y, 0.99f);
    // At rest the ground carries the box's weight: m g over one step.
    EXPECT_NEAR(c.impulse, 2 * 9.81f * Time::kFixedStep, 0.25f * 2 * 9.81f * Time::kFixedStep);
    EXPECT_LT(c.velocity.Length(), 0.1f);
}

TEST_F(ContactTest, TheLandingStepCarriesTheBlowOfTheFall) {
    GameObject& box = DynamicBox("Box", {0, 5.5f, 0}, {1, 1, 1}, 2);
    float hardest = 0;
    for (int i = 0; i < 90; ++i) {
        Steps(1);
        for (const BodyContact& c : ContactsOf(box)) hardest = std::max(hardest, c.impulse);
    }
    // 5 m of fall: about 9.9 m/s stopped, nearly all of it within a step or two.
    EXPECT_GT(hardest, 0.5f * 2 * std::sqrt(2 * 9.81f * 5));
}

TEST_F(ContactTest, ASlidingBoxReportsItsSpeedAlongTheGround) {
    GameObject& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    box.GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    Steps(1);
    const auto contacts = ContactsOf(box);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_GT(contacts[0].velocity.x, 4.0f);
    EXPECT_NEAR(contacts[0].velocity.y, 0.0f, 0.5f);
}

TEST_F(ContactTest, OnlyTheFixedWorldCounts) {
    struct Case {
        const char* what;
        bool trigger, kinematic, dynamic;
        bool reported;
    };
    const Case cases[] = {
        {"static collider", false, false, false, true},
        {"trigger volume", true, false, false, false},
        {"kinematic body", false, true, false, true},
        {"simulated body", false, false, true, false},
    };
    float x = -9;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A floor of its own high above the ground, and a box dropped onto it.
        x += 4.5f;
        GameObject& floor = StaticBox(k.what, {x, 9.5f, 0}, {4, 1, 4}, 0, k.trigger);
        if (k.kinematic || k.dynamic) {
            auto& rb = floor.AddComponent<Rigidbody>();
            rb.isKinematic = k.kinematic;
            rb.useGravity = false;
            rb.mass = 1000;
        }
        GameObject& box = DynamicBox("Box", {x, 10.6f, 0}, {1, 1, 1});
        Steps(20);
        bool onFloor = false;
        for (const BodyContact& c : world.bodyContacts()) {
            EXPECT_NE(c.part, floor.GetComponent<BoxCollider>());  // a body is never "the world"
            if (c.other == floor.GetComponent<BoxCollider>() &&
                c.body == box.GetComponent<Rigidbody>())
                onFloor = true;
        }
        EXPECT_EQ(onFloor, k.reported);
    }
}

TEST_F(ContactTest, AFrameWithoutStepsKeepsTheLastContactsAndTheNextStepReplacesThem) {
    GameObject& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    ASSERT_EQ(ContactsOf(box).size(), 1u);
    world.AfterPhysics();
    EXPECT_EQ(ContactsOf(box).size(), 1u);
    box.GetComponent<Rigidbody>()->SetPose({0, 8, 0}, Quat{});
    Steps(1);
    EXPECT_TRUE(ContactsOf(box).empty());
}

TEST_F(ContactTest, AColliderLeavingTheWorldTakesItsContactsWithIt) {
    GameObject& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(10);
    ASSERT_EQ(ContactsOf(box).size(), 1u);
    ground.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(world.bodyContacts().empty());
    ground.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    ASSERT_EQ(ContactsOf(box).size(), 1u);
    box.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_TRUE(world.bodyContacts().empty());
}

}  // namespace
}  // namespace sky::testing
