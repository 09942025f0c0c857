/*
 * Turns the input record into capsule motion and animator states for a walking character.
 * FixedUpdate reads the capsule's ground state, tracks the flight and steers: the walk in
 * planarVelocity and the shoves in pushVelocity are summed into the capsule's move velocity.
 * Update takes jump presses, turns the body, recovers stamina and advances the body phase that
 * picks the base-layer state; LateUpdate then places the visual between physics steps. Ground
 * state changed between steps is held in groundOverride until a step reads the capsule again. With
 * the capsule off, velocity calls fall back to a Rigidbody.
 */
#include "kits/character/motor/CharacterController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/character/motor/CharacterAnimation.h"
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace kits {

namespace {
constexpr float kInputDeadZone = 0.02f;
constexpr float kFallAfterSeconds = 0.2f;  // off a ledge, this long in the air before falling shows
constexpr float kLandAfterSeconds = 0.35f; // a shorter flight comes down straight into locomotion
constexpr float kLandSeconds = 0.3f;       // the landing owns the legs at most this long

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0, v.z};
}

// Yaw in degrees from +Z towards +X: (1, 0, 0) gives 90. The x goes first in atan2 because yaw 0
// faces +Z.
float YawOf(const engine::Vector3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Moves `current` towards `target` by at most `maxDelta`, in a straight line.
engine::Vector3 MoveTowards(const engine::Vector3& current, const engine::Vector3& target, float maxDelta) {
    const engine::Vector3 d = target - current;
    const float length = glm::length(d);
    // A target within reach is returned exactly, so a velocity settles on it instead of
    // overshooting, and a zero length is not divided by.
    if (length <= maxDelta || length < 1e-6f) return target;
    return current + d * (maxDelta / length);
}
} // namespace

void CharacterController::Awake() {
    capsule = GetComponent<engine::CharacterCapsule>();
    // Negative stamina means not set yet, and starts full. Stamina() and UpdateStamina read it the
    // same way, so a call made before Awake sees the full amount too.
    if (stamina < 0) stamina = maxStamina;
    takeOffHeight = GetTransform().Position().y;
}

void CharacterController::OnEnable() {
    if (!capsule) capsule = GetComponent<engine::CharacterCapsule>();
    if (!capsule) return;
    // The body may come back tilted from a swing or a glide; the walking capsule stands upright.
    engine::Transform& t = GetTransform();
    const engine::Vector3 forward = Flat(t.Forward());
    // A body facing straight up or down has no heading to keep, so its rotation is left alone.
    if (glm::length(forward) > 1e-4f) t.SetRotation(engine::QuatFromEuler({0, YawOf(forward), 0}));
    capsule->SetEnabled(true);
    // Momentum carries over from whatever moved the body meanwhile: the walk takes up to a run,
    // the rest dies away like a push.
    const engine::Vector3 carried = Flat(capsule->Velocity());
    const float speed = glm::length(carried);
    const float keep = std::max(runSpeed, 0.0f);
    // With runSpeed 6 and a carried speed of 10, the walk takes 6 and the push the other 4 in the
    // same direction, so the body's total speed is unchanged at the moment of enabling.
    planarVelocity = speed > keep && speed > 0 ? carried * (keep / speed) : carried;
    pushVelocity = carried - planarVelocity;
    groundOverride = -1;
    takeOffHeight = t.Position().y;
    heightReached = 0;
}

void CharacterController::Start() {
    if (!capsule) capsule = GetComponent<engine::CharacterCapsule>();
    if (!capsule)
        engine::Log::Error("character controller on \"{}\" needs a CharacterCapsule on the same object; it "
                           "will not move",
                           GetGameObject().Name());
}

void CharacterController::OnDisable() {
    // The body is free for whoever disabled the motor: a glide, a swing, a model swap.
    if (engine::CharacterCapsule* c = capsule.Get()) c->SetEnabled(false);
    groundOverride = -1;
    // Whoever moves the body now, the visual rides on it as built.
    if (visual && visualBound) visual->SetLocalPosition(visualRest);
    // The start of the last step goes stale once something else moves the body. LateUpdate must
    // not blend from it until a new step has run.
    stepped = false;
}

engine::Rigidbody* CharacterController::Body() const {
    return GetComponent<engine::Rigidbody>();
}

// --- input ---

