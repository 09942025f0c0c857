#pragma once
// Drives a vehicle's Rigidbody on ray-cast wheels. Every physics step it reads `input`, casts
// each wheel down to the ground, pushes the body up on its springs, and lets the tyres pull,
// brake and corner by their slip curve; the drivetrain picks the gear and revs. The stability
// aids of the handling keep it on its wheels. CarController and BikeController are the two
// kinds; the vehicle's colliders, wheel looks and sounds are the content's.
//
// Who drives is the game's business: while `acceptInput` is off no throttle, brake, steering,
// handbrake, horn or boost gets through, and the engine runs or not by SetEngineRunning. With
// the engine off the gearbox is in park and the driven wheels hold, as a parked car's do.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include "kits/vehicle/body/Drivetrain.h"
#include "kits/vehicle/body/VehicleHandling.h"
#include "kits/vehicle/controls/VehicleInput.h"
#include "kits/vehicle/wheels/Wheel.h"
#include <vector>

namespace engine {
class PhysicsWorld;
class Rigidbody;
class Transform;
} // namespace engine

namespace kits {

class VehicleSounds;

class VehicleController : public engine::Component {
public:
    VehicleHandling handling;
    // What the driver asks for; read every physics step. A negative throttle asks for reverse,
    // as the brake does at a standstill.
    VehicleInput input;
    bool acceptInput = true;
    // What the wheels stand on (the body's own colliders are always passed through).
    int wheelLayers = engine::LayerMask::DefaultRaycastLayers;
    // The body's look, drawn between the last two physics steps so motion is smooth at any
    // frame rate; wheel looks placed under it ride along.
    engine::Ref<engine::Transform> visual;

    Wheel& AddWheel(const WheelSetup& setup);
    // Takes up `handling` again (mass, centre of mass, wheel layout) after a change; Start does
    // it once by itself.
    void ApplyHandling();
    std::vector<Wheel>& Wheels() { return wheels; }
    const std::vector<Wheel>& Wheels() const { return wheels; }

    void SetEngineRunning(bool on);
    bool IsEngineRunning() const { return engineRunning; }
    // Throttle, brake, steering and handbrake to nothing, reverse and boost off, the gearbox
    // back to neutral and the wheels straight.
    void ResetInputs();
    // Manual gears, when the handling's gearbox is not automatic.
    void ShiftUp();
    void ShiftDown();
    // Puts the vehicle down at a pose at rest, as if it had always stood there.
    void Teleport(const engine::Vector3& position, const engine::Quaternion& rotation);

    // Read-outs of the last physics step.
    int CurrentGear() const { return drivetrain.Gear(); } // -1 reverse, 0 neutral, 1.. forwards
    bool IsNeutral() const { return drivetrain.Gear() == Drivetrain::kNeutral; }
    bool IsReverse() const { return drivetrain.Gear() == Drivetrain::kReverse; }
    bool IsAutomatic() const { return handling.gearbox.automatic; }
    bool IsShifting() const { return drivetrain.Shifting(); }
    float EngineRpm() const { return drivetrain.Rpm(); }
    float Speed() const; // m/s, whichever way
    float SpeedKmh() const { return Speed() * 3.6f; }
    float ForwardSpeed() const; // m/s along the body, backwards negative
    int GroundedWheels() const { return grounded; }
    bool IsGrounded() const { return grounded > 0; }
    float SteerAngle() const { return steerAngle; }                  // degrees, positive to the right
    float BoostReserve() const { return drivetrain.BoostReserve(); } // 0..100
    bool IsBoosting() const { return drivetrain.Boosting(); }
    bool HornHeld() const { return acceptInput && input.horn; }
    // The pedals as they reached the drivetrain (after acceptInput and reverse).
    float ThrottleApplied() const { return throttleApplied; }
    engine::Rigidbody* Body() const;
    VehicleSounds* Sounds() const;
    virtual bool IsBike() const { return false; }

    // Raised with the new gear whenever it changes.
    engine::Event<int> gearChanged;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

protected:
    // The body in the step under way.
    struct StepFrame {
        engine::Rigidbody* body = nullptr;
        engine::Vector3 centre{0, 0, 0}; // centre of mass, world
        engine::Vector3 up{0, 1, 0}, forward{0, 0, 1}, right{1, 0, 0};
        engine::Vector3 worldUp{0, 1, 0};
        engine::Vector3 level{1, 0, 0}; // the body's right, laid level
        float gravity = 9.81f;
        engine::Vector3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};
        float mass = 1;
        float dt = 0.02f;
    };
    // The kind's own aids after the wheels have pushed; bikes balance here.
    virtual void ApplyAssists(const StepFrame& frame);
    // Degrees the front wheels may turn at `forwardSpeed`, beyond the handling's own limit.
    virtual float SteerLimit(float forwardSpeed) const;
    float Wheelbase() const { return wheelbase; }
    // Bikes: the ground's forces act in the body's middle plane, so only the balance assist
    // decides the lean.
    bool keelForces = false;

private:
    void Configure(engine::Rigidbody& body);
    float WheelSteer(const WheelSetup& setup) const;
    void UpdateSteering(float steer, float forwardSpeed, float dt);
    void StepWheels(const StepFrame& f, const Drivetrain::Output& drive, bool handbrake);
    void ApplyStability(const StepFrame& f);
    void TrackRest(const StepFrame& f, bool idleInput);
    void PlaceWheelVisuals();
    void PlaceBodyVisual();

    std::vector<Wheel> wheels;
    Drivetrain drivetrain;
    engine::PhysicsWorld* world = nullptr;
    bool engineRunning = true;
    bool configured = false;
    int grounded = 0;
    int drivenCount = 0, handbrakeCount = 0;
    float wheelbase = 0;
    float drivenRadius = 0.33f;
    float steerAngle = 0;
    float throttleApplied = 0;
    float restTime = 0;
    int lastGear = 0;
    bool warnedInput = false;
    // The body's pose before the last step, for its look.
    engine::Vector3 stepFromPosition{0, 0, 0};
    engine::Quaternion stepFromRotation{1, 0, 0, 0};
    bool stepped = false;
    engine::Ref<engine::Transform> boundVisual;
    engine::Vector3 visualRestPosition{0, 0, 0};
    engine::Quaternion visualRestRotation{1, 0, 0, 0};
};

} // namespace kits
