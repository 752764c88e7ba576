// The vehicle step: inputs to engine, brakes and steering, Bullet's raycast vehicle, then the
// assists that keep the car on its wheels. It runs as a Bullet action inside every physics step.
#include "platform/vehicle/vehicle_controller.h"

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/assert.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_callback.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/mobile_inputs.h"

namespace sky {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Contact normals within about 15 degrees of their mean belong to one surface.
constexpr float kSameSurface = 0.966f;

// Wheel rays see solid surfaces only: not the car itself and not trigger volumes.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& self)
        : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : ClosestRayCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayCallback(a, b), self(s) {}
            bool Accept(const btCollisionObject& o) const override {
                return &o != self && o.hasContactResponse();
            }
            const btCollisionObject* self;
        } cb(from, to, &self_);
        world_.rayTest(from, to, cb);
        hits.push_back(cb.hasHit() ? cb.m_collisionObject : nullptr);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

    // What each ray of this step hit, in the order the wheels were cast.
    std::vector<const btCollisionObject*> hits;

  private:
    btCollisionWorld& world_;
    const btCollisionObject& self_;
};

// Bullet's vehicle takes every surface as fixed; tyres here grip the body they stand on, so that
// a moving platform carries the car.
class CarVehicle : public btRaycastVehicle {
  public:
    CarVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* raycaster)
        : btRaycastVehicle(tuning, chassis, raycaster), raycaster_(*raycaster) {}

    void updateFriction(btScalar step) override {
        for (int i = 0; i < getNumWheels(); ++i) {
            btWheelInfo& w = getWheelInfo(i);
            if (!w.m_raycastInfo.m_isInContact ||
                static_cast<std::size_t>(i) >= raycaster_.hits.size())
                continue;
            auto* body = btRigidBody::upcast(
                const_cast<btCollisionObject*>(raycaster_.hits[static_cast<std::size_t>(i)]));
            if (body) w.m_raycastInfo.m_groundObject = body;
        }
        btRaycastVehicle::updateFriction(step);
    }

  private:
    WheelRaycaster& raycaster_;
};

