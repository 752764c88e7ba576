// The checkpoint ring and the finish confetti: one particle burst each, batched with the others.
#include "frontend/pass_effect.h"

#include "platform/physics/collider.h"

namespace sky {

const ClassInfo& PassEffect::StaticInfo() {
    static const ClassInfo info =
        Describe<PassEffect>("PassEffect")
            .Field("kind", &PassEffect::kind)
            .Computed("bursts", [](const PassEffect& e) { return e.bursts(); });
    return info;
}

void PassEffect::Awake() {
    // A sibling rather than a child: the volume's children are its own (the revive point).
    GameObject& o = GameObject::Create(gameObject().name + "Burst", gameObject().parent());
    effect_ = &o.AddComponent<ParticleEffect>();
    effect_->playOnAwake = false;
    // Adding it enabled it, and it played once before playOnAwake was cleared.
    effect_->Clear();
}

void PassEffect::Configure() {
    // Read at each burst, so that the kind may be set after the component is added.
    if (kind == Kind::Ring) {
        // Rises and spreads from a circle about the car, warm white.
        effect_->startColor = {1, 0.93f, 0.62f, 0.9f};
        effect_->colors.clear();
        effect_->burstCount = 64;
        effect_->emitRadius = 1.6f;
        effect_->startSpeed = 7;
        effect_->lifetime = 0.55f;
        effect_->startSize = 0.3f;
        effect_->gravity = -1;
    } else {
        effect_->colors = {{0.95f, 0.26f, 0.21f, 1}, {1, 0.76f, 0.03f, 1},
                           {0.3f, 0.69f, 0.31f, 1},  {0.13f, 0.59f, 0.95f, 1},
                           {0.61f, 0.15f, 0.69f, 1}, {1, 1, 1, 1}};
        effect_->burstCount = 160;
        effect_->emitRadius = 1;
        effect_->startSpeed = 11;
        effect_->lifetime = 2.2f;
        effect_->startSize = 0.16f;
        effect_->gravity = 5;
        effect_->maxParticles = 160;
    }
}

void PassEffect::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !effect_) return;
    Configure();
    effect_->transform().SetPosition(other.gameObject().transform().position() + Vec3{0, 0.5f, 0});
    effect_->Play();
    ++bursts_;
}

}  // namespace sky
