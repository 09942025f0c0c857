/*
 * Sets up the hero and ties the kit's controller, items, weapons and health to the game. Awake
 * finds the kit parts and connects their events and the input hub's to handlers, Start reads the
 * saved first-play marks, and a routine then puts on the chosen character model at the end of the
 * frame. Weapon changes work on the first equip area; the player's requests also pass a guard that
 * an unequip shuts and a finished equip or a timer opens. A hit that takes the remaining health
 * leads to OnDead, which stops the abilities before telling listeners.
 */
#include "game/player/ExtraPlayerControl.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "game/player/camera/CameraController.h"
#include "game/player/input/ExtraInputManager.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/climb/FreeClimb.h"
#include "kits/character/combat/AmmoManager.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "kits/character/combat/WeaponVisual.h"
#include "kits/character/motor/AnimatorEventReceiver.h"
#include "kits/character/motor/CharacterController.h"
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
constexpr const char* kTutorialShown = "TutorialShown";
constexpr const char* kFirstTimeClimb = "FirstTimeClimb";
constexpr int kFirstPlayHookUses = 5;
constexpr int kSwitchGuardSeconds = 3;
} // namespace

void ExtraPlayerControl::Awake() {
    ExtraStageManager* stage = ExtraStageManager::Instance();
    if (stage) {
        stage->player = this;
        stage->playerObject = &GetGameObject();
    }
    // These lookups come before the Bind calls below, since BindAim works on kitInput and returns
    // early without it.
    kitController = GetComponent<kits::CharacterController>();
    kitInput = GetComponent<kits::ShooterMeleeInput>();
    rbody = GetComponent<engine::Rigidbody>();
    kitItemManager = GetComponent<kits::ItemManager>();
    weaponVisual = GetComponent<kits::WeaponVisual>();
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::Camera* cam = engine::Camera::Main()) {
        mainCam = cam;
        glideCam = cam->GetGameObject().GetComponent<CameraController>();
    }

    ExtraInputManager& hub = ExtraInputManager::Instance();
    connections.push_back(hub.GrappleInput.Connect([this] { GrappleInput(); }));
    connections.push_back(hub.JumpInput.Connect([this] { JumpInput(); }));
    connections.push_back(hub.SwitchWeaponInput.Connect([this] { OpenWeaponSelection(); }));
    connections.push_back(hub.AttackInput.Connect([this] { AttackInput(); }));
    connections.push_back(hub.ActiveCursor.Connect([this] { ActiveCursor(); }));
    connections.push_back(hub.AimInput.Connect([this] { AimInput(); }));

    if (kitItemManager) {
        connections.push_back(kitItemManager->onFinishEquipItem.Connect([this](int area, kits::Item&) {
            // Only area 0 holds the weapons switched here, so equipping in another area leaves the
            // switching guard alone.
            if (area == 0) OnEquipFinished();
        }));
        connections.push_back(kitItemManager->onStartUnequipItem.Connect([this](int area, kits::Item&) {
            if (area == 0) OnUnequip();
        }));
    }
    BindTraversal();
    BindAim();
    // Must stay after the JumpInput connection above: BindClimb adds a second jump handler that
    // lets go of the wall, and the first has to see the hero still climbing.
    BindClimb();
    if (kitController) {
        connections.push_back(kitController->onJump.Connect([this] { OnJumpSound(); }));
        if (kits::HealthController* health = kitController->Health())
            connections.push_back(
                health->onStartReceiveDamage.Connect([this](kits::Damage& d) { OnDamage(d); }));
    }

    if (stage && stage->spawnPoint) {
        // With a kit controller the move goes through its Teleport; the bare transform is set only
        // when there is none.
        if (kitController)
            kitController->Teleport(stage->spawnPoint->Position());
        else
            GetTransform().SetPosition(stage->spawnPoint->Position());
    }
    // The field starts false, so weapon switching is refused until this point.
    canSwitchWeapon = true;
    grappleArchonPoint = engine::Vector3(0);
    grapplePrep = 0;
}

void ExtraPlayerControl::Start() {
    engine::Prefs& prefs = engine::Prefs::Shared();
    // Without the saved mark this is a first play and the hook gets 5 uses instead of the field's
    // default of 3. It is set before ShowHookUses so the button shows the new number.
    if (!prefs.HasKey(kTutorialShown)) grappleUseCount = kFirstPlayHookUses;
    ShowHookUses();
    // OnClimbEntered clears this and saves the key, so the hint comes up on the first climb only.
    if (!prefs.HasKey(kFirstTimeClimb)) showClimbTut = true;
    StartRoutine(LoadModel());
}

