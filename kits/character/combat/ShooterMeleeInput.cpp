/*
 * Reads mouse, keyboard, gamepad and on-screen controls into the input record of the character
 * controller, then turns that record into aiming, shots, strikes, throws and reloads. Update fills
 * the record and passes it to Act, which also runs while input is locked, so another driver can
 * write the same record and get the same behaviour. LateUpdate hands the look to the camera,
 * refreshes the HUD and bends the arms onto their targets. Aiming, hip fire and strafe requests
 * meet in ApplyStrafe, which passes their combined result to the controller. The component
 * references may be unset, so they are checked before use.
 */
#include "kits/character/combat/ShooterMeleeInput.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputError.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenJoystick.h"
#include "kits/character/ItemManager.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/AmmoManager.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "kits/character/combat/ThrowManager.h"
#include "kits/character/hud/KitHud.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "kits/character/motor/CharacterController.h"
#include <algorithm>
#include <cmath>

namespace kits {

namespace {
constexpr const char* kMapName = "ShooterMelee";
constexpr float kChestHeight = 1.4f; // where shots and throws leave from without a camera

// One action and the control paths that trigger it. Unused slots hold null and are skipped when
// the bindings are added.
struct Binding {
    const char* action;
    const char* paths[3];
};
// The kit's own fighting controls. Jumping, interacting and switching weapons belong to the
// game's controls; fire doubles as a punch when no firearm is in hand.
constexpr Binding kBindings[] = {
    {"Fire", {"<Mouse>/leftButton", ShooterMeleeInput::kFireButton, nullptr}},
    {"AimHold", {"<Mouse>/rightButton", ShooterMeleeInput::kAimButton, nullptr}},
    {"Melee", {"<Keyboard>/v", ShooterMeleeInput::kMeleeButton, nullptr}},
    {"Throw", {"<Keyboard>/g", ShooterMeleeInput::kThrowButton, nullptr}},
    {"Reload", {"<Keyboard>/r", ShooterMeleeInput::kReloadButton, nullptr}},
};

// Replaces a NaN or infinite component by 0 and keeps the other one: (NaN, 0.5) becomes (0, 0.5).
// Without this a bad reading would spread through the sums in ReadMove and ReadLook.
engine::Vector2 Finite(engine::Vector2 v) {
    return {std::isfinite(v.x) ? v.x : 0, std::isfinite(v.y) ? v.y : 0};
}

// The first active transform of that name at or below `t`.
engine::Transform* FindBone(engine::Transform& t, std::string_view name) {
    // An inactive object hides its whole subtree, so a switched-off model with the same bone names
    // is passed over.
    if (!t.GetGameObject().ActiveSelf()) return nullptr;
    if (t.GetGameObject().Name() == name) return &t;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::Transform* found = FindBone(*t.GetChild(i), name)) return found;
    return nullptr;
}

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0, v.z};
}

// The mouse's buttons count only while the window holds the mouse: a free cursor's click is a
// tap on the HUD, not a shot.
bool Held(const engine::InputAction& a, bool mouse) {
    // One held binding is enough. With `mouse` false the mouse bindings are skipped, but a key or
    // on-screen button on the same action still counts.
    for (const engine::InputBinding& b : a.Bindings())
        if ((mouse || b.control.Kind() != engine::DeviceKind::Mouse) && !b.held.empty()) return true;
    return false;
}

// With a free cursor the press may have come from the mouse. If a bound mouse button went down
// this frame, the press counts only while some other device holds the action; otherwise the mouse
// had no part in it and the press stands.
bool PressedThisFrame(const engine::InputAction& a, bool mouse) {
    if (!a.WasPressedThisFrame()) return false;
    if (mouse) return true;
    const engine::Mouse& m = engine::InputSystem::Get().GetMouse();
    for (const engine::InputBinding& b : a.Bindings())
        if (b.control.Kind() == engine::DeviceKind::Mouse)
            for (int i = 0; i < int(engine::MouseButton::Count); ++i)
                if (b.control.Matches(engine::ControlId::Of(engine::MouseButton(i))) &&
                    m.WasPressedThisFrame(engine::MouseButton(i)))
                    return Held(a, false);
    return true;
}
} // namespace

