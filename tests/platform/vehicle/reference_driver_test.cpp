// The reference driver clears a short track of our own (a straight, a curve, a jump over a gap)
// with every car, through the mobile inputs alone, without falling.
#include <cmath>
#include <vector>

#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

constexpr float kPi = 3.14159265f;

// Remembers whether the car entered the volume it sits on.
class Entered : public Component {
    SKY_COMPONENT(Entered)
  public:
    int count = 0;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().CompareTag("Player")) ++count;
    }
};

const ClassInfo& Entered::StaticInfo() {
    static const ClassInfo info = Describe<Entered>("Entered");
    return info;
}

class ReferenceDriverTest : public VehicleFixture {
  protected:
    ReferenceDriverTest() {
        // Centre line on the road's top surface, about 4 m apart; speeds in km/h.
        Line({0, 0, -10}, {0, 0, 60}, 70);
        for (int i = 1; i <= 14; ++i) {  // a right-hand quarter circle of radius 35 m
            const float a = static_cast<float>(i) / 14 * kPi / 2;
            path.push_back({{35 - 35 * std::cos(a), 0, 60 + 35 * std::sin(a)}, 50});
            road.push_back(true);
        }
        Line({35, 0, 95}, {75, 0, 95}, 80);
        Line({75, 0, 95}, {87, 1.5f, 95}, 80);  // kicker
        road.push_back(false);                  // the gap: no road under the next segment
        path.push_back({{97, 1.0f, 95}, 80});
        Line({97, 1.0f, 95}, {109, 0, 95}, 80);  // landing ramp
        Line({109, 0, 95}, {170, 0, 95}, 80);

        EXPECT_EQ(road.size() + 1, path.size());
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            if (road[i]) Slab(path[i].point, path[i + 1].point);
        finish = &Volume("Finish", {150, 1.5f, 95}, {4, 3, 12});
        fall = &Volume("Fall", {60, -20, 60}, {600, 4, 600});
    }

    // Points every 4 m from a (exclusive) to b.
    void Line(Vec3 a, Vec3 b, float speed) {
        if (path.empty()) {
            path.push_back({a, speed});
        }
        const int n = std::max(1, static_cast<int>(std::lround((b - a).Length() / 4)));
        for (int i = 1; i <= n; ++i) {
            road.push_back(true);
            path.push_back({Lerp(a, b, static_cast<float>(i) / static_cast<float>(n)), speed});
        }
    }

    // A 9 m wide road slab whose top runs from a to b, overlapping its neighbours a little.
    void Slab(Vec3 a, Vec3 b) {
        const Vec3 dir = Normalized(b - a);
        const Quat rot = Quat::LookRotation(dir);
        GameObject& slab = GameObject::Create("Road");
        slab.transform().SetRotation(rot);
        slab.transform().SetPosition((a + b) * 0.5f + rot * Vec3{0, -0.3f, 0});
        slab.AddComponent<BoxCollider>().size = {9, 0.6f, (b - a).Length() + 0.6f};
    }

    Entered& Volume(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& v = GameObject::Create(name);
        v.transform().SetPosition(at);
        auto& box = v.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return v.AddComponent<Entered>();
    }

    std::vector<PathPoint> path;
    std::vector<bool> road;  // per segment: whether there is road under it
    Entered* finish = nullptr;
    Entered* fall = nullptr;
};

TEST_F(ReferenceDriverTest, EveryCarClearsTheTestTrackWithoutFalling) {
    for (std::size_t n = 1; n <= GameCars().size(); ++n) {
        SCOPED_TRACE(GameCars()[n - 1].name);
        finish->count = fall->count = 0;
        VehicleController& car = Car(static_cast<int>(n), {0, 0.6f, -8});
        auto& driver = car.gameObject().AddComponent<ReferenceDriver>();
        driver.path = path;
        float maxOffset = 0;
        int steps = 0;
        while (finish->count == 0 && fall->count == 0 && steps < 60 * 50) {
            Steps(1);
            ++steps;
            if (car.anyWheelGrounded()) maxOffset = std::max(maxOffset, driver.offset());
        }
        EXPECT_EQ(finish->count, 1);
        EXPECT_EQ(fall->count, 0);
        EXPECT_LT(steps * Time::kFixedStep, 25.0f);  // about 300 m at 50-80 km/h
        EXPECT_LT(maxOffset, 3.0f);                  // stayed on the 9 m road
        car.gameObject().SetActive(false);
    }
}

TEST_F(ReferenceDriverTest, DrivesOnlyThroughTheMobileInputsAndStopsAtTheEnd) {
    Slab({170, 0, 95}, {260, 0, 95});  // room to stop past the end of the line
    VehicleController& car = Car(1, {0, 0.6f, -8});
    auto& driver = car.gameObject().AddComponent<ReferenceDriver>();
    driver.path = path;
    for (int s = 0; s < 50 * 40 && !driver.reachedEnd(); ++s) Steps(1);
    ASSERT_TRUE(driver.reachedEnd());
    // Brakes to a stop past the end and stays there; forced inputs win over the driver.
    Steps(1);
    EXPECT_EQ(car.inputs->brake(), 1.0f);
    EXPECT_EQ(car.inputs->gas(), 0.0f);
    for (int s = 0; s < 50 * 6; ++s) Steps(1);
    EXPECT_LT(car.speed(), 1.0f);
    car.inputs->ForceBrake(0);
    car.inputs->ForceGas(1);
    Steps(1);
    EXPECT_EQ(car.inputs->gas(), 1.0f);
    EXPECT_EQ(car.inputs->brake(), 0.0f);
}

TEST_F(ReferenceDriverTest, PutBackAtAnEarlierPointItFindsTheLineAgain) {
    VehicleController& car = Car(1, {0, 0.6f, -8});
    auto& driver = car.gameObject().AddComponent<ReferenceDriver>();
    driver.path = path;
    auto& rb = *car.gameObject().GetComponent<Rigidbody>();
    for (int s = 0; s < 50 * 30 && driver.segment() < 45; ++s) Steps(1);
    ASSERT_GE(driver.segment(), 45);                       // past the curve, near the jump
    rb.SetPose(path[4].point + Vec3{0, 0.6f, 0}, Quat{});  // as a revive does
    rb.SetKinematic(true);
    rb.SetKinematic(false);
    int steps = 0;
    while (finish->count == 0 && fall->count == 0 && steps++ < 50 * 30) Steps(1);
    EXPECT_EQ(finish->count, 1);
    EXPECT_EQ(fall->count, 0);
}

TEST_F(ReferenceDriverTest, APathTooShortToFollowLeavesTheInputsAlone) {
    VehicleController& car = Car(1, {0, 0.6f, -8});
    auto& driver = car.gameObject().AddComponent<ReferenceDriver>();
    driver.path = {path[0]};
    Steps(5);
    EXPECT_EQ(car.inputs->gas(), 0.0f);
    EXPECT_FALSE(driver.reachedEnd());
}

}  // namespace
}  // namespace sky::testing