float Approach(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

class VehicleAction : public btActionInterface {
  public:
    VehicleAction(VehicleController& car, PhysicsWorld& world) : car_(car), world_(world) {}

    void updateAction(btCollisionWorld*, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    PhysicsWorld& world() { return world_; }

  private:
    void Build();
    void ApplyWheelTuning();
    void Drive(float dt);
    void Assist(float dt);
    void Report();

    VehicleController& car_;
    PhysicsWorld& world_;
    Rigidbody* rb_ = nullptr;
    std::array<WheelCollider*, 4> wheels_{};
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<CarVehicle> vehicle_;
};

void VehicleAction::Build() {
    rb_ = car_.gameObject().GetComponent<Rigidbody>();
    SKY_ASSERT(rb_, "a VehicleController needs a Rigidbody on its object");
    if (!car_.inputs) car_.inputs = car_.gameObject().GetComponent<MobileInputs>();
    SKY_ASSERT(car_.inputs, "a VehicleController needs MobileInputs on its object or set");
    if (!car_.wheelFL || !car_.wheelFR || !car_.wheelBL || !car_.wheelBR) {
        std::vector<WheelCollider*> found;
        car_.gameObject().GetComponentsInChildren(found, true);
        for (WheelCollider* w : found) {
            WheelCollider*& slot = w->isFront() ? (w->isLeft() ? car_.wheelFL : car_.wheelFR)
                                                : (w->isLeft() ? car_.wheelBL : car_.wheelBR);
            if (!slot) slot = w;
        }
    }
    wheels_ = {car_.wheelFL, car_.wheelFR, car_.wheelBL, car_.wheelBR};
    for (WheelCollider* w : wheels_) SKY_ASSERT(w, "a VehicleController needs four wheels");

    btRigidBody& body = rb_->body();
    raycaster_ = std::make_unique<WheelRaycaster>(world_.bullet(), body);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<CarVehicle>(tuning, &body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    const VehicleTuning& t = car_.tuning_;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        wheels_[i]->index_ = static_cast<int>(i);
        // Bullet drives a wheel along up x axle, so the axle points to -x for +z forward;
        // positive steering then turns toward +x.
        vehicle_->addWheel(ToBt(wheels_[i]->transform().localPosition()), btVector3(0, -1, 0),
                           btVector3(-1, 0, 0), t.suspensionRestLength, t.wheelRadius, tuning,
                           i < 2);
    }
}

void VehicleAction::ApplyWheelTuning() {
    const VehicleTuning& t = car_.tuning_;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_suspensionStiffness = t.suspensionStiffness;
        w.m_wheelsDampingCompression = t.dampingCompression;
        w.m_wheelsDampingRelaxation = t.dampingRelaxation;
        w.m_maxSuspensionTravelCm = t.maxSuspensionTravel * 100;
        w.m_maxSuspensionForce = t.maxSuspensionForce;
        w.m_frictionSlip = i < 2 ? t.frontGrip : t.rearGrip;
        w.m_rollInfluence = t.rollInfluence;
        w.m_suspensionRestLength1 = t.suspensionRestLength;
        w.m_wheelsRadius = t.wheelRadius;
    }
}

void VehicleAction::Drive(float dt) {
    const VehicleTuning& t = car_.tuning_;
    MobileInputs& in = *car_.inputs;
    in.Resolve(dt);
    const float v = car_.forwardKmh_ / 3.6f;  // m/s
    const float kmh = std::fabs(v) * 3.6f;

    // Full lock when slow, the high-speed angle from highSpeed on.
    const float blend = std::clamp(kmh / std::max(t.highSpeed, 1.0f), 0.0f, 1.0f);
    const float maxAngle =
        t.lowSpeedSteerAngle + (car_.highSpeedSteerAngle - t.lowSpeedSteerAngle) * blend;
    // The angle at which the wheelbase turns the car with keySteerGrip sideways at this speed.
    const float wheelbase = t.frontAxle - t.rearAxle;
    const float gripAngle =
        std::atan(t.keySteerGrip * wheelbase / std::max(v * v, 0.01f)) / kDegToRad;
    const float keyAngle = std::min(maxAngle, gripAngle);
    const float target =
        std::clamp(in.keySteer() * keyAngle + in.stickSteer() * maxAngle, -maxAngle, maxAngle);
    car_.steerDeg_ = Approach(car_.steerDeg_, target, t.steerSpeed * dt);
    vehicle_->setSteeringValue(car_.steerDeg_ * kDegToRad, 0);
    vehicle_->setSteeringValue(car_.steerDeg_ * kDegToRad, 1);

    const float gas = in.gas(), brake = in.brake();
    float engine = 0, brakeAmount = 0;
    bool rearOnly = false;
    if (brake > 0.01f && in.handbrake()) {
        brakeAmount = brake * t.brakeForce;
        rearOnly = true;
    } else if (brake > 0.01f && (v > 0.5f || in.brakeForced() || gas > 0.01f)) {
        brakeAmount = brake * t.brakeForce;
    } else if (brake > 0.01f) {
        // Holding brake at a standstill backs the car up.
        if (-v * 3.6f < t.maxReverseSpeed) engine = -brake * t.reverseForce;
    } else if (gas > 0.01f) {
        if (v < -0.5f) {
            brakeAmount = gas * t.brakeForce;  // stop rolling back before pulling away
        } else {
            // Full force until the last tenth below the top speed, then fading to nothing.
            const float fade = std::clamp(
                (car_.maxSpeed - kmh) / (0.1f * std::max(car_.maxSpeed, 1.0f)), 0.0f, 1.0f);
            engine = gas * t.engineForce * fade;
        }
    } else {
        brakeAmount = t.coastBrake;
    }

    const bool driven[4] = {t.drive != DriveWheels::Rear, t.drive != DriveWheels::Rear,
                            t.drive != DriveWheels::Front, t.drive != DriveWheels::Front};
    const float drivenCount = t.drive == DriveWheels::All ? 4.0f : 2.0f;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        float wheelBrake = 0;
        if (brakeAmount > 0) {
            if (rearOnly)
                wheelBrake = front ? 0 : brakeAmount * 2;
            else
                wheelBrake = brakeAmount * 2 * (front ? t.frontBrakeShare : 1 - t.frontBrakeShare);
        }
        // Bullet brakes a wheel only while it has no engine force.
        vehicle_->applyEngineForce(wheelBrake > 0 || !driven[i] ? 0 : engine / drivenCount, i);
        vehicle_->setBrake(wheelBrake, i);
    }
}

