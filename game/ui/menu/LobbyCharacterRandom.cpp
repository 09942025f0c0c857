/*
 * Deals characters to the stands around the podium. Awake collects the stands from the direct
 * children and hides the group, so nothing shows until Activate runs. Activate makes a fresh
 * random deal on every call, and Deactivate only hides the group, leaving the stands' cached
 * copies in place.
 */
#include "game/ui/menu/LobbyCharacterRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraResourceManager.h"
#include "game/ui/menu/LobbySubCharacter.h"

namespace game {

void LobbyCharacterRandom::Awake() {
    subCharacters.clear();
    for (auto& t : GetGameObject().Children())
        if (auto* sub = t->GetComponent<LobbySubCharacter>()) subCharacters.emplace_back(sub);
    GetGameObject().SetActive(false);
}

void LobbyCharacterRandom::Activate() {
    GetGameObject().SetActive(true);
    std::vector<CharacterModelInfo*> models;
    for (auto& [id, model] : ExtraResourceManager::Instance().characterModels)
        if (model) models.push_back(model.Get());
    const std::string& current = ExtraDataManager::Instance().CurrentModelID();
    // Holds the indexes still undrawn. With models A, B and C, B selected and three stands, two
    // stands get A and C in random order, B is discarded when drawn, and the third stand is
    // hidden.
    std::vector<size_t> positions(models.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = i;
    for (auto& sub : subCharacters) {
        if (!sub) continue;
        CharacterModelInfo* chosen = nullptr;
        // Draw positions until one holds a character other than the selected one; a model
        // is drawn at most once, so none repeats.
        while (!positions.empty() && !chosen) {
            const size_t pick = size_t(engine::Random::Shared().Range(0, int(positions.size())));
            CharacterModelInfo* model = models[positions[pick]];
            positions.erase(positions.begin() + long(pick));
            if (model->itemInfo.ID != current) chosen = model;
        }
        if (!chosen) {
            // Fewer characters than positions: the rest of the stands stay empty.
            engine::Log::Warning("main menu: not enough characters for every stand around the podium");
            sub->GetGameObject().SetActive(false);
            continue;
        }
        // A stand hidden by an earlier, shorter deal has to be shown again.
        sub->GetGameObject().SetActive(true);
        sub->SetUp(*chosen);
    }
}

void LobbyCharacterRandom::Deactivate() {
    GetGameObject().SetActive(false);
}

} // namespace game
