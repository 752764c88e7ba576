// The checkpoint ring and the finish confetti: particle bursts, batched with the others.
#include "frontend/pass_effect.h"

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/physics/collider.h"

namespace sky {
namespace {

const std::vector<Color> kConfetti{{0.95f, 0.26f, 0.21f, 1}, {1, 0.76f, 0.03f, 1},
                                   {0.3f, 0.69f, 0.31f, 1},  {0.13f, 0.59f, 0.95f, 1},
                                   {0.61f, 0.15f, 0.69f, 1}, {1, 1, 1, 1}};

ParticleEffect& Burst(const std::string& name, GameObject* parent) {
    GameObject& o = GameObject::Create(name, parent);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    // Adding it enabled it, and it played once before playOnAwake was cleared.
    fx.Clear();
    return fx;
}

}  // namespace

const ClassInfo& PassEffect::StaticInfo() {
    static const ClassInfo info =
        Describe<PassEffect>("PassEffect")
            .Field("kind", &PassEffect::kind)
            .Computed("bursts", [](const PassEffect& e) { return e.bursts(); });
    return info;
}

void PassEffect::Awake() {
    // Siblings rather than children: the volume's children are its own (the revive point).
    effect_ = &Burst(gameObject().name + "Burst", gameObject().parent());
}

void PassEffect::Configure() {
    // Read at each burst, so that the kind may be set after the component is added.
    if (kind == Kind::Ring) {
        // Gold points spreading from a circle across the road about the car, then falling.
        effect_->colors.clear();
        effect_->shape = ParticleEffect::Shape::Dot;
        effect_->startColor = {1, 0.84f, 0.25f, 1};
        effect_->burstCount = 96;
        effect_->emitRadius = 2.5f;
        effect_->startSpeed = 4.5f;
        effect_->lifetime = 0.9f;
        effect_->startSize = 0.16f;
        effect_->gravity = 4;
        effect_->maxParticles = 96;
        return;
    }
    effect_->colors = kConfetti;
    effect_->shape = ParticleEffect::Shape::Paper;
    effect_->burstCount = 160;
    effect_->emitRadius = 1;
    effect_->startSpeed = 11;
    effect_->lifetime = 2.2f;
    effect_->startSize = 0.16f;
    effect_->gravity = 5;
    effect_->maxParticles = 160;
    // Over the screen: thrown up from the bottom middle, falling across the panel, sized by the
    // screen's height.
    if (!screen_) screen_ = &Burst(gameObject().name + "Confetti", gameObject().parent());
    const float h = static_cast<float>(std::max(1, Screen::height()));
    screen_->onScreen = true;
    screen_->colors = kConfetti;
    screen_->shape = ParticleEffect::Shape::Paper;
    screen_->burstCount = 140;
    screen_->maxParticles = 140;
    screen_->startSpeed = 1.9f * h;
    screen_->gravity = 1.3f * h;
    screen_->lifetime = 2.6f;
    screen_->startSize = 0.009f * h;
    screen_->transform().SetPosition({static_cast<float>(Screen::width()) / 2, 0, 0});
}

void PassEffect::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !effect_) return;
    Configure();
    effect_->transform().SetPosition(other.gameObject().transform().position() + Vec3{0, 0.5f, 0});
    effect_->Play();
    if (screen_ && kind == Kind::Confetti) screen_->Play();
    ++bursts_;
}

}  // namespace sky
