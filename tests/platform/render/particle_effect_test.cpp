// Particle bursts and streams: emission, flight, stopping, the cap and replay on enable.
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class ParticleEffectTest : public ::testing::Test {
  protected:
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
    fx.Step(1.01f);
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, LoopEmitsByRateUntilStopped) {
    auto& fx = Effect(ParticleEffect::Mode::Loop);
    fx.rate = 10;
    fx.lifetime = 100;
    fx.gameObject().SetActive(true);
    EXPECT_TRUE(fx.particles().empty());
    for (int i = 0; i < 10; ++i) fx.Step(0.05f);  // half a second: five particles
    EXPECT_EQ(fx.particles().size(), 5u);
    fx.Stop();
    fx.Step(1);
    EXPECT_EQ(fx.particles().size(), 5u);
    EXPECT_TRUE(fx.isPlaying());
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
    fx.Info().Op("Play")->invoke(&fx, {});
    EXPECT_TRUE(fx.isPlaying());
}

}  // namespace
}  // namespace sky
