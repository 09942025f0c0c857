#pragma once
// The kit's player input for fighting: reads its own fire, aim, melee, throw and reload
// controls into the character's input record, aims (camera states "Aiming" and "SRAiming" for
// a scoped weapon, strafe locomotion), fires through the shooter manager and strikes through
// the melee manager, and keeps the camera input, cursor and HUD going. While the kit's input
// is locked it keeps animating but ignores the player. Reading the devices (ReadDevices) and
// acting on the character's input record (Act) are apart, so AI and replays drive the same acts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/character/motor/CharacterInput.h"
#include <memory>
#include <string>

namespace engine {
class InputAction;
class InputActionAsset;
class Transform;
} // namespace engine

namespace kits {

class CharacterController;
class ThirdPersonCamera;
class KitHud;
class ShooterManager;
class MeleeManager;
class ThrowManager;
class ItemManager;

class ShooterMeleeInput : public engine::Component {
public:
    // What HUD buttons press (OnScreenButton::controlPath) to stand for the kit's controls.
    static constexpr const char* kFireButton = "<Gamepad>/rightTrigger";
    static constexpr const char* kAimButton = "<Gamepad>/leftTrigger";
    static constexpr const char* kMeleeButton = "<Gamepad>/rightShoulder";
    static constexpr const char* kThrowButton = "<Gamepad>/leftShoulder";
    static constexpr const char* kReloadButton = "<Gamepad>/dpad/left";

    engine::Ref<CharacterController> cc;
    engine::Ref<ThirdPersonCamera> tpCamera;
    engine::Ref<KitHud> hud;
    engine::Ref<ShooterManager> shooter;
    engine::Ref<MeleeManager> melee;
    engine::Ref<ThrowManager> thrower;
    engine::Ref<ItemManager> itemManager;
    // Hands follow these while set (two-handed grips, ropes); none by default.
    engine::Ref<engine::Transform> leftIKTarget, rightIKTarget;

    // Movement: the virtual axes the touch controls write, else the named joystick (which the
    // desktop keys and the gamepad's left stick also drive).
    std::string horizontalAxis = "VirtualHorizontal", verticalAxis = "VirtualVertical";
    std::string movementJoystick = "Movement";
    float mouseLookSensitivity = 0.25f; // look units per pixel of mouse motion, while the mouse is held
    float padLookSpeed = 3;             // look units per frame (at 60 Hz) at full right stick
    float hipFireTurnSeconds = 0.6f;    // the body keeps facing the aim this long after a hip shot
    float throwRange = 30;              // metres to the point a throw aims at

    // Reading the player at all; while set the player's controls are ignored (what they held is
    // let go once) and the character keeps animating from whatever else writes its input.
    bool lockAllInput = false;
    // Firing from the player's shot control.
    bool shotInputEnabled = true;
    // The camera does not orbit from the player's look input while set.
    bool LockCameraInput() const;
    void SetLockCameraInput(bool locked);
    // The cursor lock keeps the cursor for pointing (menus, the HUD): while locked the window
    // leaves the mouse free instead of holding it for looking around.
    void LockCursor(bool locked);
    void ShowCursor(bool visible);
    bool CursorLocked() const;
    bool CursorVisible() const { return cursorVisible; }
    // What the window client reads: hold the mouse (hidden, relative motion) for looking.
    bool MouseGrabbed() const;

    // The aim control aims while it is held. A game that toggles aiming itself turns this off
    // and listens to the control's presses (Controls(), "AimHold") instead.
    bool aimByHoldControl = true;

    // Aims as if the aim control were held, and keeps the body turned to the aim, while set.
    bool HipFireAimLock() const;
    void SetHipFireAimLock(bool locked);

    bool IsAiming() const;
    void StartAiming();
    void CancelAiming();
    void CancelReload();
    void SetStrafeLocomotion(bool on);
    void ReinitialiseArmsAndHands();

    // For callers that drive the character while the kit's input component is disabled.
    void ReadMoveInput();
    void UpdateCameraInput();
    void UpdateHud();

    // The player's devices now: movement, look and the kit's own controls, as a record.
    CharacterInput ReadDevices() const;
    // Acts on a record as the kit does each frame: aims, fires, strikes, throws, reloads. The
    // presses it acts on are taken from the record.
    void Act(CharacterInput& record);
    // The kit's controls (map "ShooterMelee": "Fire", "AimHold", "Melee", "Throw", "Reload").
    engine::InputActionAsset& Controls() const { return *controls; }

    ShooterMeleeInput();
    ~ShooterMeleeInput() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Arm {
        engine::Ref<engine::Transform> upper, lower, hand;
    };
    engine::Vector2 ReadMove() const;
    engine::Vector2 ReadLook() const;
    void FindComponents();
    void FindParts();
    void ApplyStrafe();
    void Strike();
    void OnStrike(int index);
    void Fire(CharacterInput& record, bool pressed);
    engine::Vector3 AimAt(float range, int layers) const;
    void FaceAim();
    void ReachFor(const Arm& arm, const engine::Transform& target);

    std::unique_ptr<engine::InputActionAsset> controls;
    engine::InputAction* fireAction = nullptr;
    engine::InputAction* aimAction = nullptr;
    engine::InputAction* meleeAction = nullptr;
    engine::InputAction* throwAction = nullptr;
    engine::InputAction* reloadAction = nullptr;

    bool cameraInputLocked = false;
    bool cursorLocked = false;
    bool cursorVisible = false;
    bool hipFireAimLock = false;
    bool aiming = false;
    bool aimByHold = false;
    bool strafeRequested = false;
    bool strafeApplied = false;
    bool lastFire = false;
    bool wasLocked = false;
    double hipFireUntil = -1e9;
    std::string aimState;
    Arm leftArm, rightArm;
    bool armsFound = false;
    engine::Connection strikeConnection;
};

} // namespace kits
