/*
 * Turns pedals and road speed into drive force, braking and engine revs, one step at a time. Step
 * settles the gear first, through Automatic if the box is automatic, then the boost, the revs and
 * last the force, since each depends on the one before. The gear, shift timer, revs and boost
 * reserve carry over between steps.
 */
#include "kits/vehicle/body/Drivetrain.h"
#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr float kPedal = 0.05f;     // a pedal counts as held from here
constexpr float kStandstill = 0.6f; // m/s
constexpr float kRpmPerRadian = 60.0f / 6.28318530718f;
} // namespace

// Linear between points and flat beyond both ends: with 100 at 1000 rpm and 200 at 3000, 2000 rpm
// gives 150. The curve needs at least one point, with rpm ascending.
float Drivetrain::TorqueAt(const EngineTuning& engine, float r) {
    const auto& c = engine.torqueCurve;
    if (r <= c.front().rpm) return c.front().torque;
    for (size_t i = 1; i < c.size(); ++i) {
        if (r <= c[i].rpm) {
            const float span = c[i].rpm - c[i - 1].rpm;
            const float t = span > 0 ? (r - c[i - 1].rpm) / span : 1;
            return c[i - 1].torque + (c[i].torque - c[i - 1].torque) * t;
        }
    }
    return c.back().torque;
}

// Neutral and gears out of range give 0, which means no drive.
float Drivetrain::Ratio(const GearboxTuning& box, int g) {
    if (g == kReverse) return box.reverseRatio;
    if (g <= 0 || g > std::min(box.gearCount, GearboxTuning::kMaxGears)) return 0;
    return box.ratios[size_t(g - 1)];
}

// The boost reserve is left as it was, and a running engine keeps its revs.
void Drivetrain::Reset(bool engineRunning) {
    gear = kNeutral;
    shiftTimer = 0;
    boosting = false;
    if (!engineRunning) rpm = 0;
}

void Drivetrain::ShiftUp(const VehicleHandling& h) {
    if (gear < std::min(h.gearbox.gearCount, GearboxTuning::kMaxGears)) {
        ++gear;
        shiftTimer = h.gearbox.shiftTime;
    }
}

// Sets no shift timer, so unlike ShiftUp it does not interrupt the drive.
void Drivetrain::ShiftDown() {
    if (gear > kReverse) --gear;
}

void Drivetrain::Automatic(const VehicleHandling& h, const Pedals& p, float v, float coupledRpm) {
    const bool throttle = p.throttle > kPedal, brake = p.brake > kPedal;
    const bool stopped = std::abs(v) < kStandstill;
    if (stopped && !throttle && !brake) {
        gear = kNeutral;
        return;
    }
    if (gear == kReverse) {
        // While still rolling backwards faster than standstill speed, the throttle acts as the
        // brake in Step, so first gear waits.
        if (throttle && v > -kStandstill) gear = 1;
        return;
    }
    if (brake && !throttle && stopped) {
        gear = kReverse;
        return;
    }
    if (gear == kNeutral) {
        if (throttle) gear = 1;
        return;
    }
    const GearboxTuning& box = h.gearbox;
    const int top = std::min(box.gearCount, GearboxTuning::kMaxGears);
    if (shiftTimer > 0) return;
    if (gear < top && coupledRpm > box.shiftUpRpm) {
        ++gear;
        shiftTimer = box.shiftTime;
    } else if (gear > 1 && coupledRpm < box.shiftDownRpm) {
        // Only when the lower gear would not want to shift straight back up.
        const float lower = coupledRpm * Ratio(box, gear - 1) / Ratio(box, gear);
        // With shiftUpRpm 6000 the limit is 5700: 2400 rpm in a gear of ratio 1 becomes 4800 at
        // ratio 2 and shifts down, but 6000 at ratio 2.5 and stays.
        if (lower < box.shiftUpRpm * 0.95f) {
            --gear;
            shiftTimer = box.shiftTime * 0.5f;
        }
    }
}