// Builds the action map from kBindings. ReadDevices dereferences the actions looked up here
// without a null check, so each name passed to FindAction must also stand in the table.
ShooterMeleeInput::ShooterMeleeInput()
    : controls(std::make_unique<engine::InputActionAsset>("ShooterMeleeControls")) {
    engine::InputActionMap& map = controls->AddMap(kMapName);
    for (const Binding& b : kBindings) {
        engine::InputAction& a = controls->AddAction(map, b.action);
        for (const char* path : b.paths)
            if (path) controls->AddBinding(a, path);
    }
    fireAction = map.FindAction("Fire");
    aimAction = map.FindAction("AimHold");
    meleeAction = map.FindAction("Melee");
    throwAction = map.FindAction("Throw");
    reloadAction = map.FindAction("Reload");
}

// Defined here, where InputActionAsset is a complete type, as deleting it through a unique_ptr
// requires.
ShooterMeleeInput::~ShooterMeleeInput() = default;

void ShooterMeleeInput::Awake() {
    FindComponents();
}

// Fills only the references that are still unset, so ones assigned beforehand are kept and a
// second call does no harm.
void ShooterMeleeInput::FindComponents() {
    engine::GameObject& g = GetGameObject();
    if (!cc) cc = g.GetComponent<CharacterController>();
    if (!shooter) shooter = g.GetComponent<ShooterManager>();
    if (!melee) melee = g.GetComponent<MeleeManager>();
    if (!thrower) thrower = g.GetComponent<ThrowManager>();
    if (!itemManager) itemManager = g.GetComponent<ItemManager>();
}

void ShooterMeleeInput::Start() {
    // Components added after this one are here by now.
    FindComponents();
    if (!cc)
        engine::Log::Error("shooter-melee input on \"{}\" has no character controller; it reads nothing",
                           GetGameObject().Name());
    // The camera and the HUD may come up after the character.
    if (!tpCamera) tpCamera = ThirdPersonCamera::Instance();
    // SetLockCameraInput may have been called before a camera existed; the stored flag reaches the
    // camera here.
    if (tpCamera) tpCamera->lockInput = cameraInputLocked;
    if (KitHud* h = hud.Get(); h && cc) h->Bind(*cc, shooter.Get());
    if (MeleeManager* m = melee.Get())
        strikeConnection = m->onStrike.Connect([this](int index) { OnStrike(index); });
    FindParts();
}

void ShooterMeleeInput::OnEnable() {
    controls->Enable();
}

void ShooterMeleeInput::OnDisable() {
    controls->Disable();
    // A fire control still held when the component is enabled again then counts as a new press.
    lastFire = false;
}

// --- reading the devices ---

engine::Vector2 ShooterMeleeInput::ReadMove() const {
    engine::InputSystem& input = engine::InputSystem::Get();
    const engine::VirtualAxes& axes = input.Axes();
    engine::Vector2 v(0, 0);
    if (axes.Exists(horizontalAxis) || axes.Exists(verticalAxis))
        v = Finite({axes.Value(horizontalAxis), axes.Value(verticalAxis)});
    // Nobody writes the axes (no touch controls): the joystick, or the devices' stick of its name.
    if (v == engine::Vector2(0, 0)) {
        // This fallback also runs when the axes exist but rest at zero, so a centred virtual axis
        // does not block the joystick.
        if (engine::OnScreenJoystick::Find(movementJoystick))
            v = Finite({engine::OnScreenJoystick::GetHorizontalAxis(movementJoystick),
                        engine::OnScreenJoystick::GetVerticalAxis(movementJoystick)});
        else
            v = Finite(input.StickValue(movementJoystick));
    }
    // Caps the length at 1 so diagonals are no faster: (1, 1) becomes about (0.71, 0.71), while a
    // half-pushed stick such as (0.3, 0.4) keeps its length of 0.5.
    const float length = glm::length(v);
    return length > 1 ? v / length : v;
}

// The mouse delta is already the movement of one frame, so it is not scaled by time. The stick is
// a rate: padLookSpeed is the turn per frame at 60 frames a second, and at 30 the factor is 2,
// giving the same turn per second. Unscaled time keeps the stick's speed when game time is slowed.
engine::Vector2 ShooterMeleeInput::ReadLook() const {
    engine::InputSystem& input = engine::InputSystem::Get();
    engine::Vector2 look(0, 0);
    if (MouseGrabbed()) look += Finite(input.GetMouse().Delta()) * mouseLookSensitivity;
    if (const engine::Gamepad* pad = input.CurrentGamepad())
        look += Finite(pad->RightStick()) * padLookSpeed * (engine::Time::UnscaledDeltaTime() * 60);
    return look;
}

