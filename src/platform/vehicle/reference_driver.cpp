// The reference driver: pure pursuit along the centre line for steering, planned speeds for the
// pedals. It only ever sets the car's mobile inputs.
#include "platform/vehicle/reference_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sky {

namespace {

constexpr float kRadToDeg = 57.2957795f;
// Further from the line than this, the driver looks for its place along the whole path.
constexpr float kLostDistance = 12;

float SegmentLength(const std::vector<PathPoint>& path, int i) {
    return (path[static_cast<std::size_t>(i) + 1].point - path[static_cast<std::size_t>(i)].point)
        .Length();
}

}  // namespace

const ClassInfo& ReferenceDriver::StaticInfo() {
    static const ClassInfo info =
        Describe<ReferenceDriver>("ReferenceDriver")
            .Field("vehicle", &ReferenceDriver::vehicle)
            .Field("lookahead", &ReferenceDriver::lookahead)
            .Field("lookaheadPerSpeed", &ReferenceDriver::lookaheadPerSpeed)
            .Field("planBraking", &ReferenceDriver::planBraking)
            .Field("gasGain", &ReferenceDriver::gasGain)
            .Field("brakeGain", &ReferenceDriver::brakeGain)
            .Computed("segment", [](const ReferenceDriver& d) { return d.segment(); })
            .Computed("reachedEnd", [](const ReferenceDriver& d) { return d.reachedEnd(); });
    return info;
}

void ReferenceDriver::OnDisable() {
    DriveControl::OnDisable();
    if (vehicle && vehicle->inputs) vehicle->inputs->ClearDriverInput();
}

void ReferenceDriver::Locate(Vec3 p) {
    const int last = static_cast<int>(path.size()) - 2;
    float best = 1e30f;
    const auto search = [&](int from, int to) {
        for (int i = std::max(0, from); i <= std::min(last, to); ++i) {
            const Vec3 a = path[static_cast<std::size_t>(i)].point;
            const Vec3 ab = path[static_cast<std::size_t>(i) + 1].point - a;
            const float len2 = Dot(ab, ab);
            const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = (a + ab * t - p).Length();
            if (d < best - 1e-4f) {
                best = d;
                segment_ = i;
                along_ = t * std::sqrt(len2);
            }
        }
    };
    // A window around the last segment, as a path may pass over or under itself; the whole path
    // when the car is far from that window (put back at a checkpoint, say).
    const int around = segment_;
    search(around - 2, around + 10);
    if (best > kLostDistance) {
        best = 1e30f;
        search(0, last);
        reachedEnd_ = false;
    }
    offset_ = best;
    if (segment_ == last) {
        // Past the last point counts even beside the line.
        const Vec3 a = path[static_cast<std::size_t>(last)].point;
        const Vec3 ab = path[static_cast<std::size_t>(last) + 1].point - a;
        if (Dot(p - a, ab) >= Dot(ab, ab)) reachedEnd_ = true;
    }
}

Vec3 ReferenceDriver::PointAhead(float distance) const {
    int i = segment_;
    float d = along_ + distance;
    const int last = static_cast<int>(path.size()) - 2;
    while (i < last && d > SegmentLength(path, i)) {
        d -= SegmentLength(path, i);
        ++i;
    }
    const Vec3 a = path[static_cast<std::size_t>(i)].point;
    const Vec3 dir = Normalized(path[static_cast<std::size_t>(i) + 1].point - a);
    return a + dir * d;  // beyond the end it runs on along the last segment
}

float ReferenceDriver::PlannedSpeed(float horizon) const {
    const auto& here = path[static_cast<std::size_t>(segment_)];
    const auto& next = path[static_cast<std::size_t>(segment_) + 1];
    const float len = SegmentLength(path, segment_);
    const float t = len > 0 ? std::clamp(along_ / len, 0.0f, 1.0f) : 0.0f;
    float planned = here.speed + (next.speed - here.speed) * t;
    // Every slower point within reach caps the speed at what braking can still bring down to it.
    float distance = len - along_;
    for (std::size_t j = static_cast<std::size_t>(segment_) + 1;
         j < path.size() && distance <= horizon; ++j) {
        const float v = path[j].speed / 3.6f;
        const float reachable = std::sqrt(v * v + 2 * planBraking * distance) * 3.6f;
        planned = std::min(planned, reachable);
        if (j + 1 < path.size()) distance += (path[j + 1].point - path[j].point).Length();
    }
    return planned;
}

void ReferenceDriver::Drive() {
    if (!vehicle) vehicle = gameObject().GetComponent<VehicleController>();
    if (!vehicle || !vehicle->inputs || path.size() < 2) return;
    const Transform& car = vehicle->transform();
    const Vec3 p = car.position();
    Locate(p);

    const VehicleTuning& tune = vehicle->tuning();
    const float v = vehicle->forwardSpeed();
    const float ms = std::max(v, 0.0f) / 3.6f;

    // Steering: the pure-pursuit wheel angle to the point ahead, as a share of today's lock.
    const float reach = lookahead + lookaheadPerSpeed * ms;
    const Vec3 local = car.rotation().Inverse() * (PointAhead(reach) - p);
    const float alpha = std::atan2(local.x, std::max(local.z, 0.1f));
    const float wheelbase = tune.frontAxle - tune.rearAxle;
    const float wantDeg = std::atan(2 * wheelbase * std::sin(alpha) / reach) * kRadToDeg;
    const float blend = std::clamp(std::fabs(v) / std::max(tune.highSpeed, 1.0f), 0.0f, 1.0f);
    const float lock =
        tune.lowSpeedSteerAngle + (vehicle->highSpeedSteerAngle - tune.lowSpeedSteerAngle) * blend;
    float steer = std::clamp(wantDeg / std::max(lock, 1.0f), -1.0f, 1.0f);
    if (!vehicle->anyWheelGrounded()) steer = 0;  // straight wheels for the landing

    // Pedals: hold the planned speed, a little over rather than under.
    float gas = 0, brake = 0;
    if (reachedEnd_) {
        // Stop, then let go: brake held at a standstill would back the car up.
        targetSpeed_ = 0;
        brake = v > 1 ? 1.0f : 0.0f;
    } else {
        targetSpeed_ = PlannedSpeed(ms * ms / (2 * planBraking) + 15);
        const float error = targetSpeed_ + 1.5f - v;
        if (error > -2)
            gas = std::clamp(0.25f + error * gasGain, 0.0f, 1.0f);
        else if (error < -4)
            brake = std::clamp(-error * brakeGain, 0.0f, 1.0f);
    }
    vehicle->inputs->SetDriverInput(gas, brake, steer);
}

}  // namespace sky