void VehicleAction::Assist(float dt) {
    const VehicleTuning& t = car_.tuning_;
    btRigidBody& body = rb_->body();
    if (body.getInvMass() == 0) return;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 up = basis.getColumn(1);
    const btVector3 right = basis.getColumn(0);
    const btVector3 fwd = basis.getColumn(2);
    const btVector3 com = body.getCenterOfMassPosition();

    int grounded = 0;
    for (int i = 0; i < 4; ++i) grounded += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;

    // Anti-roll bars: the more compressed side of an axle is pushed up, the other down.
    for (int axle = 0; axle < 2; ++axle) {
        const btWheelInfo& l = vehicle_->getWheelInfo(axle * 2);
        const btWheelInfo& r = vehicle_->getWheelInfo(axle * 2 + 1);
        const auto compression = [](const btWheelInfo& w) {
            return w.m_raycastInfo.m_isInContact
                       ? w.getSuspensionRestLength() - w.m_raycastInfo.m_suspensionLength
                       : 0.0f;
        };
        const btVector3 impulse = up * ((compression(l) - compression(r)) * t.antiRoll * dt);
        if (l.m_raycastInfo.m_isInContact)
            body.applyImpulse(impulse, l.m_raycastInfo.m_hardPointWS - com);
        if (r.m_raycastInfo.m_isInContact)
            body.applyImpulse(-impulse, r.m_raycastInfo.m_hardPointWS - com);
    }

    const btVector3 vel = body.getLinearVelocity();
    if (grounded > 0) {
        body.applyCentralImpulse(-up * (t.downforce * vel.length2() * dt));
        // Roll toward the surface under the wheels (banks and loops included), the roll rate
        // damped: a wheel lifted by a hump comes back down instead of tipping the car over.
        // Wheels on surfaces that disagree (one side up a kerb or a wall) roll toward level.
        btVector3 surface(0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            const btWheelInfo& w = vehicle_->getWheelInfo(i);
            if (w.m_raycastInfo.m_isInContact) surface += w.m_raycastInfo.m_contactNormalWS;
        }
        if (surface.length2() < 1e-6f) return;
        surface.normalize();
        for (int i = 0; i < 4; ++i) {
            const btWheelInfo& w = vehicle_->getWheelInfo(i);
            if (w.m_raycastInfo.m_isInContact &&
                w.m_raycastInfo.m_contactNormalWS.dot(surface) < kSameSurface)
                surface = btVector3(0, 1, 0);
        }
        btVector3 w = body.getAngularVelocity();
        const float roll = right.dot(surface);  // > 0: the right side is up
        const float rate = w.dot(fwd);          // > 0: the right side rises
        w -= fwd * ((roll * t.rollStability + rate * t.rollDamping) * dt);
        body.setAngularVelocity(w);
        return;
    }
    // Airborne: calm roll and pitch, and lean gently toward level so that landings come flat.
    btVector3 w = body.getAngularVelocity();
    const float keep = 1 - std::min(1.0f, t.airRollPitchDamping * dt);
    const float wr = w.dot(right), wf = w.dot(fwd);
    w -= right * (wr * (1 - keep)) + fwd * (wf * (1 - keep));
    w += up.cross(btVector3(0, 1, 0)) * (t.airLevelling * dt);
    body.setAngularVelocity(w);
}

