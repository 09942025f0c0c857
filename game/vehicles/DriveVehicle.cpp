/*
 * Takes the hero from the street to the wheel and back. A vehicle's trigger supplies its parts, an
 * interact press slides him to the door point, and the start animation follows. From there named
 * animation events call GetIn, ChangeDoorState, SwitchControl and GetOut, so the clips set the
 * timing. canEnter and inVehicle decide which half of a press acts, and the press to leave only
 * triggers an animation. If the vehicle is destroyed first, OnVehicleDestruction skips the exit
 * animation and hands control back at once.
 */
#include "game/vehicles/DriveVehicle.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/aim/TargetDetector.h"
#include "game/player/input/ExtraInputManager.h"
#include "game/ui/UIFocusUtility.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/ExtraVehicleControl.h"
#include "game/vehicles/VehicleBtn.h"
#include "game/vehicles/VehicleComponent.h"
#include "kits/character/HealthController.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/climb/FreeClimb.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/WeaponVisual.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "kits/character/motor/CharacterController.h"
#include "kits/vehicle/body/CarController.h"
#include "kits/vehicle/camera/DrivingCamera.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include <cmath>

namespace game {

namespace {

constexpr const char* kVehicleTag = "Vehicle";
constexpr const char* kPlayerTag = "Player";
constexpr const char* kGroundDistance = "GroundDistance";
constexpr float kDoorOpenDegrees = 45;

// Null outside a stage or when the stage has no HUD, so callers test the result.
UIControl* Hud() {
    ExtraStageManager* stage = ExtraStageManager::HaveInstance() ? ExtraStageManager::Instance() : nullptr;
    return stage ? stage->UIControl.Get() : nullptr;
}

VehicleBtn* Button() {
    UIControl* hud = Hud();
    return hud ? hud->vehicleBtn.Get() : nullptr;
}

} // namespace

void DriveVehicle::Awake() {
    if (!m_Animator) m_Animator = GetComponentInChildren<engine::Animator>(true);
}

void DriveVehicle::Start() {
    // Looks again for an animator that was not there when Awake ran.
    if (!m_Animator) m_Animator = GetComponentInChildren<engine::Animator>(true);
    // One press runs both, getting in first: on foot only the first acts, at the wheel only
    // the second, since the hero is at the wheel only once the get-in animation hands over.
    ExtraInputManager& input = ExtraInputManager::Instance();
    interact[0] = input.InteractInput.Connect([this] { GetInVehicle(); });
    interact[1] = input.InteractInput.Connect([this] { GetOutVehicle(); });
}

void DriveVehicle::OnDestroy() {
    // The handlers capture this object, so they must be cut off before it goes; the input manager
    // and the vehicle may outlive it.
    for (engine::Connection& c : interact)
        c.Disconnect();
    destruction.Disconnect();
}

// Found through the door point, so it is null until a vehicle with one has been taken.
engine::Transform* DriveVehicle::VehicleRoot() const {
    return handleTrigger ? &handleTrigger->Root() : nullptr;
}

void DriveVehicle::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(kVehicleTag)) return;
    VehicleBtn* button = Button();
    // Without a button showingBtn stays false, so a later entry tries again. The focus ring is
    // tied to the stored key, which is written at once so that the ring is not repeated on the
    // next approach.
    if (!showingBtn && button) {
        button->GetGameObject().SetActive(true);
        engine::Prefs& prefs = engine::Prefs::Shared();
        if (!prefs.HasKey(kFirstTimeDrive)) {
            prefs.SetInt(kFirstTimeDrive, 1);
            UIControl* hud = Hud();
            if (UIFocusUtility* focus = hud ? hud->uIFocusUtility.Get() : nullptr) {
                focus->SetRingColor(engine::Color::White());
                focus->SetCanvasOrder(1);
                focus->Focus(button->GetTransform(), true, true, false);
            }
        }
        showingBtn = true;
    }
    if (button) button->Enable();
    canEnter = true;
    // The trigger may sit on a child object, while the vehicle's components are looked up on the
    // root.
    TakeVehicle(other.GetTransform().Root().GetGameObject());
}

void DriveVehicle::OnTriggerExit(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(kVehicleTag)) return;
    VehicleBtn* button = Button();
    if (showingBtn && button) {
        button->GetGameObject().SetActive(false);
        showingBtn = false;
    }
    if (button) button->Disable();
    canEnter = false;
}

