/*
 * Drives a climb as a small phase machine: the physics step looks for a face while none is held,
 * then probes the held face afresh, turns the stick into a body velocity, and moves on to the
 * pull-up, the letting go or the end. The steps leave `phase`, `normal` and `move` behind, and the
 * frame methods read them to turn the character, pick the animation cycle and draw the visual
 * between two steps. Enter takes the motor and the player's input away and End gives them back, so
 * a way out that skips End leaves the character without controls. Probes ignore triggers and the
 * character's own body and capsule.
 */
#include "kits/character/climb/FreeClimb.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/character/climb/ClimbAnimation.h"
#include "kits/character/climb/Climbable.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "kits/character/motor/CharacterController.h"
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace kits {

namespace {
const engine::Vector3 kUp(0, 1, 0);
constexpr float kStickDeadZone = 0.1f;
// With a gain of 12 and a cap of 3 m/s, the closing speed is proportional up to an error of 0.25 m
// and constant beyond it.
constexpr float kHoldGain = 12;         // per second: how fast the body closes on its gap
constexpr float kMaxHoldSpeed = 3;      // metres per second towards or off the face
constexpr float kHoldReach = 0.6f;      // beyond the gap: how far a held face may be felt
// A normal.y of 0.35 is a face leaning about 20 degrees from vertical; a normal.y of 0.7 is a top
// sloping about 45 degrees. A surface between the two is neither held nor stood on.
constexpr float kWallSlope = 0.35f;     // |normal.y| up to this is a face, not a floor or a ceiling
constexpr float kTopSlope = 0.7f;       // normal.y from this is a top to stand on
constexpr float kTopInset = 0.2f;       // metres from the edge to the capsule on the top
constexpr float kOverClearance = 0.06f; // the feet pass this high over the edge
constexpr float kRiseShare = 0.6f;      // of the pull-up: rising; the rest moves over the top
constexpr float kEaseOffSpeed = 0.8f;   // metres per second off the face while letting go
constexpr float kTurnSpeed = 540;       // degrees per second, squaring up to the face

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0, v.z};
}

