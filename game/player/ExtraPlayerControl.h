#pragma once
// The game's own component on the player object. It wires the input hub to the character kit,
// swaps the visible character model, guards weapon switching, plays the hero's sounds and
// reacts to damage and death (this file's .cpp). Its abilities live in their own sources:
// Traversal.cpp (ground probe, jumps, glide, grapple hook), AimMode.cpp (aim mode and the
// crosshair it shows), ClimbHandover.cpp (hand-over to the kit's free climbing).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "kits/character/Damage.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include "kits/character/combat/MeleeManager.h"
#include <limits>
#include <vector>

namespace engine {
struct Collision;
struct InputActionContext;
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class LineRenderer;
class Rigidbody;
class Transform;
} // namespace engine

namespace kits {
class CharacterController;
class FreeClimb;
class ShooterMeleeInput;
class WeaponVisual;
} // namespace kits

namespace game {

class AbilityButtonUI;
class ActivatibleButton;
class CameraController;
class CharacterModelInfo;
class CrossHair;
class JumpButtonUI;
class TargetDetector;

class ExtraPlayerControl : public engine::Component {
public:
    engine::Ref<kits::CharacterController> kitController;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<kits::ShooterMeleeInput> kitInput;
    engine::Ref<engine::Rigidbody> rbody;
    engine::Ref<kits::WeaponVisual> weaponVisual;
    engine::Ref<engine::Transform> ModelHold;
    engine::Vector3 grappleArchonPoint{0, 0, 0}; // zero: the hook is not attached
    float lastGrappleInput = 0;
    int grapplePrep = 0; // 0 idle, 1 aiming the hook, 2 hook thrown
    int grappleLayer = 0;
    float minGrappleSpeed = 8, effectiveDistance = 40, grappleForce = 30, grappleSpeedLost = 4;
    engine::Ref<engine::LineRenderer> grapplingHook;
    int grappleUseCount = 3;
    float glideSpeed = 12, glideFallSpeed = 3;
    engine::Ref<engine::Transform> glideCamPos;
    bool gliding = false;
    float groundCheckDelay = 0.5f;
    engine::Ref<CameraController> glideCam;
    bool doubleJumpAvailable = false;
    float lastJumpInput = 0;
    engine::Ref<kits::ItemManager> kitItemManager;
    bool canSwitchWeapon = false;
    engine::RoutineHandle switchWeaponRoutine;
    std::vector<kits::BodyMember> meleeBodyMembers;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Ref<engine::AudioClip>> runSound;
    engine::Ref<CharacterModelInfo> currentModel;
    bool showClimbTut = false;
    float GroundDistance = 0;

    // AimMode.cpp: the HUD crosshair (taken from the HUD when first needed) and the lock-on
    // detector among this object's children.
    engine::Ref<CrossHair> crosshair;
    engine::Ref<TargetDetector> detector;

    // ClimbHandover.cpp: the kit's free climb on the player object, found at creation.
    engine::Ref<kits::FreeClimb> kitFreeClimb;

    // Raised after OnDead has stopped the abilities; the death screen listens.
    engine::SimpleEvent died;

    void SwitchModel(CharacterModelInfo& target);
    void ResetItemSlot();
    void SwitchNextWeapon();
    void SwitchViableWeapon();
    void OpenWeaponSelection();
    void ActiveCursor();
    void OnDead();

    // The slot SwitchViableWeapon would equip now.
    int FindViableWeaponSlot() const;
    bool CanSwitchWeapon() const;

    // Traversal.cpp.
    void StartGlide();
    void EndGlide();
    void StopGrappling();
    // Called by events in the character's animations.
    void ShootHook();
    void PullHook();
    void EndJump();
    void SendGrappleReward(int status);

    // Traversal.cpp, beside the fields above: what the run's account hears of the abilities,
    // the looks and sounds the template sets, and where the ground probe last found ground.
    engine::SimpleEvent doubleJumped;
    engine::SimpleEvent hookThrown;  // a throw left the hand, at an anchor or at nothing
    engine::SimpleEvent hookArrived; // a pull ended within reach of its anchor
    engine::SimpleEvent glideStarted, glideEnded;
    engine::Ref<engine::GameObject> glider;     // shown while gliding
    engine::Ref<engine::Transform> hookHead;    // sits on the anchor while the rope is out
    engine::Ref<engine::AudioSource> windAudio; // loops while gliding
    engine::Ref<engine::AudioClip> hookThrowSound, hookHitSound;
    engine::Ref<engine::Collider> groundCollider; // none when the probe found nothing
    engine::Vector3 groundPoint{0, 0, 0};
    // The hook's uses on the hook button.
    void ShowHookUses();

    // AimMode.cpp.
    void ForceStartAim(bool drawWeapon);
    void ForceCancelAim();
    bool IsAiming() const;
    // The crosshair as the hook's reticle: shown in hook mode, closed, and where on the screen
    // it points (pixels, origin bottom-left, as the camera's screen points).
    void ShowHookCrossHair();
    void CloseCrossHair();
    engine::Vector2 CrossHairScreenPoint() const;

    // ClimbHandover.cpp: the kit's free climbing as this component sees it.
    bool IsClimbing() const;
    void QuickEndClimb(float shorteningTime);
    void StopClimbing();
    void OnClimbEntered();

    // The kit's health on the player object.
    kits::HealthController* Health() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    // Each ability's own set-up, called from Awake in its source file.
    void BindTraversal();
    void BindAim();
    void BindClimb();

    // AimMode.cpp.
    CrossHair* HudCrossHair();
    ActivatibleButton* AimButtonVisual() const;
    void EnterAim(bool sniper, bool drawWeapon);
    void LeaveAim();
    void OnAimHeld(const engine::InputActionContext& press);
    void OnAimLetGo(const engine::InputActionContext& release);
    double aimPressTime = 0;      // unscaled time the kit's aim control went down
    bool aimPressEntered = false; // that press turned aim mode on

    // Traversal.cpp.
    void ProbeGround();
    void ShowJumpButton(float previousDistance);
    void GlideStep(float dt);
    void SwingStep();
    void SmoothFlight();
    bool Hooked() const { return grappleArchonPoint != engine::Vector3(0); }
    engine::Vector3 RopePosition() const;
    engine::Animator* HeroAnimator() const;
    JumpButtonUI* JumpButton() const;
    ActivatibleButton* GlideButton() const;
    ActivatibleButton* HookButton() const;
    AbilityButtonUI* HookUses() const;
    void FreeFlight(bool on);
    // The body's place when the last physics step began, so a flight looks smooth between steps.
    engine::Vector3 flightFrom{0, 0, 0};
    engine::Vector3 flightVisualRest{0, 0, 0};
    bool flightStepped = false;

    void JumpInput();
    void GrappleInput();
    void AttackInput();
    void AimInput();
    void OnJumpSound();
    void OnDamage(kits::Damage& damage);
    void OnUnequip();
    void OnEquipFinished();
    engine::Routine LoadModel();
    engine::Routine AllowSwitchLater();
    void PlayRandom(const std::vector<engine::Ref<engine::AudioClip>>& clips, bool forced);

    // Released with this component; one whose event went first is already let go.
    std::vector<engine::Connection> connections;
};

} // namespace game
