#pragma once
// Engine, gearbox and pedals of a vehicle: turns the driver's pedals and the road speed into
// a gear, revs and the force at the driven wheels. The automatic box pulls away in first,
// shifts by revs, drops to neutral at a standstill with no pedal held, and takes reverse when
// the brake is held at a standstill (the brake then drives backwards and the throttle brakes).
#include "kits/vehicle/body/VehicleHandling.h"

namespace kits {

class Drivetrain {
public:
    static constexpr int kReverse = -1;
    static constexpr int kNeutral = 0;

    struct Pedals {
        float throttle = 0; // 0..1
        float brake = 0;    // 0..1
        bool boost = false;
    };
    struct Conditions {
        float forwardSpeed = 0; // m/s along the body, backwards negative
        float wheelRadius = 0.33f;
        float mass = 1;
        bool engineRunning = true;
        bool drivenWheelsDown = true;
    };
    struct Output {
        float driveForce = 0;  // newtons at the driven wheels together, forwards positive
        float brake = 0;       // 0..1 of the full service brake
        float engineBrake = 0; // newtons of engine braking at the driven wheels together
    };

    Output Step(const VehicleHandling& handling, const Pedals& pedals, const Conditions& road, float dt);
    // Back to neutral at idle (or stopped), no shift under way; the boost reserve is kept.
    void Reset(bool engineRunning);
    // Manual shifting, for a gearbox that is not automatic: reverse, neutral, 1..gearCount.
    void ShiftUp(const VehicleHandling& handling);
    void ShiftDown();

    int Gear() const { return gear; }
    float Rpm() const { return rpm; }
    bool Shifting() const { return shiftTimer > 0; }
    bool Boosting() const { return boosting; }
    float BoostReserve() const { return boostReserve; } // 0..100

    // Torque of the curve at `rpm`.
    [[nodiscard]] static float TorqueAt(const EngineTuning& engine, float rpm);
    // Ratio of a gear, final drive left out; 0 for neutral.
    [[nodiscard]] static float Ratio(const GearboxTuning& box, int gear);

private:
    void Automatic(const VehicleHandling& h, const Pedals& p, float forwardSpeed, float coupledRpm);

    int gear = kNeutral;
    float rpm = 0;
    float shiftTimer = 0;
    float boostReserve = 100;
    bool boosting = false;
    bool boostSpent = false;
};

} // namespace kits