// The template's own melee members are registered first, then SwitchModel adds the fists of the
// chosen body. With no data manager or no current model, the player keeps the body it already has.
engine::Routine ExtraPlayerControl::LoadModel() {
    co_await engine::EndOfFrame{};
    if (kitInput && kitInput->melee)
        for (const kits::BodyMember& m : meleeBodyMembers)
            kitInput->melee->AddMember(m);
    if (ExtraDataManager::HaveInstance())
        if (CharacterModelInfo* model = ExtraDataManager::Instance().CurrentModel()) SwitchModel(*model);
}

kits::HealthController* ExtraPlayerControl::Health() const {
    return GetComponent<kits::HealthController>();
}

// Puts a copy of the target under ModelHold and points the kit at it; the target itself is only a
// template. The order matters: the hand points must be the new body's before the weapons are
// moved, and currentModel must still be the old one when the height ratio is worked out.
void ExtraPlayerControl::SwitchModel(CharacterModelInfo& target) {
    if (!ModelHold) return;
    // The earlier body is hidden, not destroyed: the hero's weapons may still hang from its hands
    // until they are moved over below.
    for (int i = 0; i < ModelHold->ChildCount(); ++i)
        ModelHold->GetChild(i)->GetGameObject().SetActive(false);
    // The controller rests while its animator and body are changed. Every way out from here has to
    // enable it again, as the early return below does.
    if (kitController) kitController->SetEnabled(false);

    // The glide camera's offset already carries the previous body's height, so only the ratio is
    // applied. Going from 1 to 1.2 multiplies it by 1.2, and then from 1.2 to 0.9 by 0.75, which
    // leaves 0.9 of the original. A modifier must therefore not be zero.
    const float previous = currentModel ? currentModel->heightModifier : 1.0f;
    if (glideCamPos)
        glideCamPos->SetLocalPosition(glideCamPos->LocalPosition() * (target.heightModifier / previous));
    if (kits::ThirdPersonCamera* cam = kits::ThirdPersonCamera::Instance())
        cam->heightModifier = target.heightModifier;

    engine::GameObject* copy = engine::Instantiate(target.GetGameObject(), ModelHold.Get());
    CharacterModelInfo* model = copy ? copy->GetComponent<CharacterModelInfo>() : nullptr;
    if (!model) {
        engine::Log::Error("character model {} has no CharacterModelInfo", target.GetGameObject().Name());
        if (kitController) kitController->SetEnabled(true);
        return;
    }
    copy->SetName(target.GetGameObject().Name());
    copy->GetTransform().SetSiblingIndex(0);
    // The jump, hit and death sounds are read from here, and the next switch takes its previous
    // height from it.
    currentModel = model;

    if (engine::Animator* animator = kitController ? kitController->GetAnimator() : nullptr) {
        // Remembered before the avatar changes and played again afterwards, so the hero goes back
        // to the state layer 0 was in.
        const std::int32_t state = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
        animator->SetEnabled(false);
        animator->avatar = nullptr;
        animator->avatar = model->animator ? model->animator->avatar : nullptr;
        animator->SetEnabled(true);
        if (state != 0) animator->Play(state, 0);
        // The controller's animator drives the new body, so the copy's own must not animate it as
        // well.
        if (model->animator) model->animator->SetEnabled(false);
        kitController->ReinitialiseAnimatorStateInfo();
    }

    grapplingHook = model->grapplingHook;
    if (kitFreeClimb) kitFreeClimb->climbSpeed = float(model->climbSpeed);
    if (kitItemManager) {
        // Set before the loop below, which hangs each weapon on its point's defaultHandler.
        if (kits::EquipPoint* p = kitItemManager->FindEquipPoint("LeftArm"))
            p->defaultHandler = model->leftArm;
        if (kits::EquipPoint* p = kitItemManager->FindEquipPoint("RightArm"))
            p->defaultHandler = model->rightArm;
        // Every weapon goes to the same hand of the new body, keeping its grip and whether it
        // is out, so the one in hand stays in hand.
        for (const kits::ItemEquipment& e : kitItemManager->equipments) {
            kits::EquipPoint* point = kitItemManager->FindEquipPoint(e.equipPoint);
            // Equipment whose point or hand is missing stays under its present parent.
            if (!e.equipment || !point || !point->defaultHandler) continue;
            e.equipment->GetTransform().SetParent(point->defaultHandler.Get(), false);
        }
    }
    if (kitInput) {
        kitInput->ReinitialiseArmsAndHands();
        // Bare-handed strikes land with this body's fists.
        if (kitInput->melee) {
            if (model->rightArm) kitInput->melee->AddMember({"RightHand", model->rightArm, 0.2f});
            if (model->leftArm) kitInput->melee->AddMember({"LeftHand", model->leftArm, 0.2f});
        }
        // Targets set for the earlier body are dropped so the new arms do not reach for them.
        kitInput->leftIKTarget = nullptr;
        kitInput->rightIKTarget = nullptr;
    }
    // The new body's rope starts hidden.
    if (grapplingHook) grapplingHook->GetGameObject().SetActive(false);
    if (kitController) kitController->SetEnabled(true);

    if (auto* receiver = GetComponent<kits::AnimatorEventReceiver>()) {
        // Turning the receiver off and on makes it go through its enabling again, now that the new
        // animator set-up is in place.
        receiver->SetEnabled(false);
        receiver->SetEnabled(true);
    }
}