void DriveVehicle::TakeVehicle(engine::GameObject& root) {
    VehicleComponent* component = root.GetComponent<VehicleComponent>();
    if (!component) {
        engine::Log::Warning("a door of \"{}\" is in reach but it has no vehicle component", root.Name());
        return;
    }
    vehicleComponent = component;
    m_AIVehicle = root.GetComponent<AIVehicle>();
    handleTrigger = component->handleTrigger;
    sitPoint = component->sitPoint;
    // A component that is not a CarComponents counts as a bike, and this choice picks the start
    // animation in GetInPosition.
    if (auto* car = dynamic_cast<CarComponents*>(component)) {
        door = car->door;
        gettingOnCar = true;
        gettingOnBike = false;
        carControl = root.GetComponent<kits::CarController>();
    } else {
        gettingOnCar = false;
        gettingOnBike = true;
    }
}

void DriveVehicle::GetInVehicle() {
    if (!canEnter) return;
    if (!vehicleComponent || !handleTrigger || !sitPoint) {
        engine::Log::Warning("the vehicle in reach has no door point or seat; the hero stays on foot");
        return;
    }
    engine::Prefs::Shared().SetInt(kFirstTimeDrive, 1);
    if (UIControl* hud = Hud(); hud && hud->uIFocusUtility) hud->uIFocusUtility->UnFocus();
    if (auto* weapons = GetComponent<kits::WeaponVisual>()) weapons->HideWeapons(true);
    // Must come before the kit's input is set up below, because this call switches that input off
    // along with the hero's other parts.
    ComponentsStatus(false);
    // The kit's input keeps the hero animating on the way to the door, but hears no player.
    if (kits::ShooterMeleeInput* kitInput = characterComponents.playerControl.Get()) {
        kitInput->lockAllInput = true;
        kitInput->SetEnabled(true);
    }
    engine::Log::Info("the hero gets into \"{}\"", VehicleRoot()->GetGameObject().Name());
    StartRoutine(GetInPosition(getInStepSeconds));
    // The slide to the door lasts over later frames; clearing this now keeps another press from
    // starting a second one.
    canEnter = false;
    SubscribeDestruction();
}

void DriveVehicle::GetOutVehicle() {
    // Only starts the animation. The hero stays attached, and inVehicle stays set, until the
    // animation's events call GetOut and SwitchControl.
    if (!inVehicle || !m_Animator) return;
    m_Animator->SetTrigger(kGetOutVehicle);
}

void DriveVehicle::TweenToZero(engine::Transform& hero, float seconds) {
    // An earlier slide still running would pull the hero towards the same local zero at its own
    // pace, so it is ended first.
    engine::Tweens::KillTweensOf(hero);
    engine::Tweens::LocalMove(hero, {0, 0, 0}, seconds);
    engine::Tweens::LocalRotate(hero, {0, 0, 0}, seconds, engine::RotateMode::Fast);
}

engine::Routine DriveVehicle::GetInPosition(float time) {
    engine::Transform& hero = GetTransform();
    if (handleTrigger) {
        // Keeping the world pose while changing parent avoids a jump; the tween then brings the
        // local offset to zero, which is the door point itself.
        hero.SetParent(handleTrigger.Get(), true);
        TweenToZero(hero, time);
    }
    co_await engine::WaitForSeconds{time};
    if (kits::ShooterMeleeInput* kitInput = characterComponents.playerControl.Get()) {
        // Switched off before the lock is lifted, so the input is not live and unlocked at the
        // same time.
        kitInput->SetEnabled(false);
        kitInput->lockAllInput = false;
    }
    if (m_Animator) m_Animator->Play(gettingOnBike ? kStartDriveBike : kStartDriveCar, 0, 0);
}

float DriveVehicle::RemainingAnimationTime() const {
    if (!m_Animator) return 0;
    const engine::AnimatorStateInfo info = m_Animator->GetCurrentAnimatorStateInfo(0);
    // The whole part of the normalized time counts finished loops. A 2 second clip at 1.25 has a
    // quarter done, so the result is 0.9 × 2 × 0.75 = 1.35 seconds, a little short of the clip's
    // end.
    const float done = info.normalizedTime - std::floor(info.normalizedTime);
    return 0.9f * info.length * (1 - done);
}

void DriveVehicle::SetPlayerLayer(engine::GameObject& root) const {
    const int layer = engine::PhysicsWorld::Get().LayerNamed(kPlayerTag);
    // A negative index means there is no such layer, and the root keeps the one it has.
    if (layer >= 0) root.SetLayer(layer);
}

