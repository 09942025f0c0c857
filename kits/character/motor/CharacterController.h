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
#include <cstdint>

namespace engine {
class Animator;
class CharacterCapsule;
class Rigidbody;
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
    float staminaRecovery = 25;     // per second, after a short pause
    float jumpStamina = 20;         // spent by a jump that spends stamina
    float slopeLimit = 45;          // degrees
    float stepOffset = 0.35f;       // metres
    int groundLayers = ~0;          // layer mask of what counts as ground
    float acceleration = 30;        // metres per second squared towards the wanted speed
    float deceleration = 40;        // metres per second squared when slowing down or stopping
    float strafeSpeed = 3.5f;       // top speed while strafing
    float staminaRecoveryDelay = 1; // seconds after spending before stamina comes back
    float knockbackFriction = 6;    // per second: how fast pushes die away on the ground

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
    // Takes stamina (sprint, a dodge); false and nothing taken when there is not enough.
    bool SpendStamina(float amount);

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

    engine::CharacterCapsule* Capsule() const { return capsule.Get(); }

    // The body's visible part (the model holder), drawn between the last two physics steps so
    // motion looks smooth whatever the frame rate; the capsule stays where physics put it.
    engine::Ref<engine::Transform> visual;
    // Where `visual` sits on the body as built, whatever the smoothing has done with it since.
    engine::Vector3 VisualRest() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Vector3 stepFrom{0, 0, 0};   // where the last physics step started
    engine::Vector3 visualRest{0, 0, 0}; // the visual's own local place
    bool stepped = false;
    bool visualBound = false;
    // The base layer's airborne and death states, as the controller last played them.
    enum class BodyPhase { Ground, Jump, Fall, Land, Dead };
    // Which of the kit's names the animator's controller has, looked up once per controller.
    struct AnimatorNames {
        const void* controller = nullptr;
        std::uint32_t revision = 0;
        bool speed = false, inputMagnitude = false, grounded = false, verticalVelocity = false,
             strafing = false, dead = false;
        bool locomotion = false, jump = false, fall = false, land = false, die = false;
    };

    void RefreshInput();
    engine::Vector3 WantedVelocity() const;
    void Steer(float dt);
    void Turn(float dt);
    void TrackAirborne(float dt);
    void UpdateStamina(float dt);
    void UpdateDeath();
    void UpdateAnimator();
    void PlayBody(BodyPhase phase);
    const AnimatorNames& Names(engine::Animator& a);
    engine::Rigidbody* Body() const;

    engine::Ref<engine::CharacterCapsule> capsule;
    mutable engine::Ref<HealthController> health;
    mutable engine::Ref<engine::Animator> animator;
    mutable bool animatorSearched = false;
    mutable bool hadAnimator = false;
    AnimatorNames names;

    engine::Vector3 planarVelocity{0, 0, 0}; // locomotion, horizontal
    engine::Vector3 pushVelocity{0, 0, 0};   // impulses, horizontal, dying away on the ground
    engine::Vector3 moveDirection{0, 0, 0};
    float inputMagnitude = 0;
    bool grounded = false;   // as the capsule stood at the start of this physics step
    int groundOverride = -1; // 0 or 1 from a jump or a script until the next step; -1 none
    bool jumping = false;
    float takeOffHeight = 0;
    float heightReached = 0;
    float airborneSeconds = 0;
    float stamina = -1; // below zero until first filled
    double staminaSpentAt = -1e9;
    bool lockedByAnimation = false;
    double lockedUntil = -1e9;
    bool wasDead = false;
    BodyPhase phase = BodyPhase::Ground;
    float phaseSeconds = 0;
};

} // namespace kits
