#pragma once
// The kit's player input for fighting: reads its own fire, aim, melee, throw and reload
// controls into the character's input record, aims (camera states "Aiming" and "SRAiming" for
// a scoped weapon, strafe locomotion), fires through the shooter manager and strikes through
// the melee manager, and keeps the camera input, cursor and HUD going. While the kit's input
// is locked it keeps animating but ignores the player.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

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
    engine::Ref<CharacterController> cc;
    engine::Ref<ThirdPersonCamera> tpCamera;
    engine::Ref<KitHud> hud;
    engine::Ref<ShooterManager> shooter;
    engine::Ref<MeleeManager> melee;
    engine::Ref<ThrowManager> thrower;
    engine::Ref<ItemManager> itemManager;
    // Hands follow these while set (two-handed grips, ropes); none by default.
    engine::Ref<engine::Transform> leftIKTarget, rightIKTarget;

    // Reading the player at all; off, the character keeps animating from its last input.
    bool lockAllInput = false;
    // Firing from the player's shot control.
    bool shotInputEnabled = true;
    // The camera does not orbit from the player's look input while set.
    bool LockCameraInput() const;
    void SetLockCameraInput(bool locked);
    void LockCursor(bool locked);
    void ShowCursor(bool visible);
    bool CursorLocked() const;

    // Hip fire keeps the body turned to the aim while set.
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

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

} // namespace kits