// Refuses while the hook is being prepared or is attached, in a glide, during an unfinished weapon
// change and while the kit input is disabled. Climbing is not tested here.
bool ExtraPlayerControl::CanSwitchWeapon() const {
    return kitInput && kitItemManager && grapplePrep == 0 && grappleArchonPoint == engine::Vector3(0) &&
           !gliding && canSwitchWeapon && kitInput->IsEnabled();
}

void ExtraPlayerControl::OpenWeaponSelection() {
    // Aim mode ends even when the switch is then refused.
    ForceCancelAim();
    if (!CanSwitchWeapon() || !kitController || kitController->LockAnimMovement()) return;
    if (kitInput->shooter) kitInput->shooter->CancelReload();
    // Until the weapon wheel exists the request steps to the next slot, as the wheel's
    // default choice would.
    if (!kitItemManager->equipAreas.empty()) kitItemManager->NextEquipSlot(0);
}

void ExtraPlayerControl::SwitchNextWeapon() {
    ForceCancelAim();
    if (!CanSwitchWeapon()) return;
    if (kitInput->shooter) kitInput->shooter->CancelReload();
    if (!kitItemManager->equipAreas.empty()) kitItemManager->NextEquipSlot(0);
}

// Looks through the slots after the one in hand, then those before it from slot 1 up. With five
// slots and slot 2 in hand the order is 3, 4, 1. Slot 0 is the fallback and is returned without
// any check for ammunition, also when there is no item manager or equip area.
int ExtraPlayerControl::FindViableWeaponSlot() const {
    if (!kitItemManager || kitItemManager->equipAreas.empty()) return 0;
    const kits::EquipArea& area = kitItemManager->equipAreas[0];
    kits::AmmoManager* ammo = kitInput && kitInput->shooter ? kitInput->shooter->ammoManager.Get() : nullptr;
    auto viable = [&](int slot) {
        kits::Item* item = area.SlotItem(slot);
        if (!item) return false;
        engine::GameObject* equipment = kitItemManager->GetEquipment(item->id);
        kits::ShooterWeapon* weapon =
            equipment ? equipment->GetComponentInChildren<kits::ShooterWeapon>(true) : nullptr;
        if (!weapon) return false;
        // Rounds in the weapon or in reserve will do. An item without a shooter weapon has already
        // been passed over, so a melee weapon is not picked by this search.
        return weapon->HasAmmo() || (ammo && ammo->GetAmmoCount(weapon->ammoID) > 0);
    };
    const int inHand = area.indexOfEquippedItem;
    const int count = int(area.equipSlots.size());
    for (int s = inHand + 1; s < count; ++s)
        if (viable(s)) return s;
    // With slot 1 in hand there is nothing between it and slot 0 left to try.
    if (inHand >= 2)
        for (int s = 1; s < inHand; ++s)
            if (viable(s)) return s;
    return 0;
}

// Does not ask CanSwitchWeapon, so it also works while the guard is shut.
void ExtraPlayerControl::SwitchViableWeapon() {
    if (!kitItemManager || kitItemManager->equipAreas.empty()) return;
    kitItemManager->SetEquipSlot(0, FindViableWeaponSlot());
}

void ExtraPlayerControl::ResetItemSlot() {
    if (!kitItemManager || kitItemManager->equipAreas.empty()) return;
    // Already on slot 0 there is nothing to equip, so the kit is not asked.
    if (kitItemManager->equipAreas[0].indexOfEquippedItem != 0) kitItemManager->SetEquipSlot(0, 0);
}

