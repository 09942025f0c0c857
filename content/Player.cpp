#include "content/Catalogues.h"
#include "content/PhysicsLayers.h"
#include "content/Scenes.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"

namespace content {

game::ExtraPlayerControl& BuildPlayer(engine::Transform& spawn) {
    auto& player = engine::GameObject::Create("Player");
    player.SetTag(tags::Player);
    player.SetLayer(layers::Player);
    player.GetTransform().SetPosition(spawn.Position());

    auto& modelHold = engine::GameObject::Create("ModelHold", player).GetTransform();
    auto& leftHand = engine::GameObject::Create("LeftHand", modelHold.GetGameObject()).GetTransform();
    auto& rightHand = engine::GameObject::Create("RightHand", modelHold.GetGameObject()).GetTransform();

    auto& health = player.AddComponent<kits::HealthController>();
    health.maxHealth = 100;

    auto& items = player.AddComponent<kits::ItemManager>();
    items.itemListData = engine::Assets::Shared().LoadData<kits::ItemCollection>(kItemCollectionAddress);
    using kits::ItemType;
    auto& weapons = items.equipAreas.emplace_back();
    weapons.name = "Weapons";
    weapons.acceptedTypes = {ItemType::Melee, ItemType::Shooter};
    weapons.equipSlots.resize(6);
    auto& throwables = items.equipAreas.emplace_back();
    throwables.name = "Throwables";
    throwables.acceptedTypes = {ItemType::Throwable};
    throwables.equipSlots.resize(1);
    items.equipPoints = {{"LeftArm", &leftHand}, {"RightArm", &rightHand}};
    // Bare hands, the pistol and two magazines: what a first visit starts with.
    items.startItems = {{0, 1, false, true}, {10, 1, false, true}, {14, 16, false, true}};

    return player.AddComponent<game::ExtraPlayerControl>();
}

} // namespace content
