/*
 * Switches the hero's aim mode on and off and keeps the camera state, the HUD crosshair, the aim
 * button and the target detector in step with it. The kit input's hip-fire aim lock is the one
 * record of the mode: the toggle, the cancel and IsAiming read it instead of a flag of their own.
 * Requests from the input hub, the kit's aim control and other abilities end in EnterAim or
 * LeaveAim, which undo each other. The kit's control also has its press timed, so a long hold ends
 * the mode on release.
 */
#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/render/Camera.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/aim/CrossHair.h"
#include "game/player/aim/TargetDetector.h"
#include "game/player/buttons/ActivatibleButton.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "kits/character/combat/WeaponVisual.h"
#include <utility>

namespace game {

namespace {
constexpr int kSniperAmmoId = 19;       // the scoped rifle's rounds
constexpr double kAimHoldSeconds = 0.3; // the aim control held longer aims only while held

// A missing stage, HUD or crosshair gives null, so callers treat the crosshair as optional.
CrossHair* FindHudCrossHair() {
    const ExtraStageManager* stage = ExtraStageManager::Instance();
    const UIControl* hud = stage ? stage->UIControl.Get() : nullptr;
    return hud ? hud->crosshair.Get() : nullptr;
}

// The camera this input drives comes first; the shared instance stands in when the input names
// none.
kits::ThirdPersonCamera* KitCamera(const kits::ShooterMeleeInput* input) {
    if (input && input->tpCamera) return input->tpCamera.Get();
    return kits::ThirdPersonCamera::Instance();
}
} // namespace

void ExtraPlayerControl::BindAim() {
    detector = GetComponentInChildren<TargetDetector>(true);
    // Aim mode starts off, so the detector starts active, the same state LeaveAim restores.
    if (detector) detector->GetGameObject().SetActive(true);
    // Only fills the cache early; if the HUD is not there yet, later calls look again.
    HudCrossHair();
    if (!kitInput) return;
    // Aim mode is the game's toggle: the kit's own aim control (the right mouse button, the
    // pad's left trigger) toggles it too, rather than aiming only while held.
    kitInput->aimByHoldControl = false;
    if (engine::InputAction* hold = kitInput->Controls().FindAction("AimHold")) {
        connections.push_back(
            hold->started.Connect([this](const engine::InputActionContext& c) { OnAimHeld(c); }));
        connections.push_back(
            hold->canceled.Connect([this](const engine::InputActionContext& c) { OnAimLetGo(c); }));
    }
}

CrossHair* ExtraPlayerControl::HudCrossHair() {
    if (!crosshair) crosshair = FindHudCrossHair();
    return crosshair.Get();
}

ActivatibleButton* ExtraPlayerControl::AimButtonVisual() const {
    const ExtraStageManager* stage = ExtraStageManager::Instance();
    const UIControl* hud = stage ? stage->UIControl.Get() : nullptr;
    engine::GameObject* button = hud ? hud->actionButtons.aim.Get() : nullptr;
    return button ? button->GetComponent<ActivatibleButton>() : nullptr;
}

// A hook being prepared is dropped even when aiming is then refused. The checks below block the
// toggle both ways, so code that must end aim mode while hooked, gliding or climbing uses
// ForceCancelAim.
void ExtraPlayerControl::AimInput() {
    if (grapplePrep > 0) StopGrappling();
    if (!IsEnabled() || grappleArchonPoint != engine::Vector3(0) || !kitInput || gliding || !kitFreeClimb ||
        IsClimbing())
        return;
    if (kitInput->HipFireAimLock()) {
        LeaveAim();
        return;
    }
    const kits::ShooterWeapon* weapon = kitInput->shooter ? kitInput->shooter->CurrentWeapon() : nullptr;
    EnterAim(weapon && weapon->ammoID == kSniperAmmoId, true);
}

// Skips the checks of AimInput and takes the shoulder view whatever weapon is in hand.
void ExtraPlayerControl::ForceStartAim(bool drawWeapon) {
    if (grapplePrep > 0) StopGrappling();
    if (kitInput) EnterAim(false, drawWeapon);
}

// Does nothing outside aim mode, so callers need not ask first.
void ExtraPlayerControl::ForceCancelAim() {
    if (kitInput && kitInput->HipFireAimLock()) LeaveAim();
}

bool ExtraPlayerControl::IsAiming() const {
    return kitInput && kitInput->HipFireAimLock();
}

// The caller must have checked kitInput, which is used here without a test; the camera, HUD parts
// and detector may be missing.
void ExtraPlayerControl::EnterAim(bool sniper, bool drawWeapon) {
    if (kits::ThirdPersonCamera* cam = KitCamera(kitInput.Get())) {
        // The scope cuts straight in; the shoulder view eases over.
        if (sniper)
            cam->ChangeState("SRAiming", false);
        else
            cam->ChangeState("Aiming", true);
    }
    if (CrossHair* c = HudCrossHair()) c->Show(false, sniper);
    if (drawWeapon && weaponVisual) weaponVisual->DrawWeapons();
    if (ActivatibleButton* button = AimButtonVisual()) button->Activate();
    kitInput->SetHipFireAimLock(true);
    // The detector marks targets only outside aim mode; the crosshair searches inside it.
    if (detector) detector->GetGameObject().SetActive(false);
}

// Weapons drawn by EnterAim stay drawn.
void ExtraPlayerControl::LeaveAim() {
    if (CrossHair* c = HudCrossHair()) c->Close();
    if (kits::ThirdPersonCamera* cam = KitCamera(kitInput.Get())) cam->ChangeState("Default", true);
    if (ActivatibleButton* button = AimButtonVisual()) button->DeActivate();
    kitInput->SetHipFireAimLock(false);
    if (detector) detector->GetGameObject().SetActive(true);
}

void ExtraPlayerControl::OnAimHeld(const engine::InputActionContext& press) {
    // The kit's reading holds here too: with the cursor free a click is for the HUD, and a
    // locked kit hears nothing of the player.
    if (!kitInput || kitInput->lockAllInput) return;
    if (press.control.kind == engine::DeviceKind::Mouse && !kitInput->MouseGrabbed()) return;
    // Read before AimInput, which may flip the mode. Only a press that turned it on is marked; one
    // that turned it off or was refused leaves nothing for the release to do.
    const bool before = IsAiming();
    AimInput();
    aimPressTime = press.time;
    aimPressEntered = !before && IsAiming();
}

void ExtraPlayerControl::OnAimLetGo(const engine::InputActionContext& release) {
    // Taking the mark clears it, so one press is answered once. Pressed at 10.0 and let go at
    // 10.2, aim mode stays on; let go at 10.5, it ends.
    const bool entered = std::exchange(aimPressEntered, false);
    if (entered && release.time - aimPressTime >= kAimHoldSeconds) ForceCancelAim();
}

void ExtraPlayerControl::ShowHookCrossHair() {
    if (CrossHair* c = HudCrossHair()) c->Show(true, false);
}

void ExtraPlayerControl::CloseCrossHair() {
    if (CrossHair* c = HudCrossHair()) c->Close();
}

engine::Vector2 ExtraPlayerControl::CrossHairScreenPoint() const {
    // A const method cannot fill the cache, so an empty one means a fresh look at the HUD. Without
    // a crosshair the screen's centre serves: 960, 540 on a 1920 by 1080 view.
    if (const CrossHair* c = crosshair ? crosshair.Get() : FindHudCrossHair()) return c->ScreenPosition();
    const engine::Camera* cam = mainCam.Get();
    if (!cam) return {0, 0};
    return {cam->PixelWidth() * 0.5f, cam->PixelHeight() * 0.5f};
}

} // namespace game
