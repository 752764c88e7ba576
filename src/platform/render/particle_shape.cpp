// The particle shapes, all as one quad each so that a software renderer pays only for the pixels.
#include "platform/render/particle_shape.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

constexpr float kTau = 6.2831853f;

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Color Brighter(Color c, float toWhite) {
    return {Lerp(c.r, 1, toWhite), Lerp(c.g, 1, toWhite), Lerp(c.b, 1, toWhite), c.a};
}

ParticleQuad Square(Vec3 at, Vec3 x, Vec3 y, Color color) {
    ParticleQuad q;
    q.corners = {at - x - y, at + x - y, at + x + y, at - x + y};
    q.colors = {color, color, color, color};
    return q;
}

// A short line from where the particle was a moment ago to where it is: dim at the tail,
// white-hot at the head.
ParticleQuad Streak(const ParticleEffect& fx, const ParticleEffect::Particle& p, Vec3 up,
                    Vec3 forward, float fade) {
    const float half = fx.startSize * 0.5f;
    // The velocity as the viewer sees it: what runs towards the viewer shortens.
    Vec3 across = p.velocity - forward * Dot(p.velocity, forward);
    Vec3 along = Normalized(across);
    if (along == Vec3{}) along = up;
    const float length = std::max(2 * half, across.Length() * fx.streakSeconds);
    const Vec3 side = Normalized(Cross(forward, along)) * half;
    const Vec3 head = p.position + along * half;
    const Vec3 tail = p.position - along * length;
    const Color base = fx.ColorOf(p);
    // Blended, not added: saturated colours at full strength read as glowing, where pale or
    // half-faded ones look like sticks. It burns until near its end.
    const float alpha = std::min(1.0f, 3 * fade);
    const Color hot = Faded(Brighter(base, 0.35f), alpha);
    const Color dim{base.r, base.g * 0.6f, base.b * 0.4f, base.a * 0.45f * alpha};
    ParticleQuad q;
    q.corners = {tail - side, tail + side, head + side, head - side};
    q.colors = {dim, dim, hot, hot};
    q.edge = 0.7f;
    q.endFade = 0.5f;
    return q;
}

// A soft round cloud that swells as it ages and thins away.
ParticleQuad Puff(const ParticleEffect& fx, const ParticleEffect::Particle& p, Vec3 right, Vec3 up,
                  float fade) {
    const float age = 1 - fade;
    const float half = fx.startSize * (0.5f + 1.1f * age);
    // Eases in over the first frames, so that a new puff does not pop up.
    const float alpha = fade * std::min(1.0f, age * 20);
    ParticleQuad q = Square(p.position, right * half, up * half, Faded(fx.ColorOf(p), alpha));
    q.edge = 0;
    return q;
}

// A paper rectangle that spins in the view and flips over about its long side (it narrows and
// darkens as it turns edge on).
ParticleQuad Paper(const ParticleEffect& fx, const ParticleEffect::Particle& p, Vec3 right, Vec3 up,
                   float fade) {
    const float spin = p.spin;
    const float turnRate = (spin < 0.5f ? -1.0f : 1.0f) * (2 + 3 * spin);
    const float turn = kTau * spin + p.age * turnRate;
    const float flip =
        kTau * std::fmod(spin * 7.3f, 1.0f) + p.age * (6 + 4 * std::fmod(spin * 3.1f, 1.0f));
    const float facing = std::fabs(std::cos(flip));
    const Vec3 x = right * std::cos(turn) + up * std::sin(turn);
    const Vec3 y = up * std::cos(turn) - right * std::sin(turn);
    const float half = fx.startSize;
    Color c = fx.ColorOf(p);
    const float shade = 0.55f + 0.45f * facing;
    c = {c.r * shade, c.g * shade, c.b * shade, c.a * std::min(1.0f, 3 * fade)};
    ParticleQuad q = Square(p.position, x * half, y * (half * 0.55f * std::max(0.12f, facing)), c);
    q.edge = 0.75f;
    q.square = true;
    return q;
}

}  // namespace

ParticleQuad ShapeParticle(const ParticleEffect& fx, const ParticleEffect::Particle& p, Vec3 right,
                           Vec3 up, Vec3 forward) {
    const float fade = ParticleEffect::Fade(p);
    switch (fx.shape) {
        case ParticleEffect::Shape::Streak:
            return Streak(fx, p, up, forward, fade);
        case ParticleEffect::Shape::Puff:
            return Puff(fx, p, right, up, fade);
        case ParticleEffect::Shape::Paper:
            return Paper(fx, p, right, up, fade);
        case ParticleEffect::Shape::Dot:
            break;
    }
    // A dot that shrinks as it fades.
    const float half = fx.startSize * (0.5f + 0.5f * fade);
    return Square(p.position, right * half, up * half, Faded(fx.ColorOf(p), fade));
}

}  // namespace sky