// Degrees about the up axis: 0 along +z, 90 along +x. The length of the direction does not matter.
float YawOf(const engine::Vector3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Eases in and out with no speed at either end, so the pull-up's two halves join without a jolt. A
// t of 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A NaN stick would slip past the dead zone test, since comparisons with NaN are false, and end up
// in the body's velocity.
bool Finite(const engine::Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

bool Climbable::Marks(const engine::Collider& collider) {
    // No Climbable found means a plain wall; a found one counts only while it is enabled.
    const Climbable* c = collider.GetGameObject().GetComponentInParent<Climbable>(true);
    return c && c->IsEnabled();
}

// What FeelFace reports about one hit. `distance` runs from the ray's start, which lies on the
// capsule's axis for the chest probe, so the capsule's radius must come off to get the gap.
struct FreeClimb::Probe {
    engine::Vector3 point{0, 0, 0};
    engine::Vector3 normal{0, 0, -1}; // horizontal, out of the face
    float distance = 0;
    engine::Ref<engine::Collider> collider;
};

// --- set-up ---

bool FreeClimb::FindParts() {
    // Looks up only what is still empty, so FixedUpdate can call this each step and a part added
    // later is found.
    if (!motor) motor = GetComponent<CharacterController>();
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (!capsule) capsule = GetComponent<engine::CapsuleCollider>();
    if (!playerInput) playerInput = GetComponent<ShooterMeleeInput>();
    // The player's input is optional: a character without it climbs from the motor's input record
    // alone.
    return motor && body && capsule;
}

void FreeClimb::Awake() {
    FindParts();
}

void FreeClimb::Start() {
    // FixedUpdate gives up silently when parts are missing, so this is where the reason is told,
    // once.
    if (!FindParts() && !partsMissingLogged) {
        partsMissingLogged = true;
        engine::Log::Error(
            "free climb on \"{}\" needs a CharacterController, a Rigidbody and a CapsuleCollider "
            "on the same object; it will not climb",
            GetGameObject().Name());
    }
}

void FreeClimb::OnDisable() {
    if (!IsClimbing()) return;
    // The whole character is going: handing its parts back would bring them to life again
    // half torn down.
    if (GetGameObject().IsDestroyRequested()) {
        // Drops the state without End: no events are raised, and the motor and the input are not
        // enabled again.
        phase = Phase::None;
        visual = nullptr;
        restoreInput = false;
        return;
    }
    End(Ending::LetGo, engine::Vector3(0));
}

// --- probes ---

bool FreeClimb::FeelFace(const engine::Vector3& from, const engine::Vector3& direction, float reach,
                         Probe& out) const {
    engine::RaycastHit hit;
    const engine::QueryFilter filter{.layerMask = climbLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore,
                                     .ignoreBody = body.Get(),
                                     .ignoreCollider = capsule.Get()};
    if (!engine::Physics::Raycast(from, direction, hit, reach, filter)) return false;
    // The ray stops at the first collider on the layers, so an unmarked wall in front hides a
    // climbable one behind it.
    if (!hit.collider || !Climbable::Marks(*hit.collider)) return false;
    const engine::Vector3 flat = Flat(hit.normal);
    // The length test keeps a degenerate normal out of the normalize below. `out` is written only
    // after all the tests have passed.
    if (std::abs(hit.normal.y) > kWallSlope || glm::length(flat) < 1e-3f) return false;
    out.point = hit.point;
    out.normal = glm::normalize(flat);
    out.distance = hit.distance;
    out.collider = hit.collider;
    return true;
}

// Where the character would stand over the top edge above the hands, when there is a top to
// stand on and room for the capsule there.
bool FreeClimb::FindTop(const Probe& chest, engine::Vector3& standAt) const {
    // Looks down from above the hands, a little inside the face, for a surface to stand on. It
    // relies on `normal` belonging to the same probe as `chest`; Hold sets it just before.
    const engine::Vector3 feet = GetTransform().Position();
    const engine::Vector3 into = -normal;
    const float radius = capsule->WorldRadius();
    const float above = handHeight + 0.5f;
    const engine::Vector3 from = Flat(chest.point) + into * kTopInset + kUp * (feet.y + above);
    engine::RaycastHit hit;
    const engine::QueryFilter filter{.layerMask = climbLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore,
                                     .ignoreBody = body.Get(),
                                     .ignoreCollider = capsule.Get()};
    // With the default heights the ray starts 2.5 m above the feet and is 1.35 m long, so it ends
    // 1.15 m above them, just below the chest. The hit needs no Climbable: the top may be a
    // separate, unmarked collider.
    if (!engine::Physics::Raycast(from, -kUp, hit, above - chestHeight + 0.05f, filter)) return false;
    if (hit.normal.y < kTopSlope) return false;
    // Radius plus inset puts the whole capsule past the edge: with a radius of 0.3 the feet stand
    // 0.5 m in from the face. The 2 cm keep them just above the surface.
    standAt = Flat(chest.point) + into * (radius + kTopInset) + kUp * (hit.point.y + 0.02f);
    engine::Vector3 over = feet;
    over.y = standAt.y + kOverClearance;
    // Two places must be free: the end of the pull-up, and the corner of its path, straight above
    // the present feet at crossing height.
    return RoomFor(standAt) && RoomFor(over);
}

bool FreeClimb::RoomFor(const engine::Vector3& feet) const {
    // Tests the capsule as it is now, shifted so that its feet land on the given point. The extra
    // 3 cm keep the floor under that point from counting as an obstacle.
    engine::Vector3 a, b;
    capsule->WorldSegment(a, b);
    const engine::Vector3 lift = feet - GetTransform().Position() + kUp * 0.03f;
    const engine::CapsuleVolume volume{a + lift, b + lift, capsule->WorldRadius()};
    const engine::QueryFilter filter{.layerMask = climbLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore,
                                     .ignoreBody = body.Get(),
                                     .ignoreCollider = capsule.Get()};
    return !engine::Physics::CheckCapsule(volume, filter);
}

float FreeClimb::GroundBelow(float within) const {
    // Starts 10 cm above the feet so that ground they touch or have sunk into slightly is still
    // hit, then takes those 10 cm off again: a hit at 0.12 is ground 0.02 below. Sunken feet give
    // a negative result.
    const engine::QueryFilter filter{.layerMask = motor->groundLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore,
                                     .ignoreBody = body.Get(),
                                     .ignoreCollider = capsule.Get()};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(GetTransform().Position() + kUp * 0.1f, -kUp, hit, 0.1f + within, filter))
        return engine::kInfinity;
    return hit.distance - 0.1f;
}

// The stick on the face: y up, x sideways to the right of a character facing it, turned round
// when the camera looks at the face from its far side so the stick keeps to the screen.
engine::Vector2 FreeClimb::StickOnFace() const {
    engine::Vector2 m = motor->input.move;
    if (!Finite(m)) return {0, 0};
    const float length = glm::length(m);
    if (length < kStickDeadZone) return {0, 0};
    // A diagonal is cut to length 1 so it is no faster than a straight push; a shorter push keeps
    // its length and climbs slower.
    if (length > 1) m /= length;
    if (const engine::Transform* cam = motor->cameraTransform.Get()) {
        // Right for someone looking into the face: a normal of (0, 0, -1) gives (1, 0, 0). The
        // -0.1 below leaves a margin, so a camera looking nearly along the face does not mirror
        // the stick back and forth.
        const engine::Vector3 faceRight(-normal.z, 0, normal.x);
        if (glm::dot(Flat(cam->Right()), faceRight) < -0.1f) m.x = -m.x;
    }
    return m;
}

// --- the physics step ---

void FreeClimb::FixedUpdate() {
    if (!FindParts()) return;
    const float dt = engine::Time::DeltaTime();
    // The steps below divide by dt, so zero must not reach them; written this way, the test turns
    // NaN away too.
    if (!(dt > 0)) return;
    if (phase != Phase::None) {
        // Taken before the step moves the body: LateUpdate draws the visual between this point and
        // the position after the step.
        stepFrom = GetTransform().Position();
        stepped = true;
    }
    switch (phase) {
    case Phase::None:
        TryEnter(dt);
        break;
    case Phase::Hold:
        Hold(dt);
        break;
    case Phase::PullUp:
        PullUp(dt);
        break;
    case Phase::Exit:
        Exit(dt);
        break;
    }
}

bool FreeClimb::TryEnter(float) {
    if (engine::Time::Now() < regrabAt || motor->IsDead() || motor->LockAnimMovement()) return false;
    const bool motorOn = motor->IsActiveAndEnabled();
    // Someone else places the body (a seat, a cutscene): nothing to climb with.
    if (!motorOn && body->IsKinematic()) return false;
    const engine::Transform& t = GetTransform();
    engine::Vector3 forward = Flat(t.Forward());
    if (glm::length(forward) < 1e-3f) return false;
    forward = glm::normalize(forward);
    // The least cosine that still counts as square: 40 degrees gives 0.77. The clamp at 89 keeps
    // it above zero, so a face behind the character cannot pass.
    const float square = std::cos(glm::radians(std::clamp(enterAngle, 0.0f, 89.0f)));

    const engine::Vector3 velocity = motorOn ? motor->Velocity() : body->Velocity();
    if (!(velocity.y >= -maxGrabFallSpeed)) return false;
    bool pushing = false;
    if (motorOn) {
        // On the ground a firm push is needed, so brushing a wall while walking does not start a
        // climb; in the air anything past the dead zone will do.
        const float need = motor->IsGrounded() ? enterInput : kStickDeadZone;
        pushing = motor->InputMagnitude() >= need && glm::dot(motor->MoveDirection(), forward) >= square;
    }
    const engine::Vector3 flat = Flat(velocity);
    const float speed = glm::length(flat);
    // Speed stands in for the stick: more than 1 m/s horizontally, within the angle of where the
    // character looks.
    const bool flying = speed > 1 && glm::dot(flat / speed, forward) >= square;
    // A body the game flies (a glide, a swing) may already have been stopped by the face.
    const bool touching = !motorOn && !pushing && !flying;
    if (motorOn && !pushing && !flying) return false;

    const float radius = capsule->WorldRadius();
    Probe chest;
    if (!FeelFace(t.Position() + kUp * chestHeight, forward, radius + std::max(enterReach, 0.0f), chest))
        return false;
    // With no push and no speed to show intent, contact itself is the evidence: by default the gap
    // may be at most 0.06 + 0.05 = 0.11 m.
    if (touching && chest.distance > radius + holdGap + 0.05f) return false;
    if (glm::dot(-chest.normal, forward) < square) return false;
    Enter(chest);
    return true;
}

void FreeClimb::Enter(const Probe& chest) {
    phase = Phase::Hold;
    face = chest.collider;
    normal = chest.normal;
    move = engine::Vector3(0);
    sideways = false;
    const bool motorOn = motor->IsActiveAndEnabled();
    // Taken from a flight the game drove, the climb hands the player his controls when it ends.
    restoreInput = playerInput && (playerInput->IsEnabled() || !motorOn);
    if (motor->IsEnabled()) motor->SetEnabled(false);
    if (playerInput && playerInput->IsEnabled()) playerInput->SetEnabled(false);
    motor->SetLockAnimMovement(true);
    HoldVisual();
    // After the motor is disabled, because that is when the Rigidbody is handed back. Any speed
    // from the run or the flight ends here.
    SetBody(engine::Vector3(0));
    if (engine::Animator* a = motor->GetAnimator(); a && a->IsActiveAndEnabled()) {
        if (Names(*a).climbing) a->SetBool(anim::kIsClimbing, true);
        Play(anim::kClimb, 0.2f);
    }
    onEnterClimb.Raise();
}

void FreeClimb::Hold(float dt) {
    if (motor->IsDead()) {
        // Goes through the full ease-off; the motor comes back when Exit runs out of time.
        QuickEnd(1);
        return;
    }
    if (motor->input.jump) {
        // Used up here, so the motor does not find the same press and jump when it takes over
        // again.
        motor->input.jump = false;
        DropOff();
        return;
    }
    // Whatever gave the motor back (a model swap) did not mean to end the climb.
    if (motor->IsEnabled()) motor->SetEnabled(false);

    const engine::Vector3 feet = GetTransform().Position();
    const engine::Vector3 into = -normal;
    const float radius = capsule->WorldRadius();
    const float reach = radius + holdGap + kHoldReach;
    Probe chest;
    // Feels along the last known normal and then stores the new one, so the body follows a gently
    // curving face step by step.
    if (!FeelFace(feet + kUp * chestHeight, into, reach, chest)) {
        End(Ending::LetGo, engine::Vector3(0)); // the face is gone from under the hands
        return;
    }
    face = chest.collider;
    normal = chest.normal;

    const engine::Vector2 stick = StickOnFace();
    const float pace = std::max(climbSpeed, 0.0f);
    float up = stick.y * (stick.y >= 0 ? upSpeed : downSpeed) * pace;
    float side = stick.x * sideSpeed * pace;
    const engine::Vector3 right(-normal.z, 0, normal.x);

    if (side != 0) {
        // The face must go on beside the body: corners and gaps stop it.
        const float lead = side > 0 ? 1.0f : -1.0f;
        Probe beside;
        // One capsule radius plus this step's travel to the side: with a radius of 0.3, at 1.8 m/s
        // and a 0.02 s step, 0.336 m from the axis.
        const engine::Vector3 from =
            feet + kUp * chestHeight + right * (lead * (radius + std::abs(side) * dt));
        // A dot below 0.9 is a bend of more than about 26 degrees. Only the sideways part stops;
        // climbing up or down goes on.
        if (!FeelFace(from, into, reach, beside) || glm::dot(beside.normal, normal) < 0.9f) side = 0;
    }
    if (up > 0) {
        Probe hands;
        // The hands are felt where they will be after this step. No face there means the top edge
        // or a hole, and FindTop tells which.
        if (!FeelFace(feet + kUp * (handHeight + up * dt), into, reach, hands)) {
            engine::Vector3 standAt;
            if (FindTop(chest, standAt)) {
                phase = Phase::PullUp;
                pullFrom = feet;
                pullTo = standAt;
                pullOver = standAt.y + kOverClearance;
                progress = 0;
                // Turns a duration into progress per second; the floor of 0.05 s avoids dividing
                // by zero.
                rate = 1 / std::max(pullUpSeconds, 0.05f);
                move = engine::Vector3(0);
                Play(anim::kClimbOver, 0.1f);
                // The first pull-up step runs at once, or the body would keep its old climbing
                // velocity for one more step.
                PullUp(dt);
                return;
            }
            up = 0; // a top without room: the climb stops here
        }
    }
    if (up < 0) {
        // Down onto the ground: the last step sets the feet on it, then the motor has them.
        const float ground = GroundBelow(-up * dt + 0.05f);
        if (ground <= 0.02f) {
            End(Ending::OnGround, engine::Vector3(0));
            return;
        }
        // Stops the feet 1 cm above the ground: ground 0.03 below with a 0.02 s step limits the
        // speed to 1 m/s, and the next step finds 0.01 and ends the climb. Infinity, when nothing
        // is near, leaves `up` as it is.
        up = std::max(up, -(ground - 0.01f) / dt);
    }
    const float gap = chest.distance - radius;
    // Positive pulls towards the face, negative pushes off: a gap of 0.16 against a holdGap of
    // 0.06 closes at 1.2 m/s, a gap of 0 opens at 0.72 m/s.
    const float closing = std::clamp((gap - holdGap) * kHoldGain, -kMaxHoldSpeed, kMaxHoldSpeed);
    // Keeps the speeds left after the stops above, without the closing speed, so the animation
    // rests when the way is blocked.
    move = {side, up, 0};
    SetBody(right * side + kUp * up + into * closing);
}

// Straight up to the crossing height first, then over the edge while sinking to the top. At p =
// 0.3 the feet are halfway up; at 0.6 both branches give the same point; at 0.8 they are halfway
// across.
engine::Vector3 FreeClimb::PullPath(float p) const {
    if (p < kRiseShare) {
        engine::Vector3 at = pullFrom;
        at.y = pullFrom.y + (pullOver - pullFrom.y) * Smooth(p / kRiseShare);
        return at;
    }
    const float s = Smooth((p - kRiseShare) / (1 - kRiseShare));
    engine::Vector3 at = pullFrom + (pullTo - pullFrom) * s;
    at.y = pullOver + (pullTo.y - pullOver) * s;
    return at;
}

void FreeClimb::PullUp(float dt) {
    const engine::Vector3 feet = GetTransform().Position();
    // Checked before advancing: the step that reaches 1 only sets the velocity, and the body
    // arrives after it, so the end waits for the next step.
    if (progress >= 1) {
        // Velocity brought it there; a last nudge puts it exactly where the room was found.
        if (glm::distance(feet, pullTo) < 0.3f) GetTransform().SetPosition(pullTo);
        End(Ending::OnTop, engine::Vector3(0));
        return;
    }
    progress = std::min(1.0f, progress + rate * dt);
    // Aims from where the body really is, not from the last path point, so ground lost to a
    // contact is made up in the next step.
    SetBody((PullPath(progress) - feet) / dt);
}

void FreeClimb::Exit(float dt) {
    // Drifts off the face with gravity still off; the fall begins when End turns it back on. The
    // default 0.25 s at 0.8 m/s is about 0.2 m.
    exitLeft -= dt;
    if (exitLeft <= 0) {
        End(Ending::LetGo, normal * kEaseOffSpeed);
        return;
    }
    SetBody(normal * kEaseOffSpeed);
}

void FreeClimb::SetBody(const engine::Vector3& velocity) {
    // A glide's end turns gravity back on whoever holds the body; while climbing it stays off.
    if (body->UseGravity()) body->SetUseGravity(false);
    body->SetAngularVelocity(engine::Vector3(0));
    body->SetVelocity(velocity);
}

// --- ending ---

void FreeClimb::DropOff() {
    // Does nothing with no climb or during a pull-up. A negative dropPush counts as 0, so it
    // cannot press the body into the face.
    if (phase == Phase::Hold || phase == Phase::Exit) End(Ending::LetGo, normal * std::max(dropPush, 0.0f));
}

void FreeClimb::QuickEnd(float shorteningTime) {
    if (!std::isfinite(shorteningTime)) {
        engine::Log::Warning("free climb on \"{}\": quick end with shortening time {}; ends at full length",
                             GetGameObject().Name(), shorteningTime);
        shorteningTime = 1;
    }
    // The share of the time that is left to run: 0.5 turns the 0.25 s exit into 0.125 s.
    const float share = std::clamp(shorteningTime, 0.0f, 1.0f);
    switch (phase) {
    case Phase::None:
        return;
    case Phase::Hold:
        phase = Phase::Exit;
        exitLeft = std::max(exitSeconds, 0.0f) * share;
        move = engine::Vector3(0);
        break;
    case Phase::Exit:
        // Calls add up: two with 0.5 leave a quarter of the remaining time, so a caller should not
        // repeat this each frame.
        exitLeft *= share;
        break;
    case Phase::PullUp:
        if (share > 0) {
            // Half the time means twice the rate. Progress is kept, so the path does not jump.
            rate /= share;
            return;
        }
        GetTransform().SetPosition(pullTo);
        End(Ending::OnTop, engine::Vector3(0));
        return;
    }
    if (exitLeft <= 0) End(Ending::LetGo, normal * kEaseOffSpeed);
}

void FreeClimb::End(Ending how, engine::Vector3 velocity) {
    // Cleared first, so listeners and callbacks reached from here on already see IsClimbing() as
    // false.
    phase = Phase::None;
    move = engine::Vector3(0);
    // Without the wait, a stick still pushed at the wall would take the same face again on the
    // next step.
    regrabAt = engine::Time::Now() + std::max(regrabDelay, 0.0f);
    ReleaseVisual();
    // Parts are tested one by one because OnDisable comes here without FindParts, when some may
    // already be gone.
    if (engine::Rigidbody* b = body.Get()) {
        b->SetUseGravity(true);
        b->SetAngularVelocity(engine::Vector3(0));
        b->SetVelocity(velocity);
    }
    if (CharacterController* m = motor.Get()) {
        if (engine::Animator* a = m->GetAnimator(); a && a->IsActiveAndEnabled()) {
            if (Names(*a).climbing) a->SetBool(anim::kIsClimbing, false);
            Play(how == Ending::LetGo ? anim::kFall : anim::kLocomotion, 0.2f);
        }
        m->SetLockAnimMovement(false);
        // Comes after the body has its gravity and velocity, so the motor starts from the final
        // values.
        m->SetEnabled(true);
        // On a top or on the ground the motor starts out standing instead of falling first.
        if (how != Ending::LetGo) m->SetGrounded(true);
    }
    if (ShooterMeleeInput* in = playerInput.Get(); in && restoreInput) in->SetEnabled(true);
    restoreInput = false;
    if (how == Ending::OnTop) {
        ++climbedUp;
        onClimbedUp.Raise();
    }
    // Raised last, when the motor, the body and the input are back, so a listener may safely
    // change them.
    onExitClimb.Raise();
}

// --- the frame ---

void FreeClimb::Update() {
    if (!IsClimbing() || !motor) return;
    // With the fighting input off, its movement still reaches the climb.
    if (ShooterMeleeInput* in = playerInput.Get(); in && !in->IsEnabled() && !in->lockAllInput)
        in->ReadMoveInput();
    Turn(engine::Time::DeltaTime());
    Animate();
}

void FreeClimb::Turn(float dt) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 forward = Flat(t.Forward());
    const float target = YawOf(-normal);
    // A character looking straight up or down has no yaw to turn from and takes the target at
    // once, since the difference is zero.
    const float yaw = glm::length(forward) > 1e-4f ? YawOf(forward) : target;
    const float step = kTurnSpeed * std::max(dt, 0.0f);
    // The shorter way round, at most 9 degrees in a frame of 1/60 s. The rotation is rebuilt from
    // yaw alone, which drops any pitch or roll.
    const float turn = std::clamp(engine::DeltaAngle(yaw, target), -step, step);
    if (std::abs(turn) > 1e-4f) t.SetRotation(engine::QuatFromEuler({0, yaw + turn, 0}));
}

