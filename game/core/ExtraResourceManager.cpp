/*
 * Builds the content lookup tables when the component wakes. Awake pulls three labels through the
 * cached loaders, checks that each asset has the expected type and files it by drop type, ID or
 * paint family. The Find methods then only read those tables, so a lookup never triggers a load.
 */
#include "game/core/ExtraResourceManager.h"
#include "engine/core/Log.h"
#include "game/core/AddressedService.h"

namespace game {

ExtraResourceManager& ExtraResourceManager::Instance() {
    if (!_instance) _instance = &CreateAddressedService<ExtraResourceManager>(Address);
    return *_instance;
}

void ExtraResourceManager::Awake() {
    // Registering here also covers an object that wakes without Instance() having created it.
    _instance = this;
    engine::DontDestroyOnLoad(GetGameObject());

    for (engine::GameObject* t : LoadTemplates("Collectible")) {
        auto* c = t->GetComponent<ExtraCollectible>();
        if (!c) {
            engine::Log::Error("collectible template \"{}\" has no ExtraCollectible; skipped", t->Name());
            continue;
        }
        collectibleDict[c->type].emplace_back(c);
    }
    for (engine::GameObject* t : LoadTemplates("CharacterModel")) {
        auto* m = t->GetComponent<CharacterModelInfo>();
        if (!m) {
            engine::Log::Error("character template \"{}\" has no CharacterModelInfo; skipped", t->Name());
            continue;
        }
        const std::string& id = m->itemInfo.ID;
        // The first template to claim an ID keeps it, because emplace leaves an existing entry
        // alone. With two templates named "Char00", the second is logged and dropped.
        if (!characterModels.emplace(id, m).second)
            engine::Log::Error("character ID \"{}\" of \"{}\" is already taken by \"{}\"; skipped", id,
                               t->Name(), characterModels[id]->GetGameObject().Name());
    }
    for (engine::DataAsset* a : LoadDataAssets("WeaponSkin")) {
        auto* skin = dynamic_cast<WeaponSkinItem*>(a);
        if (!skin) continue;
        // IDs need to be unique only within a family, so two families may each have a paint with
        // the same ID.
        auto& family = weaponSkins[skin->type];
        if (!family.emplace(skin->itemInfo.ID, skin).second)
            engine::Log::Error("weapon skin ID \"{}\" is used twice for {}; \"{}\" skipped",
                               skin->itemInfo.ID, WeaponSkinTypeName(skin->type), skin->Name());
    }
}

std::vector<engine::GameObject*> ExtraResourceManager::LoadTemplates(const std::string& tag) {
    auto it = cache.find(tag);
    if (it == cache.end()) {
        LoadedResource record;
        // Engaging the optional before the loop records which kind the label was loaded as, and
        // caches a label with no assets as an empty list, so it is not loaded again.
        record.templateData.emplace();
        for (engine::GameObject* g : engine::Assets::Shared().LoadTemplatesByLabel(tag))
            record.templateData->emplace_back(g);
        it = cache.emplace(tag, std::move(record)).first;
    }
    std::vector<engine::GameObject*> out;
    // The first load fixes a label's kind; asking for the other kind later gives an empty list,
    // not a second load.
    if (!it->second.templateData) {
        engine::Log::Warning("label \"{}\" was loaded as data assets, not templates", tag);
        return out;
    }
    // Entries whose object is gone are left out, so the result may be shorter than the cached list
    // but holds no nulls.
    for (const auto& r : *it->second.templateData)
        if (r) out.push_back(r.Get());
    return out;
}

std::vector<engine::DataAsset*> ExtraResourceManager::LoadDataAssets(const std::string& tag) {
    auto it = cache.find(tag);
    if (it == cache.end()) {
        LoadedResource record;
        record.assetData.emplace();
        for (engine::DataAsset* a : engine::Assets::Shared().LoadDataByLabel(tag))
            record.assetData->emplace_back(a);
        it = cache.emplace(tag, std::move(record)).first;
    }
    std::vector<engine::DataAsset*> out;
    if (!it->second.assetData) {
        engine::Log::Warning("label \"{}\" was loaded as templates, not data assets", tag);
        return out;
    }
    for (const auto& r : *it->second.assetData)
        if (r) out.push_back(r.Get());
    return out;
}

CharacterModelInfo* ExtraResourceManager::FindCharacterModel(const std::string& id) const {
    auto it = characterModels.find(id);
    return it == characterModels.end() ? nullptr : it->second.Get();
}

WeaponSkinItem* ExtraResourceManager::FindWeaponSkin(WeaponSkinType type, const std::string& id) const {
    auto family = weaponSkins.find(type);
    // Using find keeps a query for an unknown family from adding an empty one, which operator[]
    // would do.
    if (family == weaponSkins.end()) return nullptr;
    auto it = family->second.find(id);
    return it == family->second.end() ? nullptr : it->second.Get();
}

} // namespace game
