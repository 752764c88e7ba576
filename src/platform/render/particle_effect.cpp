// Particle emission and flight.
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

constexpr float kMaxOriginSpeed = 120;  // m/s

LiveList<ParticleEffect>& RegisteredParticleEffect() {
    static LiveList<ParticleEffect> list;
    return list;
}

}  // namespace

const std::vector<ParticleEffect*>& ParticleEffect::Live() {
    return RegisteredParticleEffect().items();
}

const ClassInfo& ParticleEffect::StaticInfo() {
    static const ClassInfo info =
        Describe<ParticleEffect>("ParticleEffect")
            .Field("mode", &ParticleEffect::mode)
            .Field("shape", &ParticleEffect::shape)
            .Field("streakSeconds", &ParticleEffect::streakSeconds)
            .Field("playOnAwake", &ParticleEffect::playOnAwake)
            .Field("burstCount", &ParticleEffect::burstCount)
            .Field("rate", &ParticleEffect::rate)
            .Field("lifetime", &ParticleEffect::lifetime)
            .Field("startSpeed", &ParticleEffect::startSpeed)
            .Field("startSize", &ParticleEffect::startSize)
            .Field("gravity", &ParticleEffect::gravity)
            .Field("startColor", &ParticleEffect::startColor)
            .Field("maxParticles", &ParticleEffect::maxParticles)
            .Field("emitRadius", &ParticleEffect::emitRadius)
            .Field("inheritVelocity", &ParticleEffect::inheritVelocity)
            .Field("drag", &ParticleEffect::drag)
            .Field("onScreen", &ParticleEffect::onScreen)
            .Computed("isPlaying", [](const ParticleEffect& p) { return p.isPlaying(); })
            .Computed(
                "particleCount",
                [](const ParticleEffect& p) { return static_cast<int>(p.particles().size()); })
            .Op("Play", &ParticleEffect::Play)
            .Op("Stop", &ParticleEffect::Stop);
    return info;
}

void ParticleEffect::OnEnable() {
    RegisteredParticleEffect().Join(*this);
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    RegisteredParticleEffect().Leave(*this);
    Clear();
}

void ParticleEffect::Play() {
    emitCarry_ = 0;
    // Its speed counts from its next step: it may have been moved to where it plays just now.
    hasOrigin_ = false;
    emitting_ = mode == Mode::Loop;
    // A loop started again keeps what is in the air: smoke that stops over a bump and starts
    // again does not vanish. A burst starts afresh.
    if (mode == Mode::Burst) {
        particles_.clear();
        Emit(burstCount);
    }
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::Update() {
    Step(Time::deltaTime());
}

void ParticleEffect::Step(float dt) {
    if (dt <= 0) return;
    const Vec3 origin = transform().position();
    originVelocity_ = hasOrigin_ ? (origin - lastOrigin_) * (1 / dt) : Vec3{};
    // A jump of the effect (a car put back on the road) is not a speed.
    if (originVelocity_.Length() > kMaxOriginSpeed) originVelocity_ = {};
    lastOrigin_ = origin;
    hasOrigin_ = true;
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_ && rate > 0) {
        emitCarry_ += rate * dt;
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
    }
}

float ParticleEffect::Random01() {
    // xorshift32: deterministic from run to run, which the headless tests rely on.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Emit(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    const Vec3 centre = transform().position();
    for (int i = 0; i < count; ++i) {
        const Vec3 origin =
            emitPoints.empty() ? centre : emitPoints[nextPoint_++ % emitPoints.size()];
        // A direction on the upper hemisphere, so that bursts fountain up and fall back.
        const float yaw = Random01() * 6.2831853f;
        const float up = 0.2f + 0.8f * Random01();
        const float side = std::sqrt(1 - up * up);
        const Vec3 dir{side * std::cos(yaw), up, side * std::sin(yaw)};
        const float speed = startSpeed * (0.5f + 0.5f * Random01());
        const Vec3 start = origin + Vec3{std::cos(yaw), 0, std::sin(yaw)} * emitRadius;
        Particle p{start, dir * speed + originVelocity_ * inheritVelocity, 0,
                   lifetime * (0.6f + 0.4f * Random01())};
        if (!colors.empty())
            p.tint = static_cast<std::uint8_t>(Random01() * static_cast<float>(colors.size()));
        // Drawn only for paper, so that the other shapes' sequences stay as they were.
        if (shape == Shape::Paper) p.spin = Random01();
        particles_.push_back(p);
    }
}

}  // namespace sky
