/*
 * Registers the templates of the things that can be picked up. Four of them share a helper and
 * differ in address, drop type and size, while the gem builds its own root with a sound and a
 * turned visual. In both cases a function that fills an empty root object is stored under an
 * address.
 */
#include "content/Catalogues.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/catalog/ExtraCollectible.h"
#include "game/catalog/GemCollectible.h"
#include <string>

namespace content {

namespace {
// The builder captures type and size by value, so it needs nothing from this call once it is
// stored. Only the "Visual" child is scaled; the root keeps its own scale.
void AddPickup(engine::Assets& assets, const std::string& address, game::DropType type,
               engine::Vector3 size) {
    assets.AddTemplate(address,
                       [type, size](engine::GameObject& root) {
                           auto& c = root.AddComponent<game::ExtraCollectible>();
                           c.type = type;
                           engine::GameObject::Create("Visual", root).GetTransform().SetLocalScale(size);
                       },
                       {"Collectible"});
}
} // namespace

void RegisterCollectibles(engine::Assets& assets) {
    AddPickup(assets, "Collectibles/AmmoBox", game::DropType::Ammo, {0.5f, 0.3f, 0.3f});
    AddPickup(assets, "Collectibles/CashBundle", game::DropType::Common, {0.4f, 0.15f, 0.25f});
    AddPickup(assets, "Collectibles/WeaponCrate", game::DropType::Weapon, {0.9f, 0.3f, 0.4f});
    AddPickup(assets, "Collectibles/Medkit", game::DropType::Healing, {0.4f, 0.3f, 0.2f});
    // Gems stay until taken: they are the day's placed pickups.
    assets.AddTemplate(kGemTemplateAddress,
                       [](engine::GameObject& root) {
                           root.AddComponent<game::GemCollectible>().pickUpAudio =
                               engine::SynthClips::Get("purchase");
                           auto& visual = engine::GameObject::Create("Visual", root);
                           visual.GetTransform().SetLocalScale({0.4f, 0.6f, 0.4f});
                           // The square 0.4 by 0.4 base is turned an eighth of a circle, so its
                           // corners point along the root's axes.
                           visual.GetTransform().SetLocalEulerAngles({0, 45, 0});
                       },
                       {"Collectible"});
}

} // namespace content