engine::Vector3 CharacterController::WantedVelocity() const {
    if (inputMagnitude <= 0 || LockAnimMovement() || IsDead()) return engine::Vector3(0);
    // With runThreshold 0.5, walkSpeed 2 and runSpeed 6, a magnitude of 0.25 gives 1, 0.5 gives 2
    // and 0.75 gives 4, so the two ramps meet at the threshold. The lower clamp keeps the first
    // ramp from dividing by zero; a threshold of 1 has its own branch because the second ramp
    // would.
    const float threshold = std::clamp(runThreshold, 0.01f, 1.0f);
    float speed = 0;
    if (inputMagnitude < threshold)
        speed = walkSpeed * inputMagnitude / threshold;
    else if (threshold >= 1)
        speed = walkSpeed;
    else
        speed = walkSpeed + (runSpeed - walkSpeed) * (inputMagnitude - threshold) / (1 - threshold);
    if (strafing) speed = std::min(speed, strafeSpeed);
    return moveDirection * std::max(speed, 0.0f);
}

void CharacterController::RefreshInput() {
    // A NaN or infinite axis counts as zero; let through, it would reach the direction and then
    // the velocity.
    const engine::Vector2 m(std::isfinite(input.move.x) ? input.move.x : 0,
                            std::isfinite(input.move.y) ? input.move.y : 0);
    const float length = glm::length(m);
    // The cap keeps a diagonal of (1, 1), whose length is 1.41, from counting as more than full
    // input.
    inputMagnitude = length < kInputDeadZone ? 0.0f : std::min(length, 1.0f);
    if (inputMagnitude <= 0) {
        moveDirection = engine::Vector3(0);
        return;
    }
    engine::Vector3 forward(0, 0, 1);
    if (engine::Transform* cam = cameraTransform.Get()) {
        forward = Flat(cam->Forward());
        // Looking straight down, the top of the view is ahead.
        if (glm::length(forward) < 1e-3f) forward = Flat(cam->Up());
        forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : engine::Vector3(0, 0, 1);
    }
    // Right of a level forward: (0, 0, 1) gives (1, 0, 0).
    const engine::Vector3 right(forward.z, 0, -forward.x);
    const engine::Vector3 world = right * m.x + forward * m.y;
    const float w = glm::length(world);
    moveDirection = w > 1e-6f ? world / w : engine::Vector3(0);
}

// --- physics step ---

void CharacterController::FixedUpdate() {
    // Recorded before the capsule gets its new velocity, as the position LateUpdate blends from.
    stepFrom = GetTransform().Position();
    stepped = true;
    engine::CharacterCapsule* c = capsule.Get();
    if (!c || !c->IsActiveAndEnabled()) return;
    c->slopeLimit = slopeLimit;
    c->stepOffset = stepOffset;
    c->gravityScale = gravityScale;
    c->groundLayers = groundLayers;
    // Read once, so TrackAirborne and Steer judge the step by the same ground state. RefreshInput
    // must come before Steer, which works from its direction and magnitude.
    grounded = c->IsGrounded();
    groundOverride = -1; // the capsule speaks for itself again
    TrackAirborne(engine::Time::DeltaTime());
    UpdateDeath();
    RefreshInput();
    Steer(engine::Time::DeltaTime());
}

void CharacterController::TrackAirborne(float dt) {
    const float y = GetTransform().Position().y;
    if (grounded) {
        // Right after a jump the capsule may still report ground here. Jump leaves airborneSeconds
        // at 0, so the jump is ended only once the body has spent a step in the air.
        if (airborneSeconds > 0) jumping = false;
        airborneSeconds = 0;
        takeOffHeight = y;
        return;
    }
    // Jump records its own take-off height, so only a flight without one starts measuring here.
    if (airborneSeconds == 0 && !jumping) {
        takeOffHeight = y; // walked off an edge
        heightReached = 0;
    }
    airborneSeconds += dt;
    // This is the peak above take-off: it does not shrink on the way down, and a plain drop off a
    // ledge leaves it at 0.
    heightReached = std::max(heightReached, y - takeOffHeight);
}

