// How one particle is drawn: a quad facing the viewer with a colour at each corner and a soft
// mask, shaped by its effect's kind (dot, streak, puff, paper). The same for the world and the
// screen, so that every shape goes into the one batch of particles.
#pragma once

#include <array>

#include "platform/render/particle_effect.h"

namespace sky {

struct ParticleQuad {
    // a, b, c, d with mask coordinates (0,0), (1,0), (1,1), (0,1).
    std::array<Vec3, 4> corners;
    std::array<Color, 4> colors;
    // Where the mask starts to fade, as a share of the way from the middle to the quad's edge.
    float edge = 0.5f;
    // A rectangular mask instead of a round one.
    bool square = false;
    // How much the mask fades towards the ends (a-b and c-d) as well as towards the sides: a
    // streak keeps its head bright.
    float endFade = 1;
};

// right and up: the viewer's axes; forward: the way it looks. On the screen these are x, y and
// into the screen.
ParticleQuad ShapeParticle(const ParticleEffect& fx, const ParticleEffect::Particle& p, Vec3 right,
                           Vec3 up, Vec3 forward);

}  // namespace sky