void FreeClimb::LateUpdate() {
    if (!IsClimbing()) return;
    if (engine::Transform* v = visual.Get()) {
        const engine::Transform& t = GetTransform();
        const engine::Vector3 now = t.Position();
        const float step = engine::Time::FixedDeltaTime();
        // How far the frame is into the current physics step: 0.005 s after a 0.02 s step gives
        // 0.25, so the visual is drawn a quarter of the way from stepFrom to the body.
        float alpha = step > 0 ? float((engine::Time::Now() - engine::Time::FixedTime()) / step) : 1.0f;
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        // Until a step has run since the face was taken, stepFrom has nothing to blend from, and
        // the body's own position is shown.
        const engine::Vector3 shown = stepped ? glm::mix(stepFrom, now, alpha) : now;
        v->SetPosition(shown + t.Rotation() * visualRest);
    }
    if (ShooterMeleeInput* in = playerInput.Get(); in && !in->IsEnabled()) {
        in->UpdateCameraInput();
        in->UpdateHud();
    }
}

void FreeClimb::HoldVisual() {
    visual = motor ? motor->visual : engine::Ref<engine::Transform>();
    // A glide or a swing may have left the visual between two steps: the motor knows its place.
    if (visual) visualRest = motor->VisualRest();
    stepFrom = GetTransform().Position();
    stepped = false;
}

