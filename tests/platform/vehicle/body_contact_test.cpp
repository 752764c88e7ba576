// The car's body touches the road only when something goes wrong: driving on the wheels reports
// no body contact, a car on its roof or against a wall does.
#include <vector>

#include "platform/vehicle/body_scrape.h"
#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

// Drives, drops and steers cars on a flat road whose top is at y = 0, then reads the contacts the
// world reports for car bodies. The fixture lays the road in its constructor, so each test just
// adds a car and steps the world. Contacts are those of the latest frame, which is why tests that
// watch a drive look after each single step. The last test needs no world: it feeds hand-made
// contacts to ScrapeOf.
class CarBodyContactTest : public VehicleFixture {
  protected:
    CarBodyContactTest() { Ground({0, -0.5f, 0}, {3000, 1, 3000}); }

    // Whether the world reported any contact of the car's body in the latest frame.
    bool Touching(const VehicleController& car) const {
        const auto* rb = car.gameObject().GetComponent<Rigidbody>();
        for (const BodyContact& c : world.bodyContacts())
            if (c.body == rb) return true;
        return false;
    }
};

TEST_F(CarBodyContactTest, EveryCarDrivingOnItsWheelsNeverTouchesWithItsBody) {
    for (std::size_t n = 1; n <= GameCars().size(); ++n) {
        // Car numbers start at 1 while GameCars() is indexed from 0. The cars are spaced 12 apart
        // along x.
        VehicleController& car = Car(static_cast<int>(n), {static_cast<float>(n) * 12, 0.4f, 0});
        SCOPED_TRACE(GameCars()[n - 1].name);
        int touching = 0;
        for (int s = 0; s < 240; ++s) {
            // Full throttle for 150 steps, then full brake for 90, so the body is watched both
            // while speeding up and while slowing down.
            car.inputs->SetDriverInput(s < 150 ? 1.0f : 0.0f, s < 150 ? 0.0f : 1.0f, 0);
            Steps(1);
            touching += Touching(car) ? 1 : 0;
        }
        EXPECT_TRUE(car.allWheelsGrounded());
        EXPECT_EQ(touching, 0);
        // Takes the finished car out of the scene before the next one is driven.
        car.gameObject().SetActive(false);
    }
}

TEST_F(CarBodyContactTest, ACarOnItsRoofTouchesWithItsBody) {
    VehicleController& car = Car(1, {0, 2, 0});
    car.transform().SetRotation(Quat::Euler({0, 0, 180}));
    Steps(90);
    // Stops the test when there is no contact; otherwise the loop below could pass without
    // checking anything.
    ASSERT_TRUE(Touching(car));
    EXPECT_FALSE(car.anyWheelGrounded());
    for (const BodyContact& c : world.bodyContacts()) {
        EXPECT_EQ(c.part, car.gameObject().GetComponent<BoxCollider>());
        // The normal points from the touched surface towards the body, so on the road it points
        // up.
        EXPECT_GT(c.normal.y, 0.9f);
        EXPECT_GT(c.impulse, 0.0f);
    }
}

TEST_F(CarBodyContactTest, ACarDrivenIntoAWallScrapesItAlongItsSide) {
    // A wall along +z just beside the car, which is steered into it while driving.
    GameObject& wall = Ground({1.6f, 1, 30}, {0.4f, 2, 80});
    VehicleController& car = Car(1, {0, 0.4f, 0});
    // Lets the car settle on its wheels before it is driven.
    Steps(20);
    bool scraped = false;
    for (int s = 0; s < 300 && !scraped; ++s) {
        car.inputs->SetDriverInput(1, 0, s > 60 ? 0.4f : 0.0f);
        Steps(1);
        // The road is filtered out by comparing the other collider, and slow touches by the speed
        // limit of 2.
        for (const BodyContact& c : world.bodyContacts())
            if (c.other == wall.GetComponent<BoxCollider>() && c.velocity.Length() > 2) {
                scraped = true;
                EXPECT_LT(c.normal.x, -0.7f);  // pushed back off the wall towards -x
                // The wall is 0.4 thick around x = 1.6, so its near face is at 1.4.
                EXPECT_NEAR(c.point.x, 1.4f, 0.05f);
            }
    }
    EXPECT_TRUE(scraped);
}

TEST(BodyScrape, TheFastestSlideAlongTheSurfaceOfTheBodysOwnContacts) {
    // These addresses merely tell two bodies apart; there is no object behind them, so ScrapeOf
    // has to work without reading the body's members.
    Rigidbody* mine = reinterpret_cast<Rigidbody*>(0x10);
    Rigidbody* theirs = reinterpret_cast<Rigidbody*>(0x20);
    const Vec3 up{0, 1, 0};
    struct Case {
        const char* what;
        std::vector<BodyContact> contacts;
        bool touching;
        float slide;
        Vec3 point;
    };
    // The part of the velocity along the normal is dropped: (3, -2, 4) on a floor leaves (3, 0,
    // 4), a slide of 5. A contact without any slide still counts as touching and gives its point.
    const Case cases[] = {
        {"no contacts", {}, false, 0, {}},
        {"another body's", {{theirs, nullptr, nullptr, {1, 0, 0}, up, 1, {9, 0, 0}}}, false, 0, {}},
        {"resting", {{mine, nullptr, nullptr, {1, 0, 0}, up, 1, {}}}, true, 0, {1, 0, 0}},
        {"pressed into it, not sliding",
         {{mine, nullptr, nullptr, {1, 0, 0}, up, 1, {0, -6, 0}}},
         true,
         0,
         {1, 0, 0}},
        {"sliding and sinking",
         {{mine, nullptr, nullptr, {1, 0, 0}, up, 1, {3, -2, 4}}},
         true,
         5,
         {1, 0, 0}},
        {"the faster of two",
         {{mine, nullptr, nullptr, {1, 0, 0}, up, 1, {2, 0, 0}},
          {mine, nullptr, nullptr, {0, 0, 7}, {1, 0, 0}, 1, {0, 0, 6}},
          {theirs, nullptr, nullptr, {5, 5, 5}, up, 1, {20, 0, 0}}},
         true,
         6,
         {0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodyScrape s = ScrapeOf(c.contacts, *mine);
        EXPECT_EQ(s.touching, c.touching);
        EXPECT_NEAR(s.slideSpeed, c.slide, 1e-4f);
        EXPECT_EQ(s.point, c.point);
    }
}

}  // namespace
}  // namespace sky::testing
