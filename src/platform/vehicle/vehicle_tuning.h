// Every number that shapes how a car drives, with defaults for a middle-of-the-road car.
#pragma once

namespace sky {

enum class DriveWheels { Front = 0, Rear = 1, All = 2 };

struct VehicleTuning {
    // Body.
    float mass = 1200;            // kg
    float angularDamping = 0.1f;  // per second, always on
    // Wheels, in the car's frame (+z forward, +x right); connection points at the suspension top.
    float frontAxle = 1.3f;          // z of the front wheels
    float rearAxle = -1.25f;         // z of the rear wheels
    float halfTrack = 0.82f;         // |x| of every wheel
    float connectionHeight = 0.35f;  // y of the suspension tops
    float wheelRadius = 0.36f;
    float wheelWidth = 0.26f;
    // Suspension (Bullet scales stiffness and damping by the body's mass).
    float suspensionRestLength = 0.3f;  // m
    float suspensionStiffness = 28;     // per s^2
    float dampingCompression = 3.0f;
    float dampingRelaxation = 3.6f;
    float maxSuspensionTravel = 0.25f;  // m
    float maxSuspensionForce = 60000;   // N per wheel
    // Grip: the friction coefficient of the tyres, and how much side grip rolls the body.
    float frontGrip = 2.2f;
    float rearGrip = 2.3f;
    float rollInfluence = 0.08f;
    // Engine and brakes.
    DriveWheels drive = DriveWheels::Rear;
    float engineForce = 9000;      // N at the wheels, shared by the driven ones
    float reverseForce = 4000;     // N
    float maxReverseSpeed = 25;    // km/h
    float brakeForce = 90;         // per wheel, Bullet's brake units
    float frontBrakeShare = 0.6f;  // of the brake on the front axle
    float coastBrake = 4;          // rolling resistance with no pedal pressed
    float maxSpeed = 160;          // km/h; the car's specs set it
    // Steering: full angle when slow, narrowing to the high-speed angle at highSpeed.
    float lowSpeedSteerAngle = 34;   // degrees
    float highSpeedSteerAngle = 12;  // degrees; the car's specs set it
    float highSpeed = 110;           // km/h
    float steerSpeed = 160;          // degrees per second the wheels turn
    // Keys and touch are all-or-nothing: at speed their angle is held to what turns the car with
    // this sideways acceleration, so that a tap is a lane change and not a spin.
    float keySteerGrip = 13;  // m/s^2
    // Assists that keep the car on its wheels.
    float antiRoll = 9000;   // N per m of compression difference across an axle
    float downforce = 1.2f;  // N per (m/s)^2
    // On the ground: roll toward the surface under the wheels (per s^2 of roll, as its sine),
    // and the roll rate damped (per s).
    float rollStability = 16;
    float rollDamping = 8;
    float airRollPitchDamping = 2.5f;  // per second, damping of roll and pitch when airborne
    float airLevelling = 1.5f;         // per second^2, torque toward level when airborne
};

}  // namespace sky