void FreeClimb::ReleaseVisual() {
    // LateUpdate moved the visual in world space; this puts it back at its resting place under its
    // parent before the motor uses it.
    if (engine::Transform* v = visual.Get()) v->SetLocalPosition(visualRest);
    visual = nullptr;
    stepped = false;
}

// --- animator ---

const FreeClimb::AnimatorNames& FreeClimb::Names(engine::Animator& a) {
    const engine::AnimatorController* c = a.controller.Get();
    // The revision matters as well as the pointer, because a controller edited in place keeps its
    // address. No controller at all is a valid cached answer with all the flags false.
    if (names.controller == c && (!c || names.revision == c->Revision())) return names;
    names = AnimatorNames{};
    names.controller = c;
    if (!c) return names;
    names.revision = c->Revision();
    names.climbing = a.HasParameter(anim::kIsClimbing);
    names.vertical = a.HasParameter(anim::kClimbVertical);
    names.horizontal = a.HasParameter(anim::kClimbHorizontal);
    // The states are sought on layer 0, the layer Play fades on.
    const engine::AnimatorControllerLayer& base = c->Layer(0);
    names.climb = base.FindState(anim::kClimb) != nullptr;
    names.side = base.FindState(anim::kClimbSideways) != nullptr;
    names.over = base.FindState(anim::kClimbOver) != nullptr;
    names.locomotion = base.FindState(anim::kLocomotion) != nullptr;
    names.fall = base.FindState(anim::kFall) != nullptr;
    return names;
}

