// Particle bursts and streams: emission, flight, stopping, playing again, the cap and replay on
// enable.
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <vector>

namespace sky {
namespace {

// Drives effects by hand. Each test builds one on a switched-off object, sets its fields, switches
// the object on so that enabling starts the play, then calls Step with chosen seconds and reads
// particles(). The engine runs no frames here, so time passes for an effect only through Step.
// Fields that shape the first emission have to be set before SetActive(true).
class ParticleEffectTest : public ::testing::Test {
  protected:
    // The object goes off before the component is added, so enabling waits until the test has set
    // its fields. On an active object a burst would already have gone off with the default count.
    ParticleEffect& Effect(ParticleEffect::Mode mode) {
        GameObject& o = GameObject::Create("Sparks");
        o.SetActive(false);
        auto& fx = o.AddComponent<ParticleEffect>();
        fx.mode = mode;
        fx.lifetime = 1;
        return fx;
    }
    Engine engine;
};

TEST_F(ParticleEffectTest, BurstEmitsOnEnableAndDiesOutAfterItsLifetime) {
    auto& fx = Effect(ParticleEffect::Mode::Burst);
    fx.burstCount = 25;
    fx.gameObject().SetActive(true);
    ASSERT_EQ(fx.particles().size(), 25u);
    const Vec3 start = fx.particles()[0].position;
    fx.Step(0.1f);
    EXPECT_NE(fx.particles()[0].position, start);
    EXPECT_TRUE(fx.isPlaying());
    // 0.1 + 1.01 s passes the lifetime of 1 s. A burst emits nothing more, so playing ends with
    // its last particle.
    fx.Step(1.01f);
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, LoopEmitsByRateUntilStopped) {
    auto& fx = Effect(ParticleEffect::Mode::Loop);
    fx.rate = 10;
    fx.lifetime = 100;
    fx.gameObject().SetActive(true);
    // Unlike a burst, a loop starts empty and emits as time builds up. Ten a second over 0.05 s is
    // half a particle, so the fraction has to carry over from step to step.
    EXPECT_TRUE(fx.particles().empty());
    for (int i = 0; i < 10; ++i) fx.Step(0.05f);  // half a second: five particles
    EXPECT_EQ(fx.particles().size(), 5u);
    // Stop ends the emission only: another second would have added ten. The five left have most of
    // their 100 s to live and keep the effect playing.
    fx.Stop();
    fx.Step(1);
    EXPECT_EQ(fx.particles().size(), 5u);
    EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, PlayingAgainKeepsALoopsParticlesAndRestartsABurst) {
    auto& loop = Effect(ParticleEffect::Mode::Loop);
    loop.rate = 10;
    loop.lifetime = 100;
    loop.gameObject().SetActive(true);
    for (int i = 0; i < 10; ++i) loop.Step(0.05f);
    loop.Stop();
    loop.Play();
    EXPECT_EQ(loop.particles().size(), 5u) << "the smoke in the air stays";
    loop.Step(0.5f);
    EXPECT_EQ(loop.particles().size(), 10u) << "and the loop goes on adding";

    auto& burst = Effect(ParticleEffect::Mode::Burst);
    burst.burstCount = 6;
    burst.gameObject().SetActive(true);
    // At 0.3 s the first six are still alive, so six particles of age 0 show that Play replaces
    // them instead of adding to them.
    burst.Step(0.3f);
    burst.Play();
    ASSERT_EQ(burst.particles().size(), 6u);
    for (const auto& p : burst.particles()) EXPECT_FLOAT_EQ(p.age, 0);
}

TEST_F(ParticleEffectTest, NewParticlesTakeAShareOfTheEffectsSpeedAndTheAirSlowsThem) {
    auto& fx = Effect(ParticleEffect::Mode::Loop);
    fx.rate = 20;
    fx.lifetime = 100;
    // With no start speed and no gravity, the inherited share is the only source of velocity.
    fx.startSpeed = 0;
    fx.gravity = 0;
    fx.inheritVelocity = 0.5f;
    fx.drag = 1;
    fx.gameObject().SetActive(true);
    // Carried along at 10 m/s: emitted at 5 m/s.
    for (int i = 1; i <= 5; ++i) {
        // The effect's speed comes from its movement between steps, so it moves before Step: 0.5 m
        // in 0.05 s is 10 m/s.
        fx.transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        fx.Step(0.05f);
    }
    ASSERT_FALSE(fx.particles().empty());
    EXPECT_NEAR(fx.particles().back().velocity.x, 5, 0.01f);
    // Slowed by a tenth a second, whatever the effect does: standing still now.
    const float before = fx.particles().front().velocity.x;
    fx.Step(0.1f);
    EXPECT_NEAR(fx.particles().front().velocity.x, before * 0.9f, 0.01f);
    // A jump across the world (a car put back on the road) throws nothing at great speed.
    fx.transform().SetPosition({500, 0, 0});
    // Taken as movement, about 497.5 m in 0.05 s would be 9950 m/s and throw particles at half
    // that. The second step shows that nothing of the jump lingers.
    fx.Step(0.05f);
    fx.Step(0.05f);
    for (const auto& p : fx.particles()) EXPECT_LT(p.velocity.Length(), 5.01f);
}

TEST_F(ParticleEffectTest, NewParticlesStartAboutTheEmitPointsInTurnOrElseAboutTheEffect) {
    struct Case {
        std::vector<Vec3> points;
        std::vector<Vec3> expected;  // where the first particles start, in order
    };
    const Vec3 centre{0, 5, 0}, a{-1, 0, 0}, b{1, 0, 3};
    for (const Case& c :
         {Case{{}, {centre, centre}}, Case{{a}, {a, a, a}}, Case{{a, b}, {a, b, a, b, a}}}) {
        auto& fx = Effect(ParticleEffect::Mode::Loop);
        fx.transform().SetPosition(centre);
        fx.rate = 20;
        fx.lifetime = 100;
        fx.startSpeed = 0;
        fx.gravity = 0;
        fx.emitRadius = 0.3f;
        // Points are world positions, not offsets: the effect stands at height 5, yet particles
        // start around a and b themselves.
        fx.emitPoints = c.points;
        fx.gameObject().SetActive(true);
        // Nothing moves the particles after birth, so their index gives the order of emission and
        // their position the place of birth.
        for (std::size_t i = 0; i < c.expected.size(); ++i) fx.Step(0.05f);  // one a step
        ASSERT_EQ(fx.particles().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR((fx.particles()[i].position - c.expected[i]).Length(), 0.3f, 1e-4f)
                << c.points.size() << " points, particle " << i;
    }
}

TEST_F(ParticleEffectTest, NeverMoreThanTheCap) {
    auto& fx = Effect(ParticleEffect::Mode::Burst);
    fx.burstCount = 1000;
    fx.maxParticles = 64;
    fx.gameObject().SetActive(true);
    EXPECT_EQ(fx.particles().size(), 64u);
}

TEST_F(ParticleEffectTest, HidingClearsAndShowingPlaysAgain) {
    auto& fx = Effect(ParticleEffect::Mode::Burst);
    fx.burstCount = 8;
    fx.gameObject().SetActive(true);
    // Half the lifetime passes, so particles that had outlived the hiding would show an age of
    // 0.5, not 0.
    fx.Step(0.5f);
    fx.gameObject().SetActive(false);
    EXPECT_FALSE(fx.isPlaying());
    fx.gameObject().SetActive(true);
    ASSERT_EQ(fx.particles().size(), 8u);
    EXPECT_FLOAT_EQ(fx.particles()[0].age, 0);
}

TEST_F(ParticleEffectTest, WithoutPlayOnAwakeItWaitsForPlay) {
    auto& fx = Effect(ParticleEffect::Mode::Burst);
    fx.playOnAwake = false;
    fx.gameObject().SetActive(true);
    EXPECT_FALSE(fx.isPlaying());
    // Play is called by name through the class description, with an empty argument list.
    fx.Info().Op("Play")->invoke(&fx, {});
    EXPECT_TRUE(fx.isPlaying());
}

}  // namespace
}  // namespace sky