CharacterInput ShooterMeleeInput::ReadDevices() const {
    CharacterInput r;
    r.move = ReadMove();
    r.look = ReadLook();
    const bool mouse = MouseGrabbed();
    // A click inside one frame still counts as held for that frame.
    r.fire = Held(*fireAction, mouse) || PressedThisFrame(*fireAction, mouse);
    // With aimByHoldControl off the aim button is ignored, and aiming has to come from StartAiming
    // or the hip-fire aim lock.
    r.aim = aimByHoldControl && Held(*aimAction, mouse);
    r.melee = PressedThisFrame(*meleeAction, mouse);
    r.throwItem = PressedThisFrame(*throwAction, mouse);
    r.reload = PressedThisFrame(*reloadAction, mouse);
    return r;
}

void ShooterMeleeInput::ReadMoveInput() {
    if (CharacterController* c = cc.Get()) c->input.move = ReadMove();
}

// --- the frame ---

void ShooterMeleeInput::Update() {
    CharacterController* c = cc.Get();
    if (!c) return;
    if (lockAllInput) {
        // Let go once of what the player held, then leave the record to whoever else drives it.
        if (!wasLocked) {
            c->input.move = c->input.look = engine::Vector2(0, 0);
            c->input.fire = c->input.aim = false;
        }
        wasLocked = true;
    } else {
        // Cleared so that the next lock lets go of the held controls again.
        wasLocked = false;
        const CharacterInput d = ReadDevices();
        CharacterInput& r = c->input;
        r.move = d.move;
        r.look = d.look;
        r.fire = d.fire;
        r.aim = d.aim;
        // Presses wait in the record until the part that acts on them takes them.
        r.melee |= d.melee;
        r.throwItem |= d.throwItem;
        r.reload |= d.reload;
    }
    Act(c->input);
}

void ShooterMeleeInput::LateUpdate() {
    UpdateCameraInput();
    UpdateHud();
    if (!leftIKTarget && !rightIKTarget) return;
    if (!armsFound) FindParts();
    if (engine::Transform* t = leftIKTarget.Get()) ReachFor(leftArm, *t);
    if (engine::Transform* t = rightIKTarget.Get()) ReachFor(rightArm, *t);
}

void ShooterMeleeInput::UpdateCameraInput() {
    if (!tpCamera) tpCamera = ThirdPersonCamera::Instance();
    ThirdPersonCamera* camera = tpCamera.Get();
    if (!camera || cameraInputLocked) return;
    CharacterController* c = cc.Get();
    // Disabled, nothing read the look this frame: read it now.
    engine::Vector2 look(0, 0);
    // While disabled, MouseGrabbed is false, so ReadLook returns the gamepad's share alone.
    if (!IsActiveAndEnabled())
        look = ReadLook();
    else if (c)
        look = c->input.look;
    camera->AddLook(look);
}

void ShooterMeleeInput::UpdateHud() {
    if (KitHud* h = hud.Get()) h->Refresh();
}

// --- acting on the record ---

