// The particle shapes: streaks lie along the flight as the viewer sees it with a hot head, puffs
// swell and thin away, paper is a rectangle that tumbles, dots shrink as they fade.
#include "platform/render/particle_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace sky {
namespace {

// The viewer looks along +z with +x to its right.
constexpr Vec3 kRight{1, 0, 0}, kUp{0, 1, 0}, kForward{0, 0, 1};

// Measures the quad that ShapeParticle makes from one particle and the viewer's three axes: four
// corners, their colours, an edge value and a square flag. Most tests build the particle with At,
// so that age, velocity and spin are exact, while the last one lets real effects emit bursts. The
// measurements rely on the corner order: 0 and 1 share one side, 2 and 3 the opposite one, and 1
// and 3 are both neighbours of 0. For a streak the side 0-1 is the tail.
class ParticleShapeTest : public ::testing::Test {
  protected:
    ParticleEffect& Effect(ParticleEffect::Shape shape) {
        GameObject& o = GameObject::Create("Effect");
        o.SetActive(false);
        auto& fx = o.AddComponent<ParticleEffect>();
        fx.shape = shape;
        fx.startSize = 0.1f;
        fx.startColor = {1, 0.5f, 0.2f, 1};
        return fx;
    }
    // A lifetime of 1 makes the age equal to the share of life already spent.
    static ParticleEffect::Particle At(Vec3 position, Vec3 velocity, float age, float spin = 0) {
        ParticleEffect::Particle p;
        p.position = position;
        p.velocity = velocity;
        p.age = age;
        p.lifetime = 1;
        p.spin = spin;
        return p;
    }
    // Alpha is left out, so brightness and opacity can be compared separately.
    static float Whiteness(Color c) { return c.r + c.g + c.b; }
    // The cross product of the two sides meeting at corner 0 gives the area of a parallelogram
    // however it is turned, which also holds for a tilted one.
    static float Area(const ParticleQuad& q) {
        return Cross(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]).Length();
    }
    Engine engine;
};

TEST_F(ParticleShapeTest, AStreakLiesAlongTheFlightItsViewerSees) {
    ParticleEffect& fx = Effect(ParticleEffect::Shape::Streak);
    fx.streakSeconds = 0.05f;
    struct Case {
        const char* what;
        Vec3 velocity;
        Vec3 along;    // the streak's direction in the view, tail to head
        float length;  // tail to head, at least the streak's width
    };
    // Length is the speed seen in the view times 0.05 s, but at least the width of 0.1, plus half
    // a width. At 10 m/s that is 0.5 + 0.05; at 1 m/s the 0.05 is raised to 0.1, giving 0.15.
    // Movement along the view adds nothing, so {0, -4, 30} counts as 4 m/s. With no sideways
    // movement at all the streak falls back to the viewer's up.
    const Case cases[] = {
        {"fast to the right", {10, 0, 0}, {1, 0, 0}, 0.5f + 0.05f},
        {"slow upwards", {0, 1, 0}, {0, 1, 0}, 0.1f + 0.05f},
        {"away and down: only the downward part shows", {0, -4, 30}, {0, -1, 0}, 0.2f + 0.05f},
        {"straight at the viewer: a dot, not a line", {0, 0, -20}, {0, 1, 0}, 0.1f + 0.05f},
    };
    // Away from the origin, so corners that were not placed relative to the particle would fail.
    const Vec3 at{2, 3, 4};
    for (const Case& c : cases) {
        const ParticleQuad q = ShapeParticle(fx, At(at, c.velocity, 0), kRight, kUp, kForward);
        const Vec3 tail = (q.corners[0] + q.corners[1]) * 0.5f;
        const Vec3 head = (q.corners[2] + q.corners[3]) * 0.5f;
        const Vec3 run = head - tail;
        EXPECT_NEAR(run.Length(), c.length, 1e-4f) << c.what;
        EXPECT_NEAR(Dot(Normalized(run), c.along), 1, 1e-4f) << c.what;
        EXPECT_NEAR((q.corners[1] - q.corners[0]).Length(), fx.startSize, 1e-4f) << c.what;
        for (const Vec3& corner : q.corners)
            EXPECT_NEAR(Dot(corner - at, kForward), 0, 1e-4f) << c.what << ": faces the viewer";
        // The head is where the particle is now and burns brightest.
        EXPECT_GT(Whiteness(q.colors[2]), Whiteness(q.colors[0])) << c.what;
        EXPECT_GT(q.colors[2].a, q.colors[0].a) << c.what;
        EXPECT_FALSE(q.square) << c.what;
    }
}