void DriveVehicle::GetIn() {
    if (!vehicleComponent) return;
    // The seat is cleared before the hero is moved onto it.
    vehicleComponent->EmptyDriverSeat();
    engine::Transform& hero = GetTransform();
    if (sitPoint) {
        hero.SetParent(sitPoint.Get(), true);
        TweenToZero(hero, RemainingAnimationTime());
    }
    if (m_AIVehicle) {
        engine::GameObject& root = m_AIVehicle->GetGameObject();
        root.SetTag(kPlayerTag);
        SetPlayerLayer(root);
    }
}

void DriveVehicle::ChangeDoorState(int open) {
    const float time = RemainingAnimationTime();
    engine::Transform* leaf = door.Get();
    if (!leaf) return;
    // Only the vertical angle is tweened, and the other two keep their present values. An argument
    // of 1 opens the leaf to 45 degrees; other values close it to 0.
    const engine::Vector3 now = leaf->LocalEulerAngles();
    engine::Tweens::KillTweensOf(*leaf);
    engine::Tweens::LocalRotate(*leaf, {now.x, open == 1 ? kDoorOpenDegrees : 0.0f, now.z}, time);
    // A missing preference counts as sound on.
    if (engine::Prefs::Shared().GetInt("SFX", 1) == 1 && carControl) carControl->PlayDoorSound(open == 1);
}

// Runs the hand-over in both directions. Driving ends at the early return; the rest puts the hero
// back on foot.
void DriveVehicle::SwitchControl(bool controlMode) {
    inVehicle = controlMode;
    kits::VehicleControlsHub* hub = kits::VehicleControlsHub::Instance();
    AIContoller* population = AIContoller::manager();
    // The driving camera is not part of this test: without it the switch still goes through, and
    // only the camera steps are skipped.
    if (!hub || !hub->onFootControls || !hub->drivingControls || !population || !population->playerCamera) {
        engine::Log::Warning(
            "driving switch: the controls or the cameras are missing; nothing is handed over");
        return;
    }
    hub->SetDriving(controlMode);
    population->playerCamera->SetEnabled(!controlMode);
    kits::DrivingCamera* drivingCamera = population->vehicleCamera.Get();
    if (drivingCamera) drivingCamera->SetEnabled(controlMode);
    if (controlMode) {
        engine::OnScreenJoystick::ResetJoystick("Movement");
        if (drivingCamera && vehicleComponent)
            drivingCamera->SetUp(VehicleRoot(), vehicleComponent->cameraViewSetting);
        if (m_AIVehicle) m_AIVehicle->SetVehicleStatus(VehicleStatus::Player);
        return;
    }
    if (m_AIVehicle) m_AIVehicle->SetVehicleStatus(VehicleStatus::EmptyOff);
    engine::Transform& hero = GetTransform();
    // Must precede the unparenting. Without a parent, local zero is the world origin, and a
    // running slide would drag the hero there.
    engine::Tweens::KillTweensOf(hero);
    hero.SetParent(nullptr, true);
    ComponentsStatus(true);
    const engine::Camera* camera = engine::Camera::Main();
    // Only the yaw is taken, so the hero stands upright facing the camera's way: a camera at (20,
    // 90, 0) gives him (0, 90, 0). Without a camera he keeps his own yaw.
    const float yaw = camera ? camera->GetTransform().EulerAngles().y : hero.EulerAngles().y;
    hero.SetRotation(engine::QuatFromEuler({0, yaw, 0}));
    destruction.Disconnect();
}

void DriveVehicle::GetOut() {
    engine::Transform& hero = GetTransform();
    if (handleTrigger) {
        hero.SetParent(handleTrigger.Get(), true);
        TweenToZero(hero, RemainingAnimationTime());
    }
    inVehicle = false;
    if (m_AIVehicle) {
        // A passing state while the hero climbs out; SwitchControl(false) later sets EmptyOff and
        // gives him back his controls.
        m_AIVehicle->SetVehicleStatus(VehicleStatus::EmptyOn);
        engine::GameObject& root = m_AIVehicle->GetGameObject();
        root.SetTag(kVehicleTag);
        SetPlayerLayer(root);
        // Clears what the driver was last holding on the vehicle itself; the shared controls are
        // cleared separately below.
        if (auto* vehicle = root.GetComponent<kits::VehicleController>()) vehicle->ResetInputs();
    }
    if (kits::VehicleControlsHub* hub = kits::VehicleControlsHub::Instance()) hub->ResetInputs();
}

