#include "content/Catalogues.h"
#include "content/PhysicsLayers.h"
#include "content/Scenes.h"
#include "content/characters/CharacterAnimator.h"
#include "content/player/AimParts.h"
#include "content/player/PlayerClimb.h"
#include "content/player/PlayerDriving.h"
#include "content/player/PlayerTraversal.h"
#include "content/weapons/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/pools/SimpleObjectPool.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/camera/CameraController.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/AmmoManager.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/ThrowManager.h"
#include "kits/character/combat/WeaponVisual.h"
#include "kits/character/motor/AnimatorEventReceiver.h"
#include "kits/character/motor/CharacterController.h"

namespace content {

namespace {
// What stops the hero and what he stands on: the city, props and vehicles, not pickups,
// corpses or the minimap's markers.
int SolidLayers() {
    return engine::LayerMask::GetMask({"Default", "Obstacle", "Ground", "Vehicle", "Enemy"});
}

void SetUpCamera(engine::GameObject& camera, engine::Transform& pivot, engine::Transform& glidePoint) {
    auto& third = camera.AddComponent<kits::ThirdPersonCamera>();
    third.target = &pivot;
    third.collisionLayers = engine::LayerMask::GetMask({"Default", "Obstacle", "Ground"});
    third.states = {
        {.name = "Default", .distance = 4.2f, .offset = {0.45f, 0.25f, 0}, .fieldOfView = 60},
        {.name = "Aiming", .distance = 2.0f, .offset = {0.65f, 0.2f, 0}, .fieldOfView = 45},
        {.name = "SRAiming", .distance = 1.2f, .offset = {0.5f, 0.2f, 0}, .fieldOfView = 20},
    };
    // The glide camera takes over while the kit's is off; it starts disabled.
    auto& glide = camera.AddComponent<game::CameraController>();
    glide.camera = camera.GetComponent<engine::Camera>();
    glide.target = &glidePoint;
    glide.SetEnabled(false);
}
} // namespace

game::ExtraPlayerControl& BuildPlayer(engine::Transform& spawn, engine::GameObject& camera) {
    auto& player = engine::GameObject::Create("Player");
    player.SetTag(tags::Player);
    player.SetLayer(layers::Player);
    player.GetTransform().SetPosition(spawn.Position());

    // What is drawn of the hero and what the camera follows ride on one visual root, which
    // the motor keeps between physics steps so both move smoothly.
    auto& visual = engine::GameObject::Create("Visual", player).GetTransform();
    auto& modelHold = engine::GameObject::Create("ModelHold", visual.GetGameObject()).GetTransform();
    // Until the first model arrives the weapons hang from these; the swap moves them to the
    // model's hands. They sit beside ModelHold, whose children the swap deactivates.
    auto& leftHand = engine::GameObject::Create("LeftHandRest", player).GetTransform();
    auto& rightHand = engine::GameObject::Create("RightHandRest", player).GetTransform();
    auto& pivot = engine::GameObject::Create("CameraPivot", visual.GetGameObject()).GetTransform();
    pivot.SetLocalPosition({0, 1.5f, 0});
    auto& glidePoint = engine::GameObject::Create("GlideCamPos", player).GetTransform();
    glidePoint.SetLocalPosition({0, 1.6f, 0});

    player.AddComponent<engine::CapsuleCollider>(0.35f, 1.8f, engine::Vector3(0, 0.9f, 0));
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.SetMass(75);
    // Upright whenever the body flies free (a glide, a swing): only the heading may turn.
    body.SetConstraints(engine::constraints::FreezeRotationX | engine::constraints::FreezeRotationZ);
    auto& capsule = player.AddComponent<engine::CharacterCapsule>();
    capsule.collisionLayers = SolidLayers();
    capsule.groundLayers = SolidLayers();
    player.AddComponent<kits::HealthController>().maxHealth = 100;
    auto& animator = player.AddComponent<engine::Animator>();
    animator.controller = &CharacterController();
    animator.avatar = &HumanoidAvatar();
    // Off until the first model is under it, so it binds to that body's bones.
    animator.SetEnabled(false);
    player.AddComponent<kits::AnimatorEventReceiver>();
    auto& motor = player.AddComponent<kits::CharacterController>();
    motor.groundLayers = SolidLayers();
    motor.cameraTransform = &camera.GetTransform();
    motor.visual = &visual;
    player.AddComponent<engine::AudioSource>();

    auto& items = player.AddComponent<kits::ItemManager>();
    items.itemListData = engine::Assets::Shared().LoadData<kits::ItemCollection>(kItemCollectionAddress);
    using kits::ItemType;
    auto& weapons = items.equipAreas.emplace_back();
    weapons.name = "Weapons";
    weapons.acceptedTypes = {ItemType::Melee, ItemType::Shooter};
    weapons.equipSlots.resize(8);
    auto& throwables = items.equipAreas.emplace_back();
    throwables.name = "Throwables";
    throwables.acceptedTypes = {ItemType::Throwable};
    throwables.equipSlots.resize(1);
    items.equipPoints = {{"LeftArm", &leftHand}, {"RightArm", &rightHand}};
    // Bare hands, the pistol and sixteen rounds: what a first visit starts with.
    items.startItems = {{0, 1, false, true}, {10, 1, false, true}, {14, 16, false, true}};

    std::vector<kits::BodyMember> blades;
    for (WeaponEquipment& e : BuildWeaponEquipments(rightHand, leftHand)) {
        items.equipments.push_back({e.itemId, e.equipPoint, e.equipment});
        if (e.blade) blades.push_back(*e.blade);
    }

    player.AddComponent<kits::AmmoManager>().itemManager = &items;
    auto& shooter = player.AddComponent<kits::ShooterManager>();
    shooter.ammoManager = player.GetComponent<kits::AmmoManager>();
    shooter.hitLayers = engine::LayerMask::GetMask({"Default", "Obstacle", "Ground", "Vehicle", "Enemy"});
    // Shots come from and go back to the pool, so a fight allocates nothing.
    shooter.takeProjectile = [](engine::GameObject& tmpl, const engine::Vector3& at,
                                const engine::Quaternion& rot) -> engine::GameObject* {
        auto* shot = tmpl.GetComponent<kits::Projectile>();
        if (!shot) return engine::Instantiate(tmpl, at, rot);
        kits::Projectile* copy = game::SimpleObjectPool::Instance().Get(*shot, at, rot);
        return copy ? &copy->GetGameObject() : nullptr;
    };
    shooter.returnProjectile = [](engine::GameObject& shot) {
        if (auto* p = shot.GetComponent<kits::Projectile>())
            game::SimpleObjectPool::Instance().Return(*p);
        else
            engine::Destroy(&shot);
    };
    auto& melee = player.AddComponent<kits::MeleeManager>();
    melee.combo = FistCombo();
    melee.hitLayers = engine::LayerMask::GetMask({"Default", "Obstacle", "Vehicle", "Enemy"});
    player.AddComponent<kits::ThrowManager>();
    player.AddComponent<kits::WeaponVisual>();
    auto& input = player.AddComponent<kits::ShooterMeleeInput>();
    input.itemManager = &items;
    AddPlayerClimb(player, SolidLayers());

    SetUpCamera(camera, pivot, glidePoint);
    AddAimParts(player);

    auto& control = player.AddComponent<game::ExtraPlayerControl>();
    control.ModelHold = &modelHold;
    control.glideCamPos = &glidePoint;
    control.meleeBodyMembers = blades;
    SetUpTraversal(control, camera);
    SetUpDriving(control, camera);
    return control;
}

} // namespace content