TEST_F(ParticleShapeTest, APuffSwellsAndThinsAwayWithASoftEdge) {
    ParticleEffect& fx = Effect(ParticleEffect::Shape::Puff);
    float lastArea = 0;
    float peak = 0;
    // The ages must rise, because each area is compared with the one before. They stop just short
    // of the lifetime.
    for (const float age : {0.0f, 0.2f, 0.5f, 0.8f, 0.99f}) {
        const ParticleQuad q = ShapeParticle(fx, At({}, {0, 1, 0}, age), kRight, kUp, kForward);
        EXPECT_GT(Area(q), lastArea) << "age " << age;
        lastArea = Area(q);
        // The opacity is 0 at birth and nearly 0 at the end, so only its highest sample is held to
        // the 0.6 below.
        peak = std::max(peak, q.colors[0].a);
        EXPECT_EQ(q.edge, 0) << "soft from its middle";
        EXPECT_FALSE(q.square);
    }
    // More than four times the area means that the sides have more than doubled since birth.
    EXPECT_GT(lastArea, 4 * Area(ShapeParticle(fx, At({}, {}, 0), kRight, kUp, kForward)));
    EXPECT_EQ(ShapeParticle(fx, At({}, {}, 0), kRight, kUp, kForward).colors[0].a, 0) << "eases in";
    EXPECT_LT(ShapeParticle(fx, At({}, {}, 0.99f), kRight, kUp, kForward).colors[0].a, 0.02f);
    EXPECT_GT(peak, 0.6f);
}

TEST_F(ParticleShapeTest, PaperIsARectangleThatTumbles) {
    ParticleEffect& fx = Effect(ParticleEffect::Shape::Paper);
    for (const float spin : {0.1f, 0.6f, 0.93f}) {
        std::set<int> headings;
        // The first sample replaces both starting values, since the sides are far shorter than 1.
        float narrowest = 1, widest = 0;
        for (float age = 0; age < 1; age += 0.05f) {
            const ParticleQuad q =
                ShapeParticle(fx, At({1, 1, 1}, {0, -1, 0}, age, spin), kRight, kUp, kForward);
            ASSERT_TRUE(q.square);
            EXPECT_GT(q.edge, 0.5f) << "a crisp edge";
            const Vec3 side = q.corners[1] - q.corners[0];
            const Vec3 end = q.corners[3] - q.corners[0];
            EXPECT_NEAR(Dot(side, end), 0, 1e-4f) << "right-angled";
            // The long side keeps its length of 0.2 and stays in the view plane. The tumble
            // shortens only the other side.
            EXPECT_NEAR(side.Length(), 2 * fx.startSize, 1e-4f);
            EXPECT_NEAR(Dot(side, kForward), 0, 1e-4f);
            narrowest = std::min(narrowest, end.Length());
            widest = std::max(widest, end.Length());
            // Headings are sorted into bins of 20 degrees, so small changes do not count as
            // turning: 45 degrees gives 2.25 and lands in bin 2.
            headings.insert(
                static_cast<int>(std::lround(std::atan2(side.y, side.x) * 180 / 3.14159265f / 20)));
        }
        EXPECT_GE(headings.size(), 4u) << "spin " << spin << ": turns in the view";
        // A short side that reaches 0.12 at its widest must at some age look narrower than 0.048.
        EXPECT_LT(narrowest, 0.4f * widest) << "spin " << spin << ": flips edge on";
        EXPECT_LT(widest, 2 * fx.startSize) << "longer than wide";
    }
}

TEST_F(ParticleShapeTest, ADotFacesTheViewerAndShrinksAsItFades) {
    ParticleEffect& fx = Effect(ParticleEffect::Shape::Dot);
    const ParticleQuad young = ShapeParticle(fx, At({}, {3, 0, 0}, 0), kRight, kUp, kForward);
    const ParticleQuad old = ShapeParticle(fx, At({}, {3, 0, 0}, 0.9f), kRight, kUp, kForward);
    // For a dot the start size is half a side, so 0.1 spans 0.2 both ways; for a streak it is the
    // full width. The sideways velocity does not stretch it.
    EXPECT_NEAR((young.corners[2] - young.corners[0]).x, 2 * fx.startSize, 1e-5f);
    EXPECT_NEAR((young.corners[2] - young.corners[0]).y, 2 * fx.startSize, 1e-5f);
    EXPECT_LT(Area(old), Area(young));
    EXPECT_LT(old.colors[0].a, young.colors[0].a);
    EXPECT_EQ(young.colors[0], young.colors[2]);
}

TEST_F(ParticleShapeTest, OnlyPaperDrawsASpinSoTheOtherShapesFlyAsBefore) {
    std::vector<std::vector<ParticleEffect::Particle>> bursts;
    // The order matters below: bursts[0] is the dot that the others are compared with, and
    // bursts[3] is the paper.
    for (const auto shape : {ParticleEffect::Shape::Dot, ParticleEffect::Shape::Streak,
                             ParticleEffect::Shape::Puff, ParticleEffect::Shape::Paper}) {
        ParticleEffect& fx = Effect(shape);
        fx.burstCount = 12;
        fx.gameObject().SetActive(true);
        bursts.push_back(fx.particles());
    }
    for (std::size_t i = 0; i < 12; ++i) {
        for (std::size_t k = 1; k < 3; ++k) {
            // Equal velocities need every effect to draw the same run of random values. One extra
            // draw for a spin in a streak or puff would shift the values that follow it.
            EXPECT_EQ(bursts[k][i].velocity, bursts[0][i].velocity);
            EXPECT_EQ(bursts[k][i].spin, 0);
        }
    }
    std::set<float> spins;
    for (const auto& p : bursts[3]) spins.insert(p.spin);
    // A set drops duplicates, so a size of 12 means that no two papers share a spin.
    EXPECT_EQ(spins.size(), 12u) << "each paper tumbles its own way";
}

}  // namespace
}  // namespace sky
