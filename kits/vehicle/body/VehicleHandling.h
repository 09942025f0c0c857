#pragma once
// How a vehicle drives: the tuning a vehicle type hands its controller. Forces are given per
// kilogram where they can be, so a set of values reads the same on a light car and a heavy van.
#include <array>

namespace kits {

struct TorquePoint {
    float rpm = 0;
    float torque = 0; // newton-metres
};

struct EngineTuning {
    float idleRpm = 900;
    float maxRpm = 6500; // the limiter cuts the torque here
    // Rising rpm; linear between points, flat beyond the ends.
    std::array<TorquePoint, 5> torqueCurve{{{1000, 150}, {2500, 190}, {4000, 210}, {5500, 195}, {6500, 160}}};
    float revResponse = 8;      // per second: how quickly the revs follow the wheels or the pedal
    float engineBraking = 0.6f; // m/s² of slowing in gear with the throttle off
};

struct GearboxTuning {
    static constexpr int kMaxGears = 6;
    std::array<float, kMaxGears> ratios{3.4f, 2.1f, 1.45f, 1.1f, 0.87f, 0};
    int gearCount = 5;
    float reverseRatio = 1.6f; // backing up gently: a hard reverse swings a car round
    float finalDrive = 3.9f;
    float efficiency = 0.85f;
    float shiftUpRpm = 5800;
    float shiftDownRpm = 2200;
    float shiftTime = 0.2f; // seconds without drive while the gear changes
    float launchRpm = 2600; // the clutch slips up to these revs when pulling away
    bool automatic = true;  // off: the driver shifts with ShiftUp and ShiftDown
};

struct SteeringTuning {
    float maxAngle = 34;      // degrees at a standstill
    float highSpeedAngle = 7; // degrees at highSpeed and above
    float highSpeed = 32;     // m/s
    float steerRate = 140;    // degrees per second towards the angle asked for
    float returnRate = 220;   // degrees per second back to straight ahead
};

struct SuspensionTuning {
    float restLength = 0.3f;    // metres from the anchor to the wheel centre, fully hanging
    float frequency = 1.8f;     // Hz: the spring's stiffness for the load a wheel carries
    float dampingRatio = 0.45f; // 1 settles without a bounce
};

struct TyreTuning {
    float grip = 1.1f;       // friction coefficient at the peak of the slip curve
    float peakSlip = 7;      // degrees of slip angle where the grip peaks
    float slideSlip = 18;    // degrees from which the tyre slides
    float slideGrip = 0.75f; // share of the peak grip left while sliding
    float rollingResistance = 0.015f;
    float handbrakeGrip = 0.45f; // share of side grip left on a wheel the handbrake locks
    // Scale of the grip of the wheels that do not steer: above 1 the front lets go first at the
    // limit and the car runs wide rather than spinning.
    float rearGrip = 1.12f;
};

struct BrakeTuning {
    float deceleration = 9.5f;          // m/s² at full brake with every wheel down
    float handbrakeDeceleration = 5.0f; // m/s², from the handbrake wheels alone
};

struct SpeedTuning {
    float topSpeed = 45;       // m/s forwards; the engine gives nothing beyond it
    float reverseTopSpeed = 9; // m/s backwards
    float airDrag = 0.00035f;  // newtons per kilogram per (m/s)²
};

struct BoostTuning {
    float torqueScale = 1.6f;
    float topSpeedScale = 1.25f;
    float drain = 30; // of a reserve of 100, per second of boost
    float refill = 8; // per second without it
};

// The aids that keep a ray-cast vehicle on its wheels.
struct StabilityTuning {
    float centreOfMassDrop = 0.3f; // metres below the centre of the body's colliders
    // Where side forces act: 0 at the height of the centre of mass (no roll), 1 at the tyre.
    float rollInfluence = 0.25f;
    float airLevelling = 6;           // rad/s² per radian off upright while no wheel touches
    float airLevellingDamping = 2.5f; // per second, of the tumbling
    float downforce = 0.0003f;        // newtons per kilogram per (m/s)², pressing the body down
    float liftedWheelPull = 0.6f;     // g at a wheel in the air while another one holds the ground
    // Share of a tyre's grip the engine may spend pulling, so the rest still corners (1: off).
    float tractionControl = 0.8f;
};

// Bikes: the balance assist holds the lean a turn needs and stands the bike up at rest.
struct BalanceTuning {
    float maxLean = 38;   // degrees
    float stiffness = 70; // rad/s² per radian of lean missing
    float damping = 14;   // per second, of the roll rate
};

struct VehicleHandling {
    float mass = 1200; // kilograms, given to the body
    EngineTuning engine;
    GearboxTuning gearbox;
    SteeringTuning steering;
    SuspensionTuning suspension;
    TyreTuning tyres;
    BrakeTuning brakes;
    SpeedTuning speed;
    BoostTuning boost;
    StabilityTuning stability;
    BalanceTuning balance;
};

} // namespace kits
