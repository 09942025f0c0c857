/*
 * Each physics step turns driver input into steering, a drivetrain output and per-wheel forces on
 * one rigidbody; each rendered frame then places the looks from the state left behind. FixedUpdate
 * cleans the input, builds a StepFrame snapshot of the body, steps the drivetrain, and hands both
 * to StepWheels. StepWheels must run before ApplyStability and TrackRest, because they read the
 * count of grounded wheels it sets. Configure derives wheel counts, driven radius and wheelbase
 * from the wheel list, so it has to run again after that list or the handling changes. LateUpdate
 * changes no physics state.
 */
#include "kits/vehicle/body/VehicleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicle/body/VehicleSounds.h"
#include "kits/vehicle/wheels/Tyre.h"
#include <algorithm>
#include <cmath>

namespace kits {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Degrees in one radian: angles are kept in degrees, so they are divided by this before
// trigonometry and multiplied by it after.
constexpr float kDegrees = 57.2957795f;
constexpr float kTau = 6.28318530718f;
// A stopping force at one wheel also turns the body, so it moves less than its share of the
// mass would; the stopping bound takes half the share and never overshoots into a tremble.
constexpr float kHeldShare = 0.5f;
// Pedal and steering amounts below this count as untouched when deciding whether the vehicle may
// rest.
constexpr float kDeadZone = 0.02f;
constexpr float kRestSpeed = 0.05f;      // m/s and rad/s under which the vehicle counts as standing
constexpr float kRestBeforeSleep = 1.0f; // seconds standing before the body is put to sleep
constexpr float kSnapDistance = 3;       // a longer step is a teleport: the look jumps with it
constexpr float kBumpStart = 0.8f;       // share of the travel where the bump stop begins
constexpr float kBumpStiffness = 12;     // its stiffness over the spring's

// Needed ahead of std::clamp, which passes NaN through because every comparison with NaN is false.
// Infinities become 0 too, not full pedal.
float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// Dividing by a length near zero would give NaN or a wild direction, so such vectors yield the
// fallback, which is returned as given and not normalised.
Vector3 Unit(const Vector3& v, const Vector3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

} // namespace

// The returned reference points into a vector, so a later AddWheel may invalidate it. Clearing
// `configured` makes the next active physics step recount the wheels before using them.
Wheel& VehicleController::AddWheel(const WheelSetup& setup) {
    Wheel& w = wheels.emplace_back();
    w.setup = setup;
    configured = false;
    return w;
}

engine::Rigidbody* VehicleController::Body() const {
    return GetComponent<engine::Rigidbody>();
}

VehicleSounds* VehicleController::Sounds() const {
    return GetComponent<VehicleSounds>();
}

float VehicleController::Speed() const {
    const engine::Rigidbody* b = Body();
    return b ? glm::length(b->Velocity()) : 0.0f;
}

float VehicleController::ForwardSpeed() const {
    const engine::Rigidbody* b = Body();
    return b ? glm::dot(b->Velocity(), GetTransform().Forward()) : 0.0f;
}

// The early return matters: setting the same state twice must not throw a moving vehicle's gearbox
// back to neutral.
void VehicleController::SetEngineRunning(bool on) {
    if (on == engineRunning) return;
    engineRunning = on;
    drivetrain.Reset(on);
}

void VehicleController::ResetInputs() {
    input.Reset();
    steerAngle = 0;
    drivetrain.Reset(engineRunning);
    for (Wheel& w : wheels)
        w.state.steerAngle = 0;
}

void VehicleController::ShiftUp() {
    if (!handling.gearbox.automatic) drivetrain.ShiftUp(handling);
}

void VehicleController::ShiftDown() {
    if (!handling.gearbox.automatic) drivetrain.ShiftDown();
}

// Clears motion and wheel state but leaves the input and drivetrain alone; ResetInputs deals with
// those.
void VehicleController::Teleport(const Vector3& position, const Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    if (engine::Rigidbody* b = Body()) {
        b->SetVelocity(Vector3(0));
        b->SetAngularVelocity(Vector3(0));
    }
    for (Wheel& w : wheels)
        w.state = WheelState{};
    steerAngle = 0;
    restTime = 0;
    // Until the next FixedUpdate records a fresh starting pose, the look is drawn straight at the
    // new one and not blended from the old.
    stepped = false;
}

// Without a body nothing is configured and FixedUpdate returns early each time. Without wheels the
// setup still goes ahead, so mass and centre of mass apply.
void VehicleController::Start() {
    engine::Rigidbody* b = Body();
    if (!b) {
        engine::Log::Error("vehicle \"{}\" has no Rigidbody on its object; it will not drive",
                           GetGameObject().Name());
        return;
    }
    if (wheels.empty())
        engine::Log::Warning("vehicle \"{}\" has no wheels; it will lie on its body", GetGameObject().Name());
    Configure(*b);
}

void VehicleController::ApplyHandling() {
    if (engine::Rigidbody* b = Body()) Configure(*b);
}

void VehicleController::Configure(engine::Rigidbody& body) {
    configured = true;
    world = &engine::PhysicsWorld::Get();
    body.SetMass(handling.mass);
    // Back to the default centre before lowering it. Otherwise each call would add to the last: a
    // drop of 0.2 applied twice would lower it by 0.4.
    body.ResetCenterOfMass();
    body.SetCenterOfMass(body.CenterOfMass() - Vector3(0, handling.stability.centreOfMassDrop, 0));

    drivenCount = handbrakeCount = 0;
    float drivenRadii = 0, steeredZ = 0, fixedZ = 0;
    int steered = 0, fixed = 0;
    for (const Wheel& w : wheels) {
        if (w.setup.driven) {
            ++drivenCount;
            drivenRadii += w.setup.radius;
        }
        handbrakeCount += w.setup.handbrake;
        if (w.setup.steered) {
            steeredZ += w.setup.anchor.z;
            ++steered;
        } else {
            fixedZ += w.setup.anchor.z;
            ++fixed;
        }
    }
    // The fallback radius keeps the drivetrain's input non-zero when no wheel is driven.
    drivenRadius = drivenCount ? drivenRadii / float(drivenCount) : 0.33f;
    // Distance between the mean positions of steered and unsteered wheels: means of 1.3 and -1.3
    // give 2.6 m. If either group is empty it is 0, which switches off the per-wheel steering
    // correction and the reversing limit.
    wheelbase = steered && fixed ? std::abs(steeredZ / float(steered) - fixedZ / float(fixed)) : 0;
    if (!wheels.empty() && !drivenCount)
        engine::Log::Warning("vehicle \"{}\" has no driven wheel; the engine cannot move it",
                             GetGameObject().Name());

    // Gearing that tops out below the top speed would make the top speed a lie.
    const GearboxTuning& box = handling.gearbox;
    const int top = std::min(box.gearCount, GearboxTuning::kMaxGears);
    const float ratio = top > 0 ? Drivetrain::Ratio(box, top) * box.finalDrive : 0;
    // Engine revs over the total ratio give wheel revs per minute, then radians per second, then
    // metres per second. At 6000 rpm, a total ratio of 4 and a 0.33 m radius: 1500 rpm, 157 rad/s,
    // about 51.8 m/s. A zero ratio gives 0 and avoids the division.
    const float reach = ratio > 0 ? handling.engine.maxRpm / ratio * kTau / 60 * drivenRadius : 0;
    if (drivenCount && reach < handling.speed.topSpeed)
        engine::Log::Warning(
            "vehicle \"{}\": top gear reaches {:.1f} m/s at the limiter, below its top speed "
            "of {:.1f} m/s",
            GetGameObject().Name(), reach, handling.speed.topSpeed);
}

float VehicleController::WheelSteer(const WheelSetup& w) const {
    // The inner wheel turns further than the outer one, both about one centre on the rear axle.
    if (wheelbase <= 0 || std::abs(steerAngle) < 0.01f || w.anchor.x == 0) return steerAngle;
    // Signed turning radius, positive to the right like anchor.x. With a 2.6 m wheelbase and 30
    // degrees it is about 4.5 m; a wheel at x = 0.75 then turns 34.7 degrees and one at -0.75
    // turns 26.3. Near-zero angles have returned already, as the tangent would send the radius
    // towards infinity.
    const float radius = wheelbase / std::tan(steerAngle / kDegrees);
    return std::atan(wheelbase / (radius - w.anchor.x)) * kDegrees;
}

void VehicleController::UpdateSteering(float steer, float forwardSpeed, float dt) {
    const SteeringTuning& s = handling.steering;
    // The steering range blends linearly with speed. With 35 degrees at rest, 8 at a high speed of
    // 40 m/s, and a speed of 20 m/s, the reach is 21.5 degrees, unless SteerLimit is tighter.
    const float t = std::clamp(std::abs(forwardSpeed) / std::max(s.highSpeed, 0.1f), 0.0f, 1.0f);
    const float reach = std::min(s.maxAngle + (s.highSpeedAngle - s.maxAngle) * t, SteerLimit(forwardSpeed));
    const float target = steer * reach;
    // Moving towards centre, or to the opposite side, uses the return rate. Going from -10 to +20
    // degrees therefore uses it up to the centre and the steering rate beyond.
    const bool returning = std::abs(target) < std::abs(steerAngle) || target * steerAngle < 0;
    steerAngle = engine::MoveTowards(steerAngle, target, (returning ? s.returnRate : s.steerRate) * dt);
}

void VehicleController::FixedUpdate() {
    engine::Transform& t = GetTransform();
    // The pose is recorded before the early return, so the look also follows a body that is
    // kinematic and moved by something else.
    stepFromPosition = t.Position();
    stepFromRotation = t.Rotation();
    stepped = true;
    engine::Rigidbody* body = Body();
    const float dt = engine::Time::FixedDeltaTime();
    // Written as a negated comparison so that a NaN time step is refused as well as zero; later
    // code divides by dt.
    if (!body || body->IsKinematic() || !body->IsActiveAndEnabled() || !(dt > 0)) return;
    if (!configured) Configure(*body);

    const VehicleInput in = acceptInput ? input : VehicleInput{};
    if (!warnedInput && !(std::isfinite(in.throttle) && std::isfinite(in.brake) && std::isfinite(in.steer))) {
        warnedInput = true;
        engine::Log::Warning(
            "vehicle \"{}\": input not a number (throttle {}, brake {}, steer {}); read as 0",
            GetGameObject().Name(), in.throttle, in.brake, in.steer);
    }
    const float throttle = Finite(in.throttle);
    const float steer = std::clamp(Finite(in.steer), -1.0f, 1.0f);
    Drivetrain::Pedals pedals;
    pedals.throttle = std::clamp(throttle, 0.0f, 1.0f);
    // A negative throttle becomes brake, and the stronger request wins: throttle -0.6 with brake
    // 0.2 gives throttle 0 and brake 0.6. The drivetrain decides whether that brakes or reverses.
    pedals.brake = std::clamp(std::max(Finite(in.brake), -throttle), 0.0f, 1.0f);
    pedals.boost = in.boost;
    throttleApplied = pedals.throttle;
    const bool idleInput = pedals.throttle < kDeadZone && pedals.brake < kDeadZone &&
                           std::abs(steer) < kDeadZone && !in.handbrake;

    StepFrame f;
    f.body = body;
    f.mass = body->Mass();
    f.dt = dt;
    if (body->IsSleeping()) {
        if (idleInput) {
            // Standing still: only the revs go on.
            Drivetrain::Conditions standing;
            // Forward speed stays at its default of 0, as the body is asleep. The return below
            // skips steering, wheels and forces.
            standing.wheelRadius = drivenRadius;
            standing.mass = f.mass;
            standing.engineRunning = engineRunning;
            drivetrain.Step(handling, pedals, standing, dt);
            return;
        }
        body->WakeUp();
    }

    const Quaternion rotation = body->Rotation();
    f.up = rotation * Vector3(0, 1, 0);
    f.forward = rotation * Vector3(0, 0, 1);
    f.right = rotation * Vector3(1, 0, 0);
    const Vector3 g = world->Gravity();
    f.gravity = glm::length(g);
    // World up is taken against gravity, so righting and levelling follow a tilted gravity; with
    // no gravity it falls back to +Y.
    f.worldUp = Unit(-g, Vector3(0, 1, 0));
    // With the nose straight up or down the cross product vanishes, and the body's own right
    // stands in.
    f.level = Unit(glm::cross(f.worldUp, f.forward), f.right);
    f.centre = body->WorldCenterOfMass();
    f.velocity = body->Velocity();
    f.angularVelocity = body->AngularVelocity();

    const float forwardSpeed = glm::dot(f.velocity, f.forward);
    // Must come before StepWheels, which derives each wheel's angle from the `steerAngle` set
    // here.
    UpdateSteering(steer, forwardSpeed, dt);

    Drivetrain::Conditions road;
    road.forwardSpeed = forwardSpeed;
    road.wheelRadius = drivenRadius;
    road.mass = f.mass;
    road.engineRunning = engineRunning;
    // Ground contact here is the previous step's, since the wheels are cast only after the
    // drivetrain has produced its force.
    road.drivenWheelsDown = false;
    for (const Wheel& w : wheels)
        road.drivenWheelsDown = road.drivenWheelsDown || (w.setup.driven && w.state.grounded);
    const Drivetrain::Output drive = drivetrain.Step(handling, pedals, road, dt);
    // Compared after the step, so automatic and manual changes are both reported, once each time
    // the gear differs from the last one announced.
    if (drivetrain.Gear() != lastGear) {
        lastGear = drivetrain.Gear();
        gearChanged.Raise(lastGear);
    }

    StepWheels(f, drive, in.handbrake);
    ApplyStability(f);
    ApplyAssists(f);
    TrackRest(f, idleInput);
}

void VehicleController::StepWheels(const StepFrame& f, const Drivetrain::Output& drive, bool handbrake) {
    if (wheels.empty()) {
        grounded = 0;
        return;
    }
    const SuspensionTuning& s = handling.suspension;
    const float count = float(wheels.size());
    const float share = f.mass / count;
    // Spring and damper are derived from a frequency and a damping ratio, so the ride stays the
    // same when the mass changes. A 300 kg share at 1.5 Hz gives omega 9.42 and about 26,600 N/m;
    // a damping ratio of 0.5 gives about 2,830 N per m/s.
    const float omega = kTau * std::max(s.frequency, 0.1f);
    const float stiffness = share * omega * omega;
    const float damping = 2 * s.dampingRatio * share * omega;
    // Each total is a deceleration times the whole mass, divided among the wheels that provide it:
    // the service brake over all wheels, the handbrake over its own wheels only. Changing the
    // wheel count leaves total braking demand unchanged.
    const float brakeEach = drive.brake * handling.brakes.deceleration * f.mass / count;
    const float handEach = handbrake && handbrakeCount
                               ? handling.brakes.handbrakeDeceleration * f.mass / float(handbrakeCount)
                               : 0;
    const float driveEach = drivenCount ? drive.driveForce / float(drivenCount) : 0;
    const float engineBrakeEach = drivenCount ? drive.engineBrake / float(drivenCount) : 0;
    const float rollInfluence = std::clamp(handling.stability.rollInfluence, 0.0f, 1.0f);
    const float traction = std::clamp(handling.stability.tractionControl, 0.0f, 1.0f);

    engine::QueryFilter filter;
    filter.layerMask = wheelLayers;
    filter.triggers = engine::QueryTriggerInteraction::Ignore;
    filter.ignoreBody = f.body;
    const engine::Matrix4& toWorld = GetTransform().LocalToWorld();

    grounded = 0;
    for (Wheel& w : wheels) {
        const WheelSetup& ws = w.setup;
        WheelState& st = w.state;
        // With the engine off the box is in park: the driven wheels hold.
        const bool parked = !engineRunning && ws.driven;
        const bool locked = (handbrake && ws.handbrake) || parked;
        w.anchorWorld = Vector3(toWorld * engine::Vector4(ws.anchor, 1));
        st.steerAngle = ws.steered ? WheelSteer(ws) : 0;
        const float reach = s.restLength + ws.radius;
        engine::RaycastHit hit;
        if (!world->Raycast(engine::Ray(w.anchorWorld, -f.up), hit, reach, filter)) {
            st.grounded = false;
            st.compression = st.load = st.slipAngle = 0;
            st.sliding = false;
            st.ground.Reset();
            // A wheel in the air winds down, or stops dead under the brakes.
            st.angularVelocity =
                locked || drive.brake > kDeadZone ? 0.0f : st.angularVelocity * std::max(0.0f, 1 - f.dt);
            continue;
        }
        ++grounded;
        st.grounded = true;
        st.ground = hit.collider;
        st.contactPoint = hit.point;
        st.contactNormal = hit.normal;
        // Zero with the spring fully extended. With a rest length of 0.3 and a radius of 0.33, a
        // hit at 0.5 m means 0.13 m of compression.
        st.compression = reach - hit.distance;

        const Vector3 n = hit.normal;
        const Vector3 pointVelocity = f.body->GetPointVelocity(hit.point);
        // Negative while the wheel moves into the ground, positive while it moves away.
        // Subtracting the damping term therefore adds force on compression and removes it on
        // rebound.
        const float closing = glm::dot(pointVelocity, n);
        float spring = stiffness * st.compression - damping * closing;
        // The bump stop: stiff over the last of the travel, and at its end it stops the fall at
        // this wheel at once, so a hard landing never puts the wheel into the ground.
        const float stop = kBumpStart * s.restLength;
        // With 0.3 m of travel the stop begins at 0.24; at 0.28 it adds 12 × 0.04 = 0.48 times the
        // stiffness to the spring's own 0.28.
        if (st.compression > stop) spring += kBumpStiffness * stiffness * (st.compression - stop);
        // Share times closing speed over dt is the force that cancels that speed within one step:
        // 300 kg at 2 m/s over 0.02 s needs 30,000 N.
        if (st.compression >= s.restLength) spring += share * std::max(0.0f, -closing) / f.dt;
        // Strong rebound damping could turn the sum negative, and a wheel resting on the ground
        // cannot pull the body down.
        spring = std::max(0.0f, spring);
        st.load = spring;

        Vector3 heading = f.forward;
        if (st.steerAngle != 0) heading = glm::angleAxis(st.steerAngle / kDegrees, f.up) * heading;
        // Laid into the ground plane, so drive and brake forces run along a slope and add nothing
        // to the normal force. It also makes `side` a unit vector.
        heading = Unit(heading - n * glm::dot(heading, n), f.forward);
        const Vector3 side = glm::cross(n, heading);

        TyreInput tyre;
        tyre.forwardVelocity = glm::dot(pointVelocity, heading);
        tyre.sideVelocity = glm::dot(pointVelocity, side);
        tyre.load = spring;
        const float grip = ws.grip * (ws.steered ? 1 : handling.tyres.rearGrip);
        const float pullLimit = traction * handling.tyres.grip * grip * spring;
        tyre.driveForce = ws.driven && !locked ? std::clamp(driveEach, -pullLimit, pullLimit) : 0;
        // Everything that resists rolling goes in as one force. A parked wheel gets its full grip
        // times load on top, so it holds without any brake input.
        tyre.brakeForce = brakeEach + handling.tyres.rollingResistance * spring +
                          (ws.driven ? engineBrakeEach : 0) + (handbrake && ws.handbrake ? handEach : 0) +
                          (parked ? handling.tyres.grip * grip * spring : 0);
        tyre.heldMass = share * kHeldShare;
        tyre.dt = f.dt;
        tyre.grip = grip;
        tyre.sideGrip = locked ? handling.tyres.handbrakeGrip : 1;
        tyre.locked = locked;
        const TyreOutput out = TyreForces(handling.tyres, tyre);
        st.slipAngle = out.slipAngle;
        st.sliding = out.sliding;
        st.angularVelocity = locked ? 0.0f : tyre.forwardVelocity / ws.radius * kDegrees;

        // Where forces act decides how much they tip the body. Side force is raised towards the
        // centre of mass: with the centre 0.5 m above the contact and a roll influence of 0.3, it
        // acts 0.35 m up, leaving a 0.15 m lever. With keel forces the contact point first moves
        // sideways into the middle plane and side force acts level with the centre, so it causes
        // no roll.
        Vector3 at = hit.point;
        Vector3 sideAt;
        if (keelForces) {
            at -= f.level * glm::dot(at - f.centre, f.level);
            sideAt = at + f.worldUp * glm::dot(f.centre - at, f.worldUp);
        } else {
            sideAt = at + f.up * (glm::dot(f.centre - at, f.up) * (1 - rollInfluence));
        }
        f.body->AddForceAtPosition(n * spring + heading * out.forward, at);
        f.body->AddForceAtPosition(side * out.side, sideAt);
    }

    const float pull = handling.stability.liftedWheelPull * f.gravity * share;
    // A second loop, because whether another wheel holds the ground is known only once all have
    // been cast.
    for (Wheel& w : wheels) {
        w.state.spin = std::fmod(w.state.spin + w.state.angularVelocity * f.dt, 360.0f);
        // A wheel off the ground while another holds it is pulled back down, before the
        // vehicle can roll over on the wheels it still has.
        if (!w.state.grounded && grounded > 0 && pull > 0)
            f.body->AddForceAtPosition(-f.worldUp * pull, w.anchorWorld);
    }
}

void VehicleController::ApplyStability(const StepFrame& f) {
    const StabilityTuning& s = handling.stability;
    const float speed = glm::length(f.velocity);
    // Drag scales with mass, so it is a deceleration of airDrag times speed squared: 0.0005 at 40
    // m/s gives 0.8 m/s² for any vehicle. It acts in the air too, while downforce needs a grounded
    // wheel.
    if (speed > 0) f.body->AddForce(-f.velocity * (speed * f.mass * handling.speed.airDrag));
    if (grounded > 0) {
        if (s.downforce > 0) f.body->AddForce(-f.up * (f.mass * s.downforce * speed * speed));
        return;
    }
    // In the air the body is turned back towards upright, so it lands on its wheels.
    const Vector3 axis = glm::cross(f.up, f.worldUp);
    // atan2 of the sine and cosine parts covers 0 to 180 degrees and stays accurate near both
    // ends, where acos would not.
    const float angle = std::atan2(glm::length(axis), glm::dot(f.up, f.worldUp));
    // Exactly upside down, the cross product is zero though the angle is about 3.14, so the body
    // rolls about its forward axis. Upright it is also zero, and no turn is wanted.
    const Vector3 turn =
        glm::length(axis) > 1e-4f ? glm::normalize(axis) : (angle > 1 ? f.forward : Vector3(0));
    // Spin about the vertical is left out of the damping, so a vehicle keeps its yaw through a
    // jump.
    const Vector3 tumbling = f.angularVelocity - f.worldUp * glm::dot(f.angularVelocity, f.worldUp);
    const Vector3 accel = turn * (angle * s.airLevelling) - tumbling * s.airLevellingDamping;
    // Applied as an acceleration, so the body's inertia does not alter how quickly it levels.
    if (glm::dot(accel, accel) > 0) f.body->AddTorque(accel, engine::ForceMode::Acceleration);
}

void VehicleController::ApplyAssists(const StepFrame&) {}

float VehicleController::SteerLimit(float forwardSpeed) const {
    // Backing up, the steered wheels trail and a turn tighter than the tyres hold swings the car
    // round; keep it within most of their grip.
    if (forwardSpeed > -1 || wheelbase <= 0) return 90;
    // The world is unset until Configure has run, hence the standard gravity as a stand-by.
    const float g = world ? glm::length(world->Gravity()) : 9.81f;
    // Cornering acceleration is speed squared times tan(angle) over wheelbase; this solves for the
    // tangent at 70 percent of grip. With grip 1 and a 2.6 m wheelbase, backing at 5 m/s allows
    // about 35.5 degrees and at 10 m/s about 10.1.
    const float hold = 0.7f * handling.tyres.grip * g * wheelbase / (forwardSpeed * forwardSpeed);
    return std::atan(hold) * kDegrees;
}

void VehicleController::TrackRest(const StepFrame& f, bool idleInput) {
    // Every wheel must be down, and one step of input or movement restarts the count. The check
    // for more than zero keeps a vehicle without wheels from matching 0 == 0.
    const bool standing = idleInput && grounded == int(wheels.size()) && grounded > 0 &&
                          glm::length(f.velocity) < kRestSpeed && glm::length(f.angularVelocity) < kRestSpeed;
    restTime = standing ? restTime + f.dt : 0;
    // A vehicle standing on its wheels sleeps until something touches it or a driver asks.
    if (restTime > kRestBeforeSleep) {
        f.body->Sleep();
        restTime = 0;
    }
}

void VehicleController::LateUpdate() {
    PlaceBodyVisual();
    PlaceWheelVisuals();
}

void VehicleController::PlaceBodyVisual() {
    engine::Transform* v = visual.Get();
    if (!v) return;
    // The local pose is captured once for each newly assigned look and kept as its offset from the
    // body. Reading it again every frame would build on the pose written below.
    if (boundVisual.Get() != v) {
        boundVisual = v;
        visualRestPosition = v->LocalPosition();
        visualRestRotation = v->LocalRotation();
    }
    const engine::Transform& t = GetTransform();
    const Vector3 now = t.Position();
    const Quaternion nowRotation = t.Rotation();
    const float step = engine::Time::FixedDeltaTime();
    // Share of a physics step elapsed since the last one: 0 shows the pose before that step, 1 the
    // current pose. The look thus trails the body by up to one step.
    float alpha = step > 0 ? float((engine::Time::Now() - engine::Time::FixedTime()) / step) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const bool smooth = stepped && glm::distance(stepFromPosition, now) < kSnapDistance;
    const Vector3 shown = smooth ? glm::mix(stepFromPosition, now, alpha) : now;
    const Quaternion shownRotation = smooth ? glm::slerp(stepFromRotation, nowRotation, alpha) : nowRotation;
    v->SetPositionAndRotation(shown + shownRotation * visualRestPosition, shownRotation * visualRestRotation);
}

void VehicleController::PlaceWheelVisuals() {
    const SuspensionTuning& s = handling.suspension;
    const float travel = std::max(s.restLength, 0.0f);
    // Looks rest at ride height: the springs' sag under the vehicle's own weight.
    const float omega = kTau * std::max(s.frequency, 0.1f);
    // A spring carrying its share of the weight sinks by gravity over omega squared, whatever the
    // mass: at 1.5 Hz about 0.11 m.
    const float sag = std::min(travel, (world ? glm::length(world->Gravity()) : 9.81f) / (omega * omega));
    for (Wheel& w : wheels) {
        engine::Transform* v = w.setup.visual.Get();
        if (!v) continue;
        if (w.boundVisual.Get() != v) {
            w.boundVisual = v;
            w.visualRestPosition = v->LocalPosition();
            w.visualRestRotation = v->LocalRotation();
        }
        // Zero at ride height. A wheel in the air has no compression and hangs lower by the sag.
        const float lift = std::clamp(w.state.compression, 0.0f, travel) - sag;
        const Quaternion steer = glm::angleAxis(w.state.steerAngle / kDegrees, Vector3(0, 1, 0));
        const Quaternion spin = glm::angleAxis(w.state.spin / kDegrees, Vector3(1, 0, 0));
        v->SetLocalPosition(w.visualRestPosition + Vector3(0, lift, 0));
        // Read right to left: the rest pose, then roll about the axle, then steering. With roll
        // and steering swapped, the steered wheel would wobble about the unsteered axle.
        v->SetLocalRotation(steer * spin * w.visualRestRotation);
    }
}

} // namespace kits
