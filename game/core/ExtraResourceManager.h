#pragma once
// The content registry: every collectible template by drop type, every character model by ID
// and every weapon paint by family and ID, loaded once per run from their asset labels.
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/catalog/DropType.h"
#include "game/catalog/ExtraCollectible.h"
#include "game/catalog/WeaponSkinItem.h"
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ExtraResourceManager : public engine::Component {
public:
    static constexpr std::string_view Address = "System/PfResourceManager";
    static ExtraResourceManager& Instance();

    // Label loads, cached by label: a label is only ever loaded as one kind.
    std::vector<engine::GameObject*> LoadTemplates(const std::string& tag);
    std::vector<engine::DataAsset*> LoadDataAssets(const std::string& tag);

    CharacterModelInfo* FindCharacterModel(const std::string& id) const;
    WeaponSkinItem* FindWeaponSkin(WeaponSkinType type, const std::string& id) const;

    std::map<DropType, std::vector<engine::Ref<ExtraCollectible>>> collectibleDict;
    std::map<std::string, engine::Ref<CharacterModelInfo>> characterModels;
    std::map<WeaponSkinType, std::map<std::string, engine::Ref<WeaponSkinItem>>> weaponSkins;

    void Awake() override;

private:
    // The loader keeps every loaded asset for the engine's life, so a record needs no handle.
    struct LoadedResource {
        std::optional<std::vector<engine::Ref<engine::GameObject>>> templateData;
        std::optional<std::vector<engine::Ref<engine::DataAsset>>> assetData;
    };
    std::map<std::string, LoadedResource, std::less<>> cache;

    static inline engine::Ref<ExtraResourceManager> _instance;
};

} // namespace game
