// A burst of light where the car passes a volume: a ring of light at a checkpoint; at the finish
// confetti there and over the screen (the clear panel covers the view at once). Sits on the
// volume beside its rule and hears the same enters; it decides nothing.
#pragma once

#include "platform/core/core.h"
#include "platform/render/particle_effect.h"

namespace sky {

class PassEffect : public Component {
    SKY_COMPONENT(PassEffect)
  public:
    enum class Kind { Ring, Confetti };
    Kind kind = Kind::Ring;

    // How many times it went off.
    int bursts() const { return bursts_; }
    const ParticleEffect* effect() const { return effect_; }
    // The confetti over the screen; none for a ring.
    const ParticleEffect* screenEffect() const { return screen_; }

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void Configure();

    ParticleEffect* effect_ = nullptr;
    ParticleEffect* screen_ = nullptr;
    int bursts_ = 0;
};

}  // namespace sky