Drivetrain::Output Drivetrain::Step(const VehicleHandling& h, const Pedals& pedals, const Conditions& road,
                                    float dt) {
    Output out;
    const EngineTuning& engine = h.engine;
    const GearboxTuning& box = h.gearbox;
    const float radius = std::max(road.wheelRadius, 0.05f);
    const float v = road.forwardSpeed;
    // At 20 m/s a 0.3 m wheel turns at about 637 rpm; the radius floor above keeps this from
    // dividing by zero.
    const float wheelRpm = std::abs(v) / radius * kRpmPerRadian;
    Pedals p = pedals;
    // The finite check is needed because clamp lets a NaN through.
    p.throttle = std::clamp(std::isfinite(p.throttle) ? p.throttle : 0.0f, 0.0f, 1.0f);
    p.brake = std::clamp(std::isfinite(p.brake) ? p.brake : 0.0f, 0.0f, 1.0f);

    shiftTimer = std::max(0.0f, shiftTimer - dt);
    if (!road.engineRunning) {
        gear = kNeutral;
        shiftTimer = 0;
        boosting = false;
        rpm = std::max(0.0f, rpm - rpm * std::min(1.0f, engine.revResponse * dt));
        out.brake = p.brake;
        boostReserve = std::min(100.0f, boostReserve + h.boost.refill * dt);
        return out;
    }

    float coupledRpm = wheelRpm * std::abs(Ratio(box, gear)) * box.finalDrive;
    if (box.automatic) Automatic(h, p, v, coupledRpm);
    // Worked out again, as Automatic may have changed the gear.
    coupledRpm = wheelRpm * std::abs(Ratio(box, gear)) * box.finalDrive;

    // In the automatic's reverse the pedals swap: the brake drives backwards and the throttle
    // brakes. A manual box keeps them as they are.
    const bool swapped = box.automatic && gear == kReverse;
    const float accel = swapped ? p.brake : gear == kNeutral ? 0.0f : p.throttle;
    out.brake = swapped ? p.throttle : p.brake;
    const float freeRevs = gear == kNeutral ? p.throttle : accel;

    // An emptied reserve boosts again only once the button was let go.
    if (!pedals.boost) boostSpent = false;
    boosting = pedals.boost && !boostSpent && boostReserve > 0 && gear > 0 && accel > kPedal;
    boostReserve = boosting ? std::max(0.0f, boostReserve - h.boost.drain * dt)
                            : std::min(100.0f, boostReserve + h.boost.refill * dt);
    // Without this latch the next step's refill would lift the reserve above 0 and boost would
    // flicker while the button is held.
    if (boosting && boostReserve <= 0) boostSpent = true;

    // During a shift the clutch is open: the engine revs freely and no drive reaches the wheels.
    const bool coupled = gear != kNeutral && shiftTimer <= 0 && road.drivenWheelsDown;
    float target = engine.idleRpm + freeRevs * (engine.maxRpm - engine.idleRpm);
    if (coupled) {
        target = coupledRpm;
        // Pulling away the clutch slips, so the engine sits in its torque rather than at idle.
        if (accel > kPedal)
            target = std::max(target, engine.idleRpm + accel * (box.launchRpm - engine.idleRpm));
    }
    target = std::clamp(target, engine.idleRpm, engine.maxRpm);
    // Closes a share of the gap each step, 0.2 of it for a response of 10 at 0.02 s; the cap at 1
    // prevents overshoot on long steps.
    rpm += (target - rpm) * std::min(1.0f, engine.revResponse * dt);

    if (!coupled) return out;
    // Pulling away, the slipping clutch gives the torque of the engine's own revs, up to
    // launchRpm: wheels at 500, engine at 2500 and launch at 3000 read the curve at 2500.
    const float torqueRpm = std::max(coupledRpm, std::min(rpm, box.launchRpm));
    float torque = coupledRpm >= engine.maxRpm ? 0.0f : TorqueAt(engine, torqueRpm) * accel;
    if (boosting) torque *= h.boost.torqueScale;
    float force = torque * std::abs(Ratio(box, gear)) * box.finalDrive * box.efficiency / radius;

    // The governor: nothing beyond the top speed of the way the vehicle is going.
    const float top = gear == kReverse ? h.speed.reverseTopSpeed
                                       : h.speed.topSpeed * (boosting ? h.boost.topSpeedScale : 1.0f);
    const float along = gear == kReverse ? -v : v;
    // The force fades out over this band: with a top of 50 it is 1.5 wide, so 49.25 leaves half
    // the force and 50 none.
    const float band = std::max(0.5f, 0.03f * top);
    force *= std::clamp((top - along) / band, 0.0f, 1.0f);
    out.driveForce = gear == kReverse ? -force : force;
    if (accel <= kPedal) out.engineBrake = engine.engineBraking * road.mass;
    return out;
}

} // namespace kits