// Shuts the guard and ends whatever relies on the weapon in hand: aiming, the hook, a reload and
// strafing. OnEquipFinished opens the guard again, or the timer does if no equip follows.
void ExtraPlayerControl::OnUnequip() {
    canSwitchWeapon = false;
    ForceCancelAim();
    if (grapplePrep > 0 || grappleArchonPoint != engine::Vector3(0)) StopGrappling();
    if (kitInput) {
        if (kitInput->shooter) kitInput->shooter->CancelReload();
        kitInput->CancelAiming();
        kitInput->SetStrafeLocomotion(false);
    }
    // An older timer would open the guard too soon. With unequips at 0 and 2 seconds, the guard
    // opens at 5, not at 3.
    if (switchWeaponRoutine) StopRoutine(switchWeaponRoutine);
    switchWeaponRoutine = StartRoutine(AllowSwitchLater());
}

engine::Routine ExtraPlayerControl::AllowSwitchLater() {
    for (int i = 0; i < kSwitchGuardSeconds; ++i)
        co_await engine::WaitForSeconds{1};
    canSwitchWeapon = true;
    switchWeaponRoutine = {};
}

void ExtraPlayerControl::OnEquipFinished() {
    canSwitchWeapon = true;
    if (switchWeaponRoutine) {
        // Stopped before the handle is emptied; without the handle, a later OnUnequip could not
        // stop the timer and it would cut that guard short.
        StopRoutine(switchWeaponRoutine);
        switchWeaponRoutine = {};
    }
}

void ExtraPlayerControl::ActiveCursor() {
    if (!kitInput) return;
    // The kit's camera lock is the toggle's memory. The same new value goes to all three calls, so
    // camera and cursor change together.
    const bool locked = !kitInput->LockCameraInput();
    kitInput->SetLockCameraInput(locked);
    kitInput->LockCursor(locked);
    kitInput->ShowCursor(locked);
}

void ExtraPlayerControl::PlayRandom(const std::vector<engine::Ref<engine::AudioClip>>& clips, bool forced) {
    if (clips.empty() || !GlobalAudioManager::HaveInstance()) return;
    // The upper end is taken as exclusive: three clips give 0, 1 or 2. An empty list has already
    // returned, so there is always a clip to pick.
    const int i = engine::Random::Shared().Range(0, int(clips.size()));
    GlobalAudioManager::Instance().PlaySound(clips[size_t(i)].Get(), audioSource.Get(), forced);
}

void ExtraPlayerControl::OnJumpSound() {
    if (currentModel) PlayRandom(currentModel->jumpSound, true);
}

void ExtraPlayerControl::OnDamage(kits::Damage& damage) {
    // The test for death keeps hits on a dead hero from running OnDead again.
    if (!kitController || kitController->IsDead() || !currentModel) return;
    PlayRandom(currentModel->hitSound, false);
    if (GlobalAudioManager::HaveInstance())
        GlobalAudioManager::Instance().DoHaptic(sdk::HapticPattern::MediumImpact);
    // An immortal hero still gets the sound and the haptic pulse, but sheds no blood.
    if (!kitController->IsImmortal()) {
        SimpleParticleManager& particles = SimpleParticleManager::Instance();
        if (particles.bloodFX)
            if (ParticleElement* blood = particles.Get(*particles.bloodFX)) {
                blood->GetTransform().SetPosition(damage.hitPosition);
                // The blood faces back against the blow. A zero force has no direction and cannot
                // be normalised, so the effect then keeps the rotation it has.
                if (damage.force != engine::Vector3(0))
                    blood->GetTransform().SetRotation(
                        engine::QuatLookRotation(-glm::normalize(damage.force)));
            }
    }
    // This handler hears the start of a hit, so it compares the health left with the damage to
    // come: with 20 left, a hit of 20 is death and one of 19 is not.
    if (kitController->CurrentHealth() <= float(damage.damageValue)) OnDead();
}

// Has no guard of its own, so each call raises died again. The hook is tested both as prepared and
// as attached, while StopClimbing and ForceCancelAim make their own checks.
void ExtraPlayerControl::OnDead() {
    if (currentModel) PlayRandom(currentModel->deadSound, true);
    if (grapplePrep > 0 || grappleArchonPoint != engine::Vector3(0)) StopGrappling();
    if (gliding) EndGlide();
    StopClimbing();
    ForceCancelAim();
    if (kitInput && kitInput->shooter) kitInput->shooter->CancelReload();
    if (weaponVisual) weaponVisual->HideWeapons(true);
    died.Raise();
}

} // namespace game