void CharacterController::Steer(float dt) {
    engine::CharacterCapsule* c = capsule.Get();
    if (IsDead()) {
        planarVelocity = pushVelocity = engine::Vector3(0);
        c->SetMoveVelocity(engine::Vector3(0));
        return;
    }
    const engine::Vector3 wanted = WantedVelocity();
    // Only lengths are compared, so reversing at the same speed starts with deceleration.
    const bool speedingUp = glm::length(wanted) > glm::length(planarVelocity) + 1e-4f;
    float rate = speedingUp ? acceleration : deceleration;
    if (!grounded) rate *= airControl;
    // In the air without steering the body keeps its momentum.
    if (grounded || glm::length(wanted) > 0) planarVelocity = MoveTowards(planarVelocity, wanted, rate * dt);
    // On the ground the push fades exponentially: with knockbackFriction 5 and a step of 0.02 s it
    // keeps about 0.905 of itself per step. In the air friction does not touch it. Such a decay
    // never quite reaches zero, hence the cut-off below 0.01.
    if (grounded) pushVelocity *= std::exp(-std::max(knockbackFriction, 0.0f) * dt);
    if (glm::length(pushVelocity) < 0.01f) pushVelocity = engine::Vector3(0);
    c->SetMoveVelocity(planarVelocity + pushVelocity);
}

// --- frame ---

void CharacterController::Update() {
    const float dt = engine::Time::DeltaTime();
    UpdateDeath();
    UpdateStamina(dt);
    RefreshInput();
    // A jump press is taken here whoever wrote it, and dropped when no jump can happen now.
    if (input.jump) {
        input.jump = false;
        if (!LockAnimMovement()) Jump(true, false);
    }
    // Landed in the last step: the jump is over now, not at the next step.
    if (jumping && airborneSeconds > 0 && IsGrounded()) jumping = false;
    Turn(dt);
    phaseSeconds += dt;
    UpdateAnimator();
}

void CharacterController::Turn(float dt) {
    if (IsDead() || LockAnimMovement()) return;
    float target = 0;
    if (strafing) {
        // Strafing without a camera to follow keeps the body's present heading, leaving it to
        // whoever else turns the body.
        if (!rotateByCamera || !cameraTransform) return;
        const engine::Vector3 heading = Flat(cameraTransform->Forward());
        if (glm::length(heading) < 1e-3f) return;
        target = YawOf(heading);
    } else {
        if (inputMagnitude <= 0) return;
        target = YawOf(moveDirection);
    }
    engine::Transform& t = GetTransform();
    const engine::Vector3 forward = Flat(t.Forward());
    // Without a usable heading the turn starts at the target, so the body snaps there at once.
    const float yaw = glm::length(forward) > 1e-4f ? YawOf(forward) : target;
    const float step = std::max(turnSpeed, 0.0f) * dt;
    // With turnSpeed 360 and a frame of 0.02 s the body turns at most 7.2 degrees, so a target 90
    // degrees away takes 13 frames.
    const float turn = std::clamp(engine::DeltaAngle(yaw, target), -step, step);
    t.SetRotation(engine::QuatFromEuler({0, yaw + turn, 0}));
}

void CharacterController::UpdateStamina(float dt) {
    if (stamina < 0) stamina = maxStamina;
    // Each spend moves staminaSpentAt and so restarts the whole delay before recovery.
    if (engine::Time::Now() - staminaSpentAt >= staminaRecoveryDelay)
        stamina = std::min(maxStamina, stamina + std::max(staminaRecovery, 0.0f) * dt);
}

void CharacterController::UpdateDeath() {
    const bool dead = IsDead();
    // Both Update and FixedUpdate call this, and only a change gets past here, so each death or
    // revival is acted on once, in whichever loop sees it first.
    if (dead == wasDead) return;
    wasDead = dead;
    if (dead) {
        planarVelocity = pushVelocity = engine::Vector3(0);
        if (engine::CharacterCapsule* c = capsule.Get()) c->SetMoveVelocity(engine::Vector3(0));
        jumping = false;
        PlayBody(BodyPhase::Dead);
    } else {
        PlayBody(BodyPhase::Ground);
    }
}

// --- state ---

bool CharacterController::IsGrounded() const {
    // 0 and 1 answer in place of the capsule, whose own answer may date from before a jump or
    // push; -1 asks the capsule.
    if (groundOverride >= 0) return groundOverride == 1;
    const engine::CharacterCapsule* c = capsule.Get();
    return c && c->IsActiveAndEnabled() && IsActiveAndEnabled() && c->IsGrounded();
}
bool CharacterController::IsJumping() const {
    return jumping;
}
void CharacterController::ClearJumping() {
    jumping = false;
}

float CharacterController::VerticalVelocity() const {
    if (const engine::CharacterCapsule* c = capsule.Get(); c && c->IsActiveAndEnabled())
        return c->VerticalSpeed();
    if (const engine::Rigidbody* rb = Body()) return rb->Velocity().y;
    return 0;
}