void FreeClimb::Play(std::string_view state, float seconds) {
    engine::Animator* a = motor ? motor->GetAnimator() : nullptr;
    if (!a || !a->IsActiveAndEnabled()) return;
    const AnimatorNames& n = Names(*a);
    // A state the controller lacks is skipped, so the current pose goes on. A new state passed to
    // Play needs a flag in AnimatorNames and a line here, or it will not play.
    const bool has = state == anim::kClimb           ? n.climb
                     : state == anim::kClimbSideways ? n.side
                     : state == anim::kClimbOver     ? n.over
                     : state == anim::kLocomotion    ? n.locomotion
                     : state == anim::kFall          ? n.fall
                                                     : false;
    if (has) a->CrossFadeInFixedTime(state, seconds, 0);
}

void FreeClimb::Animate() {
    engine::Animator* a = motor->GetAnimator();
    if (!a || !a->IsActiveAndEnabled()) return;
    const AnimatorNames& n = Names(*a);
    const float pace = std::max(climbSpeed, 1e-3f);
    // Speed back to a -1..1 share: 1.1 m/s upwards at the default 2.2 gives 0.5. The tiny addend
    // keeps a speed set to 0 from dividing by zero.
    const float vertical =
        std::clamp(move.y / ((move.y >= 0 ? upSpeed : downSpeed) * pace + 1e-6f), -1.0f, 1.0f);
    const float horizontal = std::clamp(move.x / (sideSpeed * pace + 1e-6f), -1.0f, 1.0f);
    // Set again each frame, so an animator that replaces the one seen by Enter learns of the climb
    // too.
    if (n.climbing) a->SetBool(anim::kIsClimbing, true);
    if (n.vertical) a->SetFloat(anim::kClimbVertical, vertical);
    if (n.horizontal) a->SetFloat(anim::kClimbHorizontal, horizontal);
    if (phase != Phase::Hold || !n.climb || !n.side) return;
    // The cycle of the stronger direction plays, with a margin so a diagonal does not flicker.
    const float h = std::abs(horizontal), v = std::abs(vertical);
    // Changing over takes a lead of more than 0.1: with h = 0.7 and v = 0.65 neither side wins and
    // the current cycle stays, as it does at rest.
    const bool wantSide = sideways ? !(v > h + 0.1f) : h > v + 0.1f;
    if (wantSide == sideways) return;
    sideways = wantSide;
    Play(sideways ? anim::kClimbSideways : anim::kClimb, 0.2f);
}

} // namespace kits
