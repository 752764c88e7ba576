// Tyre smoke, landing dust and shake, body sparks, and the widening view of the driven car.
#include "frontend/car_effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicle/body_scrape.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"

namespace sky {
namespace {

ParticleEffect& Effect(GameObject& parent, const char* name, ParticleEffect::Mode mode,
                       Color color) {
    GameObject& o = GameObject::Create(name, &parent);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.mode = mode;
    fx.playOnAwake = false;
    fx.startColor = color;
    // Adding it enabled it, and it played once before playOnAwake was cleared.
    fx.Clear();
    return fx;
}

// The car the camera follows: its target or the nearest object above it with a controller.
const GameObject* CarOf(const GameObject* o) {
    while (o && !o->GetComponent<VehicleController>()) o = o->parent();
    return o;
}

}  // namespace

const ClassInfo& CarEffects::StaticInfo() {
    static const ClassInfo info =
        Describe<CarEffects>("CarEffects")
            .Field("hardLandingAir", &CarEffects::hardLandingAir)
            .Field("shakeSeconds", &CarEffects::shakeSeconds)
            .Field("wideningDegrees", &CarEffects::wideningDegrees)
            .Field("sparkSpeed", &CarEffects::sparkSpeed)
            .Field("smokeRatePerTyre", &CarEffects::smokeRatePerTyre)
            .Computed("sparking", [](const CarEffects& e) { return e.sparking(); });
    return info;
}

CarFeelResult CarEffects::Judge(const CarFeel& feel, float dt, float baseFov) {
    CarFeelResult out;
    // Smoke from each rear tyre on the ground while it locks under a hard brake or slides sideways.
    for (std::size_t i = 0; i < feel.rear.size(); ++i) {
        const TyreFeel& tyre = feel.rear[i];
        const float sideways = std::sqrt(
            std::max(0.0f, tyre.speed * tyre.speed - tyre.forwardSpeed * tyre.forwardSpeed));
        const bool locked = feel.brake > 0.6f && tyre.speed > 30;
        out.smoke[i] = tyre.grounded && (locked || sideways > 14);
    }
    out.sparks = feel.scrapeSpeed > sparkSpeed;
    // A hard landing: touching down after a long flight.
    if (feel.groundedWheels == 0) {
        air_ += dt;
    } else {
        out.hardLanding = air_ >= hardLandingAir;
        air_ = 0;
    }
    const float t =
        std::clamp((feel.speed - wideningFrom) / (wideningTo - wideningFrom), 0.0f, 1.0f);
    out.fieldOfView = baseFov + wideningDegrees * t;
    return out;
}

void CarEffects::Awake() {
    // The effects live apart from the camera so that moving them does not move it.
    GameObject& holder = GameObject::Create("CarEffects");
    smoke_ = &Effect(holder, "TyreSmoke", ParticleEffect::Mode::Loop, {0.88f, 0.88f, 0.9f, 0.45f});
    smoke_->shape = ParticleEffect::Shape::Puff;
    smoke_->rate = smokeRatePerTyre;
    smoke_->lifetime = 1.1f;
    smoke_->startSpeed = 1.2f;
    smoke_->startSize = 0.9f;
    smoke_->emitRadius = 0.2f;  // about a tyre's width
    smoke_->gravity = -0.8f;
    // Thrown off the tyre with most of its speed, then slowed by the air: it hangs about the
    // car a moment instead of vanishing behind the camera at once.
    smoke_->inheritVelocity = 0.75f;
    smoke_->drag = 2;
    smoke_->maxParticles = 160;
    dust_ = &Effect(holder, "LandingDust", ParticleEffect::Mode::Burst, {0.72f, 0.64f, 0.5f, 0.6f});
    dust_->shape = ParticleEffect::Shape::Puff;
    dust_->burstCount = 36;
    dust_->lifetime = 0.9f;
    dust_->startSpeed = 4.5f;
    dust_->startSize = 0.8f;
    dust_->gravity = 2;
    dust_->emitRadius = 1.1f;  // about the car's footprint, so that the body hides little of it
    // Short, fast, bright streaks that die at once: many of them, as a belly landing scrapes
    // for a tenth of a second only.
    sparks_ = &Effect(holder, "Sparks", ParticleEffect::Mode::Loop, {1, 0.8f, 0.3f, 1});
    sparks_->shape = ParticleEffect::Shape::Streak;
    sparks_->rate = 600;
    sparks_->lifetime = 0.32f;
    sparks_->startSpeed = 8;
    sparks_->startSize = 0.065f;
    sparks_->streakSeconds = 0.07f;
    sparks_->gravity = 12;
    sparks_->maxParticles = 160;
}

void CarEffects::LateUpdate() {
    auto* camera = gameObject().GetComponent<Camera>();
    const auto* chase = gameObject().GetComponent<ChaseCamera>();
    if (!camera || !chase) return;
    if (baseFov_ < 0) baseFov_ = camera->fieldOfView;
    const GameObject* car = CarOf(chase->target);
    const float dt = Time::deltaTime();
    if (!car || !car->activeInHierarchy()) {
        camera->fieldOfView = baseFov_;
        if (wasSmoking_) smoke_->Stop();
        if (wasSparking_) sparks_->Stop();
        wasSmoking_ = wasSparking_ = false;
        return;
    }
    const auto* controller = car->GetComponent<VehicleController>();
    const auto* inputs = car->GetComponent<MobileInputs>();
    CarFeel feel;
    feel.speed = controller->speed();
    feel.forwardSpeed = controller->forwardSpeed();
    feel.brake = inputs ? inputs->brake() : 0;
    const auto* body = car->GetComponent<Rigidbody>();
    const Vec3 heading = car->transform().forward();
    Vec3 rear{}, ground{};
    int groundedRear = 0;
    std::array<Vec3, 2> contact{};
    for (const GameObject* child : car->children())
        if (const auto* wheel = child->GetComponent<WheelCollider>()) {
            if (!wheel->isGrounded()) continue;
            ++feel.groundedWheels;
            ground = ground + wheel->contactPoint();
            if (wheel->isFront()) continue;
            rear = rear + wheel->contactPoint();
            ++groundedRear;
            const RearTyre side = wheel->isLeft() ? kRearLeft : kRearRight;
            contact[side] = wheel->contactPoint();
            TyreFeel& tyre = feel.rear[side];
            tyre.grounded = true;
            tyre.speed = feel.speed;
            tyre.forwardSpeed = feel.forwardSpeed;
            if (!body) continue;
            // How the contact point itself moves along the surface: bouncing on the springs is
            // no slide, and in a spin each tyre has its own speed.
            Vec3 v = body->velocity() +
                     Cross(body->angularVelocity(), wheel->contactPoint() - body->position());
            const Vec3 n = wheel->contactNormal();
            v = v - n * Dot(v, n);
            tyre.speed = v.Length() * 3.6f;
            tyre.forwardSpeed = Dot(v, heading) * 3.6f;
        }
    BodyScrape scrape;
    if (body) scrape = ScrapeOf(*body);
    feel.scrapeSpeed = scrape.touching ? scrape.slideSpeed : 0;
    const CarFeelResult result = Judge(feel, dt, baseFov_);

    // One effect for both tyres: its place between them gives the smoke the car's speed.
    if (groundedRear > 0)
        smoke_->transform().SetPosition(rear * (1.0f / static_cast<float>(groundedRear)));
    smoke_->emitPoints.clear();
    for (std::size_t i = 0; i < contact.size(); ++i)
        if (result.smoke[i]) smoke_->emitPoints.push_back(contact[i]);
    const bool smoking = !smoke_->emitPoints.empty();
    smoke_->rate = smokeRatePerTyre * static_cast<float>(smoke_->emitPoints.size());
    if (smoking && !wasSmoking_) smoke_->Play();
    if (!smoking && wasSmoking_) smoke_->Stop();
    wasSmoking_ = smoking;
    if (result.sparks) sparks_->transform().SetPosition(scrape.point);
    if (result.sparks && !wasSparking_) sparks_->Play();
    if (!result.sparks && wasSparking_) sparks_->Stop();
    wasSparking_ = result.sparks;
    if (result.hardLanding) {
        // From the road where the wheels came down, not from inside the body.
        dust_->transform().SetPosition(ground * (1.0f / static_cast<float>(feel.groundedWheels)));
        dust_->Play();
        shake_ = shakeSeconds;
    }
    camera->fieldOfView = result.fieldOfView;

    if (shake_ > 0) {
        const float strength = shakeMetres * (shake_ / shakeSeconds);
        auto jitter = [this] {
            seed_ = seed_ * 1664525u + 1013904223u;
            return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        };
        const Vec3 offset{jitter() * strength, jitter() * strength, 0};
        transform().SetPosition(transform().position() + offset);
        shake_ = std::max(0.0f, shake_ - dt);
    }
}

}  // namespace sky