void ShooterMeleeInput::Act(CharacterInput& record) {
    CharacterController* c = cc.Get();
    if (!c) return;
    // The press edge is taken from the record, not from the device, so it works for whoever fills
    // the record. lastFire is updated before the early return below, so fire held through death is
    // not seen as a new press afterwards.
    const bool pressed = record.fire && !lastFire;
    lastFire = record.fire;
    if (c->IsDead()) {
        if (aiming) CancelAiming();
        // Waiting presses are dropped, or they would go off once the character is alive again.
        record.melee = record.throwItem = record.reload = false;
        return;
    }
    ShooterWeapon* weapon = shooter ? shooter->CurrentWeapon() : nullptr;

    const bool aimHeld = record.aim || hipFireAimLock;
    // aimByHold remembers that a held control began this aim, so letting go ends it. It is copied
    // from `aiming` because StartAiming clears it and may refuse. An aim begun by calling
    // StartAiming directly leaves it false and lasts until CancelAiming, death or the loss of the
    // firearm.
    if (aimHeld && weapon && !aiming) {
        StartAiming();
        aimByHold = aiming;
    } else if (aiming && ((!aimHeld && aimByHold) || !weapon)) {
        CancelAiming();
    } else if (aiming && tpCamera) {
        // The weapon in hand changed while aiming: the scope or not.
        const std::string wanted = weapon->isAimable ? "SRAiming" : "Aiming";
        if (wanted != aimState) {
            aimState = wanted;
            tpCamera->ChangeState(aimState, true);
        }
    }

    // Runs after the aim is settled, so the shot uses this frame's aiming state.
    Fire(record, pressed);

    // The press is cleared as it is read, whether or not the action goes ahead: a throw refused by
    // CanThrow is lost rather than made later.
    if (std::exchange(record.melee, false)) Strike();
    if (std::exchange(record.throwItem, false)) {
        if (ThrowManager* t = thrower.Get(); t && t->CanThrow() && !c->LockAnimMovement())
            t->Throw(AimAt(throwRange, ~0));
    }
    if (std::exchange(record.reload, false) && weapon && shooter && !shooter->IsReloading())
        shooter->Reload();
    // Called on each pass, since the hip-fire window runs out by time alone and nothing else would
    // switch strafing off. It comes after Fire, which may have just opened that window.
    ApplyStrafe();
}

void ShooterMeleeInput::Fire(CharacterInput& record, bool pressed) {
    ShooterManager* s = shooter.Get();
    ShooterWeapon* weapon = s ? s->CurrentWeapon() : nullptr;
    if (!weapon) {
        // Bare hands or a blade: the fire control strikes.
        if (pressed && shotInputEnabled) Strike();
        return;
    }
    if (s->IsReloading()) return;
    // Checked before the fire control, so an empty weapon starts loading without a press.
    if (!weapon->HasAmmo()) {
        // Empty: load from the reserve when there is one.
        if (!s->HasNoUnloadedReserve()) s->Reload();
        return;
    }
    // An automatic weapon tries to shoot on each frame the control is held and leaves the rate to
    // Shoot; others need a new press for each shot.
    if (!record.fire || !shotInputEnabled || !(pressed || weapon->automatic)) return;
    if (cc && cc->LockAnimMovement()) return;
    if (!aiming) FaceAim();
    // The window opens only when a shot really left, and each further hip shot restarts it, so
    // steady fire keeps the body turned to the view.
    if (s->Shoot(AimAt(weapon->range, s->hitLayers), aiming) && !aiming)
        hipFireUntil = engine::Time::Now() + hipFireTurnSeconds;
    // The shot may have spent the last round: with 1 in the magazine and 30 in reserve, the reload
    // starts in this same frame.
    if (!weapon->HasAmmo() && !s->HasNoUnloadedReserve()) s->Reload();
}

void ShooterMeleeInput::Strike() {
    MeleeManager* m = melee.Get();
    CharacterController* c = cc.Get();
    // A press during a strike queues the next of the combo; the manager decides.
    if (m && c && !c->IsDead()) m->Attack();
}

void ShooterMeleeInput::OnStrike(int index) {
    // The strike owns the body until it is through, queued combo strikes too.
    MeleeManager* m = melee.Get();
    CharacterController* c = cc.Get();
    // The index is checked before the cast, which would turn -1 into a huge value.
    if (m && c && index >= 0 && index < int(m->combo.size()))
        c->LockMovementFor(m->combo[size_t(index)].duration);
}

// Without a camera the point lies straight ahead at chest height and `layers` plays no part: from
// the origin facing +z, a range of 20 gives (0, 1.4, 20). A negative range counts as 0.
engine::Vector3 ShooterMeleeInput::AimAt(float range, int layers) const {
    if (ThirdPersonCamera* camera = tpCamera.Get()) return camera->AimPoint(range, layers);
    const engine::Transform& t = cc ? cc->GetTransform() : GetTransform();
    return t.Position() + engine::Vector3(0, kChestHeight, 0) + t.Forward() * std::max(range, 0.0f);
}