void VehicleAction::Report() {
    const btRigidBody& body = rb_->body();
    const btTransform& chassis = body.getWorldTransform();
    for (int i = 0; i < 4; ++i) {
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        WheelCollider& w = *wheels_[static_cast<std::size_t>(i)];
        w.grounded_ = info.m_raycastInfo.m_isInContact;
        w.compression_ =
            w.grounded_ ? info.getSuspensionRestLength() - info.m_raycastInfo.m_suspensionLength
                        : 0;
        w.contactPoint_ = FromBt(info.m_raycastInfo.m_contactPointWS);
        w.contactNormal_ = FromBt(info.m_raycastInfo.m_contactNormalWS);
        w.steerAngle_ = info.m_steering / kDegToRad;
        // The drawn wheel: where the suspension holds it on the body's pose after this step.
        const btVector3 hard = chassis * info.m_chassisConnectionPointCS;
        const btVector3 down = chassis.getBasis() * info.m_wheelDirectionCS;
        const float length =
            w.grounded_ ? info.m_raycastInfo.m_suspensionLength : info.getSuspensionRestLength();
        w.position_ = FromBt(hard + down * length);
        w.rotation_ =
            FromBt(chassis.getRotation() * btQuaternion(btVector3(0, 1, 0), info.m_steering) *
                   btQuaternion(btVector3(1, 0, 0), info.m_rotation));
    }
}

void VehicleAction::updateAction(btCollisionWorld*, btScalar dt) {
    if (!vehicle_) Build();
    if (!rb_->inWorld()) return;
    rb_->body().setActivationState(DISABLE_DEACTIVATION);
    ApplyWheelTuning();
    // The velocity that moved the body in this step; the wheels' impulses below are for the next
    // one (at rest they hold it up against the gravity still to come).
    const btVector3 v = rb_->body().getLinearVelocity();
    car_.speedKmh_ = v.length() * 3.6f;
    car_.forwardKmh_ = v.dot(vehicle_->getForwardVector()) * 3.6f;
    Drive(dt);
    raycaster_->hits.clear();
    vehicle_->updateVehicle(dt);
    Assist(dt);
    Report();
}

const ClassInfo& VehicleController::StaticInfo() {
    static const ClassInfo info =
        Describe<VehicleController>("VehicleController")
            .Field("maxSpeed", &VehicleController::maxSpeed)
            .Field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
            .Field("inputs", &VehicleController::inputs)
            .Field("wheelFL", &VehicleController::wheelFL)
            .Field("wheelFR", &VehicleController::wheelFR)
            .Field("wheelBL", &VehicleController::wheelBL)
            .Field("wheelBR", &VehicleController::wheelBR)
            .Computed("speed", [](const VehicleController& c) { return c.speed(); })
            .Computed("allWheelsGrounded",
                      [](const VehicleController& c) { return c.allWheelsGrounded(); });
    return info;
}

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() {
    OnDisable();
}

void VehicleController::SetTuning(const VehicleTuning& tuning) {
    tuning_ = tuning;
    maxSpeed = tuning.maxSpeed;
    highSpeedSteerAngle = tuning.highSpeedSteerAngle;
    if (auto* rb = gameObject().GetComponent<Rigidbody>()) {
        rb->mass = tuning.mass;
        rb->angularDrag = tuning.angularDamping;
    }
}

void VehicleController::Awake() {
    if (auto* rb = gameObject().GetComponent<Rigidbody>()) {
        rb->mass = tuning_.mass;
        rb->angularDrag = tuning_.angularDamping;
    }
}

void VehicleController::OnEnable() {
    if (action_) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        action_ = std::make_unique<VehicleAction>(*this, *world);
        world->AddAction(action_.get());
    }
}

void VehicleController::OnDisable() {
    if (!action_) return;
    if (PhysicsWorld::Current() == &action_->world()) action_->world().RemoveAction(action_.get());
    action_.reset();
    speedKmh_ = forwardKmh_ = 0;
}

bool VehicleController::allWheelsGrounded() const {
    for (const WheelCollider* w : {wheelFL, wheelFR, wheelBL, wheelBR})
        if (!w || !w->isGrounded()) return false;
    return true;
}

bool VehicleController::anyWheelGrounded() const {
    for (const WheelCollider* w : {wheelFL, wheelFR, wheelBL, wheelBR})
        if (w && w->isGrounded()) return true;
    return false;
}

}  // namespace sky
