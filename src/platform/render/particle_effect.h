// A simple particle effect: a burst or a steady stream of coloured points that fly and fade.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/core.h"

namespace sky {

// Simulated on the CPU in Update, in world space, so it behaves the same without a window.
class ParticleEffect : public Component {
    SKY_COMPONENT(ParticleEffect)
  public:
    // The live ones, in creation order: the renderer reads these instead of every component.
    static const std::vector<ParticleEffect*>& Live();

    enum class Mode { Burst, Loop };
    // How each particle looks: a round dot, a streak along its flight (sparks), a soft puff
    // that swells (smoke, dust), or a tumbling paper rectangle (confetti).
    enum class Shape { Dot, Streak, Puff, Paper };

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float spin = 0;         // 0..1, how a paper one tumbles
        std::uint8_t tint = 0;  // which of colors, when there are some
    };

    Mode mode = Mode::Burst;
    Shape shape = Shape::Dot;
    // A streak reaches back along the flight this many seconds.
    float streakSeconds = 0.04f;
    // Plays when enabled, so hiding and showing the object plays the effect again.
    bool playOnAwake = true;
    int burstCount = 40;
    float rate = 30;  // particles a second while a loop plays
    float lifetime = 1;
    float startSpeed = 4;
    float startSize = 0.25f;
    float gravity = 6;  // metres a second squared, downwards
    Color startColor{1, 0.85f, 0.3f, 1};
    // When set, each particle takes one of these at random instead of startColor (confetti).
    std::vector<Color> colors;
    // Particles start on a level circle of this radius about the effect and fly outwards.
    float emitRadius = 0;
    // When set, new particles start about these world points in turn instead of about the effect
    // (smoke from each tyre that slides); the effect's own position still gives their speed.
    std::vector<Vec3> emitPoints;
    // New particles take this share of the effect's own speed (smoke keeps up with its tyre a
    // while), and the air slows every particle by this share a second.
    float inheritVelocity = 0;
    float drag = 0;
    // Positions, speeds and sizes in screen pixels from the bottom left, drawn over the interface
    // instead of in the world.
    bool onScreen = false;
    // Never more particles alive than this; further ones are not emitted.
    int maxParticles = 500;

    void Play();
    void Stop();  // no new particles; those alive finish their flight
    void Clear();
    // Emitting, or particles still in the air.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // 1 for a new particle, falling to 0 at the end of its life.
    static float Fade(const Particle& p) { return p.lifetime > 0 ? 1 - p.age / p.lifetime : 0; }
    // The colour a particle is drawn in, before fading.
    Color ColorOf(const Particle& p) const {
        return colors.empty() ? startColor : colors[p.tint % colors.size()];
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances the effect by dt seconds (Update passes the frame time).
    void Step(float dt);

  private:
    void Emit(int count);
    float Random01();

    std::vector<Particle> particles_;
    Vec3 lastOrigin_{};
    Vec3 originVelocity_{};
    bool hasOrigin_ = false;
    bool emitting_ = false;
    float emitCarry_ = 0;
    std::size_t nextPoint_ = 0;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace sky