void DriveVehicle::OnVehicleDestruction(bool fromDestroy) {
    // Nothing is done when the flag is set or the stage's shared objects are gone. The hub is used
    // again at the end without another test, so it has to be checked here.
    if (fromDestroy || !ExtraStageManager::HaveInstance() || !kits::VehicleControlsHub::Instance() ||
        !AIContoller::manager() || !vehicleComponent || !handleTrigger)
        return;
    engine::Log::Info("the vehicle is blown up with the hero at the wheel; he is thrown out");
    if (m_Animator) m_Animator->Play(kLandLow, 0, 0);
    engine::Transform& hero = GetTransform();
    engine::Tweens::KillTweensOf(hero);
    hero.SetParent(nullptr, true);
    hero.SetPosition(handleTrigger->Position() + engine::Vector3(0, ejectLift, 0));
    const engine::Vector3 from = VehicleRoot()->Position();
    // Comes before the damage because it turns the hero's body and parts back on, and the ragdoll
    // and push need a body that physics can move.
    SwitchControl(false);
    if (auto* health = GetComponent<kits::HealthController>()) {
        kits::Damage hurt;
        hurt.damageValue = int(ejectDamage);
        hurt.activeRagdoll = true;
        hurt.sender = VehicleRoot();
        hurt.hitPosition = hero.Position();
        engine::Vector3 away = hero.Position() - from;
        // Pushes the hero away from the vehicle's root with a length of ejectPush. Normalizing a
        // near-zero vector would give no usable direction, so in that case there is no push.
        hurt.force = glm::length(away) > 1e-4f ? glm::normalize(away) * ejectPush : engine::Vector3(0);
        health->TakeDamage(hurt);
    }
    kits::VehicleControlsHub::Instance()->ShowGetInControl(false);
    canEnter = false;
    destruction.Disconnect();
}

void DriveVehicle::ComponentsStatus(bool active) {
    CharacterComponents& c = characterComponents;
    if (c.myNavMeshObstacle) c.myNavMeshObstacle->SetEnabled(active);
    // Prefers the motor known to the player controller and looks on this object only when there is
    // no such controller.
    kits::CharacterController* motor = c.extraPlayerControl ? c.extraPlayerControl->kitController.Get()
                                                            : GetComponent<kits::CharacterController>();
    if (m_Animator) {
        // The grounded flag, zero ground distance and zero vertical speed are set in both
        // directions, so no fall from before the switch carries on after it.
        m_Animator->SetBool(kits::anim::kIsGrounded, true);
        if (m_Animator->HasParameter(kGroundDistance)) m_Animator->SetFloat(kGroundDistance, 0);
    }
    if (motor) motor->SetVerticalVelocity(0);
    // Back on foot the body is given to the motor, whose capsule takes it over; at the wheel
    // it rides the seat.
    if (active && c.myRigidbody) c.myRigidbody->SetKinematic(false);
    if (motor) motor->SetEnabled(active);
    // The reverse of the order used on foot: the motor lets go first, and then the body stops
    // answering to forces.
    if (!active && c.myRigidbody) c.myRigidbody->SetKinematic(true);
    if (c.playerControl) c.playerControl->SetEnabled(active);
    if (c.myCollider) c.myCollider->SetEnabled(active);
    if (c.detector) c.detector->GetGameObject().SetActive(active);
    if (c.kitClimb) c.kitClimb->SetEnabled(active);
    if (c.extraPlayerControl) c.extraPlayerControl->SetEnabled(active);
}

void DriveVehicle::OnAnimationEvent(const engine::AnimationEvent& e) {
    // Events with other names are ignored. A nonzero parameter means driving for the control
    // switch, while the door receives the number as it is.
    const std::string& name = e.functionName;
    if (name == kGetInEvent)
        GetIn();
    else if (name == kGetOutEvent)
        GetOut();
    else if (name == kSwitchControlEvent)
        SwitchControl(e.intParameter != 0);
    else if (name == kChangeDoorStateEvent)
        ChangeDoorState(e.intParameter);
}

void DriveVehicle::SubscribeDestruction() {
    // Dropping the previous connection first means only the vehicle now being entered can throw
    // the hero out; one without an ExtraVehicleControl leaves nothing connected.
    destruction.Disconnect();
    engine::Transform* root = VehicleRoot();
    if (auto* vehicle = root ? root->GetComponent<ExtraVehicleControl>() : nullptr)
        destruction =
            vehicle->Destroyed.Connect([this](bool fromDestroy) { OnVehicleDestruction(fromDestroy); });
}

} // namespace game