void CharacterController::SetVerticalVelocity(float v) {
    if (!std::isfinite(v)) return;
    if (engine::CharacterCapsule* c = capsule.Get(); c && c->IsActiveAndEnabled()) {
        c->SetVerticalSpeed(v);
        // Upward speed counts as leaving the ground at once, while zero or downward speed leaves
        // the ground state as it was.
        if (v > 0) groundOverride = 0;
        return;
    }
    if (engine::Rigidbody* rb = Body(); rb && !rb->IsKinematic()) {
        engine::Vector3 vel = rb->Velocity();
        vel.y = v;
        rb->SetVelocity(vel);
    }
}

float CharacterController::HeightReached() const {
    return heightReached;
}
void CharacterController::SetHeightReached(float height) {
    if (std::isfinite(height)) heightReached = height;
}

void CharacterController::SetGrounded(bool g) {
    groundOverride = g ? 1 : 0;
    // Claiming ground also restarts the flight figures; claiming air leaves those already running
    // alone.
    if (!g) return;
    takeOffHeight = GetTransform().Position().y;
    heightReached = 0;
    airborneSeconds = 0;
}

float CharacterController::InputMagnitude() const {
    // RefreshInput keeps filling inputMagnitude during a lock, so the lock has to be applied here
    // and in WantedVelocity.
    return LockAnimMovement() || IsDead() ? 0.0f : inputMagnitude;
}
engine::Vector3 CharacterController::MoveDirection() const {
    return moveDirection;
}

engine::Vector3 CharacterController::Velocity() const {
    if (const engine::CharacterCapsule* c = capsule.Get(); c && c->IsActiveAndEnabled()) return c->Velocity();
    if (const engine::Rigidbody* rb = Body()) return rb->Velocity();
    return engine::Vector3(0);
}

float CharacterController::Stamina() const {
    return stamina < 0 ? maxStamina : stamina;
}

bool CharacterController::SpendStamina(float amount) {
    // Written as a negated comparison so that NaN is refused along with negative amounts. A cost
    // of 0 passes even with nothing left, and still restarts the recovery delay.
    if (!(amount >= 0) || Stamina() < amount) return false;
    stamina = Stamina() - amount;
    staminaSpentAt = engine::Time::Now();
    return true;
}

bool CharacterController::LockAnimMovement() const {
    // Either lock is enough, so clearing the animation's flag does not end a timed lock early.
    return lockedByAnimation || engine::Time::Now() < lockedUntil;
}
void CharacterController::SetLockAnimMovement(bool locked) {
    lockedByAnimation = locked;
}
void CharacterController::LockMovementFor(float seconds) {
    // A later, shorter lock never ends a running action early.
    if (seconds > 0 && std::isfinite(seconds))
        lockedUntil = std::max(lockedUntil, engine::Time::Now() + double(seconds));
}

bool CharacterController::Jump(bool spendStamina, bool force) {
    engine::CharacterCapsule* c = capsule.Get();
    // `force` lifts only the ground and movement-lock checks that follow, not these, nor the
    // stamina cost.
    if (!c || !IsActiveAndEnabled() || !c->IsActiveAndEnabled() || IsDead()) return false;
    if (!force && (!IsGrounded() || LockAnimMovement())) return false;
    // Last of the checks because it spends: a jump refused above costs nothing.
    if (spendStamina && !SpendStamina(jumpStamina)) return false;
    // The take-off speed that just reaches jumpHeight is sqrt(2gh): with gravity 9.81,
    // gravityScale 1 and a height of 1.2 it is about 4.85 m/s.
    const float g = std::abs(engine::Physics::Gravity().y * gravityScale);
    c->SetVerticalSpeed(std::sqrt(2 * g * std::max(jumpHeight, 0.0f)));
    groundOverride = 0; // off the ground from now, though the capsule steps it later
    jumping = true;
    takeOffHeight = GetTransform().Position().y;
    heightReached = 0;
    airborneSeconds = 0;
    PlayBody(BodyPhase::Jump);
    // Raised after the state is set, so a listener already finds the character jumping and off the
    // ground.
    onJump.Raise();
    return true;
}

