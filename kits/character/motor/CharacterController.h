#pragma once
// The third-person character motor: moves the capsule relative to the camera, walks or runs
// by input magnitude, turns towards the motion (or with the camera while strafing), jumps with
// stamina, and drives the locomotion parameters of its animator. Health is the
// HealthController on the same object. It moves the Rigidbody on its object, so a caller that
// disables it (a glide, a grapple swing) can drive that body's velocity and gravity itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/character/HealthController.h"
#include "kits/character/motor/CharacterInput.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace kits {

class CharacterController : public engine::Component {
public:
    // Tuning.
    float walkSpeed = 2.2f;    // metres per second at the walk threshold
    float runSpeed = 6.0f;     // metres per second at full input
    float runThreshold = 0.6f; // input magnitude from which the character runs
    float turnSpeed = 720;     // degrees per second
    float jumpHeight = 1.4f;   // metres
    float airControl = 0.4f;   // share of ground steering kept in the air
    float gravityScale = 1.0f;
    float maxStamina = 100;
    float staminaRecovery = 25; // per second, after a short pause
    float jumpStamina = 20;     // spent by a jump that spends stamina
    float slopeLimit = 45;      // degrees
    float stepOffset = 0.35f;   // metres
    int groundLayers = ~0;      // layer mask of what counts as ground

    // Written by whoever drives the character (player controls, AI, scripted moves).
    CharacterInput input;
    // Locomotion is relative to this transform's heading (the camera); world axes when null.
    engine::Ref<engine::Transform> cameraTransform;
    // Strafing: the body keeps facing the camera's heading instead of the motion.
    bool strafing = false;
    bool rotateByCamera = true; // while strafing, turn with the camera

    engine::Event<> onJump;

    // State.
    bool IsGrounded() const;
    bool IsJumping() const;
    void ClearJumping();
    float VerticalVelocity() const;
    void SetVerticalVelocity(float v);
    // Highest point above the take-off height reached during the current airborne phase.
    float HeightReached() const;
    void SetHeightReached(float height);
    // Scripted moves (a double jump in the air) may declare the character grounded.
    void SetGrounded(bool grounded);
    float InputMagnitude() const;
    engine::Vector3 MoveDirection() const; // world, horizontal, unit or zero
    engine::Vector3 Velocity() const;
    float Stamina() const;
    float JumpStamina() const { return jumpStamina; }

    // True while an action animation owns the body (strike, entering a vehicle, climbing over
    // an edge): input is read but neither moves nor cuts the action short.
    bool LockAnimMovement() const;
    void SetLockAnimMovement(bool locked);
    void LockMovementFor(float seconds);

    // A jump now if grounded (or forced); false when it could not jump.
    bool Jump(bool spendStamina = true, bool force = false);
    // Adds an instantaneous change of velocity (knock-back, launches, the grapple's pull).
    void AddImpulse(const engine::Vector3& deltaVelocity);
    // Places the character, clearing its motion.
    void Teleport(const engine::Vector3& position);

    engine::Animator* GetAnimator() const;
    // Forgets the cached state information after the animator's avatar or states changed.
    void ReinitialiseAnimatorStateInfo();

    HealthController* Health() const;
    bool IsDead() const;
    float CurrentHealth() const;
    float MaxHealth() const;
    bool IsImmortal() const;
};

} // namespace kits
