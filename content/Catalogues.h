#pragma once
// Registration of the templates and data assets the game ships with, one catalogue per file.
namespace engine {
class Assets;
class SceneManager;
} // namespace engine

namespace content {

void RegisterServices(engine::Assets& assets);
void RegisterItems(engine::Assets& assets);
void RegisterCharacters(engine::Assets& assets);
void RegisterWeaponSkins(engine::Assets& assets);
void RegisterCollectibles(engine::Assets& assets);
void RegisterScenes(engine::SceneManager& scenes);

// Addresses other content refers to.
inline constexpr const char* kItemCollectionAddress = "Data/ItemCollection";
inline constexpr const char* kGemTemplateAddress = "Collectibles/Gem";

} // namespace content