void CharacterController::AddImpulse(const engine::Vector3& dv) {
    if (!std::isfinite(dv.x) || !std::isfinite(dv.y) || !std::isfinite(dv.z)) return;
    engine::CharacterCapsule* c = capsule.Get();
    if (c && c->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Kept out of planarVelocity, which Steer pulls towards the wanted velocity and would
        // brake like a walk.
        pushVelocity += Flat(dv);
        if (dv.y != 0) {
            const float v = c->VerticalSpeed() + dv.y;
            c->SetVerticalSpeed(v);
            if (v > 0) groundOverride = 0;
        }
        // Passed on now, so the push does not wait for the next Steer.
        c->SetMoveVelocity(planarVelocity + pushVelocity);
        return;
    }
    if (engine::Rigidbody* rb = Body(); rb && !rb->IsKinematic()) rb->SetVelocity(rb->Velocity() + dv);
}

void CharacterController::Teleport(const engine::Vector3& position) {
    planarVelocity = pushVelocity = engine::Vector3(0);
    engine::CharacterCapsule* c = capsule.Get();
    if (c && c->IsActiveAndEnabled()) {
        c->Teleport(position);
        c->SetVerticalSpeed(0);
        c->SetMoveVelocity(engine::Vector3(0));
    } else {
        GetTransform().SetPosition(position);
        if (engine::Rigidbody* rb = Body(); rb && !rb->IsKinematic()) rb->SetVelocity(engine::Vector3(0));
    }
    groundOverride = -1;
    jumping = false;
    // The flight restarts at the new place; otherwise the change of height would count as height
    // reached.
    takeOffHeight = position.y;
    heightReached = 0;
    airborneSeconds = 0;
}

// --- health ---

HealthController* CharacterController::Health() const {
    // The result is kept once found, and looked for again while missing, so a health controller
    // added later is picked up.
    if (!health) health = GetComponent<HealthController>();
    return health.Get();
}
// Without a health controller the character counts as alive, although CurrentHealth and MaxHealth
// then give 0.
bool CharacterController::IsDead() const {
    const HealthController* h = Health();
    return h && h->IsDead();
}
float CharacterController::CurrentHealth() const {
    const HealthController* h = Health();
    return h ? h->CurrentHealth() : 0;
}
float CharacterController::MaxHealth() const {
    const HealthController* h = Health();
    return h ? h->MaxHealth() : 0;
}
bool CharacterController::IsImmortal() const {
    const HealthController* h = Health();
    return h && h->isImmortal;
}

// --- animator ---

engine::Animator* CharacterController::GetAnimator() const {
    // Looked for once, and again only after the one found is gone.
    if (!animator && (!animatorSearched || hadAnimator)) {
        // Stops later calls from searching again when nothing is found;
        // ReinitialiseAnimatorStateInfo clears it, so call that after adding a model.
        animatorSearched = true;
        animator = GetComponent<engine::Animator>();
        if (!animator) animator = GetGameObject().GetComponentInChildren<engine::Animator>();
        hadAnimator = bool(animator);
    }
    return animator.Get();
}

void CharacterController::ReinitialiseAnimatorStateInfo() {
    names = AnimatorNames{};
    animator = nullptr;
    animatorSearched = false;
    if (engine::Animator* a = GetAnimator()) a->Rebind();
}

const CharacterController::AnimatorNames& CharacterController::Names(engine::Animator& a) {
    const engine::AnimatorController* c = a.controller.Get();
    // UpdateAnimator asks for these every frame, so the lookups are kept until the controller is
    // swapped or its revision changes.
    if (names.controller == c && (!c || names.revision == c->Revision())) return names;
    names = AnimatorNames{};
    names.controller = c;
    if (!c) return names;
    names.revision = c->Revision();
    names.speed = a.HasParameter(anim::kSpeed);
    names.inputMagnitude = a.HasParameter(anim::kInputMagnitude);
    names.grounded = a.HasParameter(anim::kIsGrounded);
    names.verticalVelocity = a.HasParameter(anim::kVerticalVelocity);
    names.strafing = a.HasParameter(anim::kIsStrafing);
    names.dead = a.HasParameter(anim::kIsDead);
    const engine::AnimatorControllerLayer& base = c->Layer(0);
    names.locomotion = base.FindState(anim::kLocomotion) != nullptr;
    names.jump = base.FindState(anim::kJump) != nullptr;
    names.fall = base.FindState(anim::kFall) != nullptr;
    names.land = base.FindState(anim::kLand) != nullptr;
    names.die = base.FindState(anim::kDie) != nullptr;
    return names;
}