// A hip shot squares the body to the view at once, so it never fires over its shoulder.
void ShooterMeleeInput::FaceAim() {
    CharacterController* c = cc.Get();
    ThirdPersonCamera* camera = tpCamera.Get();
    if (!c || !camera) return;
    // Dropping the height keeps the body upright when the view points up or down.
    const engine::Vector3 heading = Flat(camera->AimPoint(50) - c->GetTransform().Position());
    // An aim point right above or below the character gives no heading, and normalising a zero
    // vector would yield NaN.
    if (glm::length(heading) < 1e-3f) return;
    c->GetTransform().SetRotation(engine::QuatLookRotation(glm::normalize(heading)));
}

void ShooterMeleeInput::ApplyStrafe() {
    CharacterController* c = cc.Get();
    if (!c) return;
    const bool want = strafeRequested || aiming || hipFireAimLock || engine::Time::Now() < hipFireUntil;
    // Written only on a change, so others may set the controller's strafing meanwhile.
    if (want == strafeApplied) return;
    strafeApplied = want;
    c->strafing = want;
    // Stays on when strafing ends; the false case writes `strafing` alone.
    if (want) c->rotateByCamera = true;
}

// --- aiming ---

bool ShooterMeleeInput::IsAiming() const {
    return aiming;
}

// Does nothing when already aiming, dead, or without a firearm or controller, so callers must read
// `aiming` to learn whether it took effect.
void ShooterMeleeInput::StartAiming() {
    ShooterWeapon* weapon = shooter ? shooter->CurrentWeapon() : nullptr;
    if (aiming || !weapon || !cc || cc->IsDead()) return;
    aiming = true;
    aimByHold = false;
    aimState = weapon->isAimable ? "SRAiming" : "Aiming";
    if (!tpCamera) tpCamera = ThirdPersonCamera::Instance();
    if (tpCamera) tpCamera->ChangeState(aimState, true);
    if (engine::Animator* a = cc->GetAnimator()) {
        if (a->HasParameter(anim::kIsAiming)) a->SetBool(anim::kIsAiming, true);
        // The aim pose goes on a layer above the base one, and only if that layer has the state,
        // so a controller set up without it keeps its current animation.
        const int layer = a->GetLayerIndex(anim::kUpperLayer);
        if (layer > 0 && a->controller && a->controller->Layer(layer).FindState(anim::kAim))
            a->CrossFadeInFixedTime(anim::kAim, 0.15f, layer);
    }
    ApplyStrafe();
}

void ShooterMeleeInput::CancelAiming() {
    if (!aiming) return;
    aiming = aimByHold = false;
    aimState.clear();
    if (tpCamera) tpCamera->ChangeState("Default", true);
    if (CharacterController* c = cc.Get()) {
        if (engine::Animator* a = c->GetAnimator()) {
            if (a->HasParameter(anim::kIsAiming)) a->SetBool(anim::kIsAiming, false);
            const int layer = a->GetLayerIndex(anim::kUpperLayer);
            // A reload or strike may be playing on the upper body, and fading to the empty state
            // would cut it short.
            const bool busy = (shooter && shooter->IsReloading()) || (melee && melee->IsAttacking());
            if (!busy && layer > 0 && a->controller &&
                a->controller->Layer(layer).FindState(anim::kUpperEmpty))
                a->CrossFadeInFixedTime(anim::kUpperEmpty, 0.2f, layer);
        }
    }
    ApplyStrafe();
}

void ShooterMeleeInput::CancelReload() {
    if (ShooterManager* s = shooter.Get()) s->CancelReload();
}

void ShooterMeleeInput::SetStrafeLocomotion(bool on) {
    strafeRequested = on;
    // Said outright, so it holds even if someone else changed the controller's strafing.
    strafeApplied = !(on || aiming || hipFireAimLock || engine::Time::Now() < hipFireUntil);
    ApplyStrafe();
}

bool ShooterMeleeInput::HipFireAimLock() const {
    return hipFireAimLock;
}
// Act treats the lock like a held aim control, so with a firearm in hand it also starts aiming,
// and releasing it ends that aim unless the control is held.
void ShooterMeleeInput::SetHipFireAimLock(bool locked) {
    hipFireAimLock = locked;
    ApplyStrafe();
}

// --- camera and cursor ---