void CharacterController::PlayBody(BodyPhase next) {
    if (next == phase) return;
    // The phase and its clock move on even when no animator can play the state, so the timing in
    // UpdateAnimator does not depend on a model.
    phase = next;
    phaseSeconds = 0;
    engine::Animator* a = GetAnimator();
    if (!a || !a->IsActiveAndEnabled()) return;
    const AnimatorNames& n = Names(*a);
    auto fade = [&](bool has, std::string_view state, float seconds) {
        if (has) a->CrossFadeInFixedTime(state, seconds, 0);
    };
    switch (next) {
    case BodyPhase::Ground:
        fade(n.locomotion, anim::kLocomotion, 0.2f);
        break;
    case BodyPhase::Jump:
        fade(n.jump, anim::kJump, 0.08f);
        break;
    case BodyPhase::Fall:
        fade(n.fall, anim::kFall, 0.2f);
        break;
    case BodyPhase::Land:
        fade(n.land, anim::kLand, 0.05f);
        break;
    case BodyPhase::Dead:
        fade(n.die, anim::kDie, 0.15f);
        break;
    }
}

void CharacterController::UpdateAnimator() {
    // Airborne and landing phases follow the body's flight.
    if (phase != BodyPhase::Dead) {
        // Reached only outside the Dead phase, so a body that dies in the air is not switched from
        // its death state to a fall or landing.
        const float fall = VerticalVelocity();
        if (!IsGrounded()) {
            if (phase == BodyPhase::Ground || phase == BodyPhase::Land) {
                if (airborneSeconds > kFallAfterSeconds) PlayBody(BodyPhase::Fall);
            } else if (phase == BodyPhase::Jump && fall < -1.0f && phaseSeconds > 0.25f) {
                // Both conditions hold the jump state through the take-off and the top of the arc,
                // so a low jump may land without ever showing a fall.
                PlayBody(BodyPhase::Fall);
            }
        } else if (phase == BodyPhase::Jump || phase == BodyPhase::Fall) {
            // A jump back down after 0.3 s goes straight to locomotion and one after 0.4 s plays
            // the landing, as any fall does. Input of 0.5 or more skips the landing, so a moving
            // character is not held up by it.
            const bool hard = phase == BodyPhase::Fall || phaseSeconds > kLandAfterSeconds;
            PlayBody(hard && inputMagnitude < 0.5f ? BodyPhase::Land : BodyPhase::Ground);
        } else if (phase == BodyPhase::Land && phaseSeconds >= kLandSeconds) {
            PlayBody(BodyPhase::Ground);
        }
    }
    engine::Animator* a = GetAnimator();
    if (!a) return;
    const AnimatorNames& n = Names(*a);
    if (n.speed) a->SetFloat(anim::kSpeed, glm::length(Flat(Velocity())));
    if (n.inputMagnitude) a->SetFloat(anim::kInputMagnitude, InputMagnitude());
    if (n.grounded) a->SetBool(anim::kIsGrounded, IsGrounded());
    if (n.verticalVelocity) a->SetFloat(anim::kVerticalVelocity, VerticalVelocity());
    if (n.strafing) a->SetBool(anim::kIsStrafing, strafing);
    if (n.dead) a->SetBool(anim::kIsDead, IsDead());
}

engine::Vector3 CharacterController::VisualRest() const {
    if (visualBound) return visualRest;
    return visual ? visual->LocalPosition() : engine::Vector3(0);
}

void CharacterController::LateUpdate() {
    if (!visual) return;
    if (!visualBound) {
        // Taken once, at the first LateUpdate with a visual, so the visual must still be at its
        // built position then. VisualRest reads the live position until that has happened.
        visualRest = visual->LocalPosition();
        visualBound = true;
    }
    const engine::Transform& t = GetTransform();
    const engine::Vector3 now = t.Position();
    const float step = engine::Time::FixedDeltaTime();
    // With a step of 0.02 s and a frame 0.005 s after the last step, alpha is 0.25: the visual
    // shows a quarter of the way from stepFrom to the present position. It trails the body by up
    // to one step, which evens out motion when frames and steps do not line up.
    float alpha = step > 0 ? float((engine::Time::Now() - engine::Time::FixedTime()) / step) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // A teleport (spawn, revive) shows at once rather than sliding across the city.
    constexpr float kSnapDistance = 2;
    const bool smooth = stepped && glm::distance(stepFrom, now) < kSnapDistance;
    const engine::Vector3 shown = smooth ? glm::mix(stepFrom, now, alpha) : now;
    // Worked out from the rest offset each frame rather than added to where the visual is, so the
    // blending does not build up an offset.
    visual->SetPosition(shown + t.Rotation() * visualRest);
}

} // namespace kits