bool ShooterMeleeInput::LockCameraInput() const {
    return cameraInputLocked;
}
void ShooterMeleeInput::SetLockCameraInput(bool locked) {
    cameraInputLocked = locked;
    if (!tpCamera) tpCamera = ThirdPersonCamera::Instance();
    if (tpCamera) tpCamera->lockInput = locked;
}
void ShooterMeleeInput::LockCursor(bool locked) {
    cursorLocked = locked;
}
void ShooterMeleeInput::ShowCursor(bool visible) {
    cursorVisible = visible;
}
bool ShooterMeleeInput::CursorLocked() const {
    return cursorLocked;
}
// Either cursor flag is enough to take the mouse out of play, both its look and its buttons; other
// devices still count.
bool ShooterMeleeInput::MouseGrabbed() const {
    return IsActiveAndEnabled() && !lockAllInput && !cursorLocked && !cursorVisible;
}

// --- arms and hands ---

void ShooterMeleeInput::ReinitialiseArmsAndHands() {
    // Needed after the character's model is swapped, because the bones found earlier are kept and
    // not searched for again.
    leftArm = rightArm = Arm{};
    armsFound = false;
    FindParts();
}

void ShooterMeleeInput::FindParts() {
    engine::Transform& root = cc ? cc->GetTransform() : GetTransform();
    auto find = [&](std::string_view name) -> engine::Ref<engine::Transform> { return FindBone(root, name); };
    leftArm = {find("LeftUpperArm"), find("LeftLowerArm"), find("LeftHand")};
    rightArm = {find("RightUpperArm"), find("RightLowerArm"), find("RightHand")};
    // Set even when bones are missing, so LateUpdate does not search the hierarchy each frame;
    // ReachFor skips an arm that lacks one.
    armsFound = true;
}

// Two-bone reach: the elbow bends until the hand is as far from the shoulder as the target, then
// the whole arm swings onto it; a target out of reach gets the arm stretched towards it.
void ShooterMeleeInput::ReachFor(const Arm& arm, const engine::Transform& target) {
    engine::Transform* upper = arm.upper.Get();
    engine::Transform* lower = arm.lower.Get();
    engine::Transform* hand = arm.hand.Get();
    if (!upper || !lower || !hand) return;
    const engine::Vector3 a = upper->Position(), b = lower->Position(), c = hand->Position();
    const engine::Vector3 t = target.Position();
    const float ab = glm::length(b - a), bc = glm::length(c - b);
    if (ab < 1e-4f || bc < 1e-4f) return;
    // Keeps the distance within what the two bones can span, just short of fully straight or
    // folded. With bones of 0.3 and 0.25 the range is 0.051 to 0.549, so a target 0.8 away is
    // treated as 0.549.
    const float at = std::clamp(glm::length(t - a), std::abs(ab - bc) + 1e-3f, ab + bc - 1e-3f);

    const engine::Vector3 ba = (a - b) / ab, bcDir = (c - b) / bc;
    const float elbowNow = std::acos(std::clamp(glm::dot(ba, bcDir), -1.0f, 1.0f));
    // Law of cosines for the angle at the elbow: two bones of 0.3 and a distance of 0.3 give 0.09
    // / 0.18 = 0.5, which is 60 degrees. From a present angle of 90 the lower arm then turns by
    // -30 about the axis, folding the hand towards the shoulder.
    const float elbowWanted =
        std::acos(std::clamp((ab * ab + bc * bc - at * at) / (2 * ab * bc), -1.0f, 1.0f));
    // The normal of the plane the arm bends in keeps the elbow pointing the way the animation had
    // it. A straight arm has no such plane, so the upper arm's own x axis, then world up, stands
    // in.
    engine::Vector3 axis = glm::cross(ba, bcDir);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(ba, upper->Rotation() * engine::Vector3(1, 0, 0));
    if (glm::length(axis) < 1e-4f) axis = glm::cross(ba, engine::Vector3(0, 1, 0));
    if (glm::length(axis) < 1e-4f) return;
    axis = glm::normalize(axis);
    lower->SetRotation(glm::angleAxis(elbowWanted - elbowNow, axis) * lower->Rotation());

    // The hand's position is read again because turning the lower arm has moved it; `c` is out of
    // date by now.
    const engine::Vector3 reach = hand->Position() - a, want = t - a;
    if (glm::length(reach) > 1e-4f && glm::length(want) > 1e-4f)
        upper->SetRotation(glm::rotation(glm::normalize(reach), glm::normalize(want)) * upper->Rotation());
    // Set last, since turning the upper and lower arm carries the hand along.
    hand->SetRotation(target.Rotation());
}

} // namespace kits
