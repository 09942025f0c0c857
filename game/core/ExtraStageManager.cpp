#include "game/core/ExtraStageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/UIControl.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"

namespace game {

ExtraStageManager* ExtraStageManager::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<ExtraStageManager>();
    return _instance.Get();
}

bool ExtraStageManager::HaveInstance() {
    return bool(_instance);
}

void ExtraStageManager::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

void ExtraStageManager::Awake() {
    SetTimeScale(1);
    _instance = this;
    StartRoutine(HideLoadingCover());
}

void ExtraStageManager::Start() {
    ExtraDataManager& profile = ExtraDataManager::Instance();
    profile.LoadGame(true);
    DealGems();
    // Until the first air drop has been shown the scene keeps the sky it was made with.
    if (engine::Prefs::Shared().HasKey("TutorialShown") && !skyboxMat.empty())
        engine::RenderSettings::Get().skybox =
            skyboxMat[size_t(engine::Random::Shared().Range(0, int(skyboxMat.size())))];
}

void ExtraStageManager::DealGems() {
    ExtraDataManager& profile = ExtraDataManager::Instance();
    for (auto& gem : gemCollectibles)
        if (gem) gem->GetGameObject().SetActive(false);
    if (!profile.GetGemData()) {
        std::vector<int> list(gemCollectibles.size());
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = int(i);
        while (int(list.size()) > maxGem)
            list.erase(list.begin() + engine::Random::Shared().Range(0, int(list.size())));
        profile.UpdateGemData(std::move(list));
        StartRoutine(SaveAtEndOfFrame());
    }
    // A saved list may name pickups this map lacks (the map changed); they are dropped from
    // the profile's list, so they are neither reported nor saved again at every stage start.
    std::vector<int>& list = *profile.GetGemData();
    std::vector<bool> shown(gemCollectibles.size());
    std::size_t kept = 0;
    for (int index : list) {
        const bool here = index >= 0 && index < int(gemCollectibles.size()) && gemCollectibles[size_t(index)];
        if (!here || shown[size_t(index)]) continue;
        shown[size_t(index)] = true;
        gemCollectibles[size_t(index)]->GetGameObject().SetActive(true);
        list[kept++] = index;
    }
    if (kept < list.size()) {
        engine::Log::Warning("{} saved gem pickups of {} are not in this map or repeat; dropped",
                             list.size() - kept, engine::Engine::Get().GetScenes().ActiveSceneName());
        list.resize(kept);
    }
}

void ExtraStageManager::LoadStage(const std::string& stageName) {
    ExtraDataManager::Instance().SaveGame();
    if (UIControl) UIControl->LoadingVisual(true);
    StartRoutine(LoadAtEndOfFrame(stageName));
}

void ExtraStageManager::RevivePlayer(bool reward) {
    StartRoutine(Invulnerability());
    if (reward) {
        if (kits::HealthController* health = PlayerHealth()) health->AddHealth(health->MaxHealth());
        ExtraDataManager::Instance().SaveGame();
        return;
    }
    ChangeSky();
    ExtraDataManager::Instance().LoadGame(true);
    // The running quest line is stopped here once missions exist.
    if (playerObject && spawnPoint) playerObject->GetTransform().SetPosition(spawnPoint->Position());
    StartRoutine(TrialAfterRevive());
}

void ExtraStageManager::ChangeSky() {
    engine::Ref<engine::Material>& sky = engine::RenderSettings::Get().skybox;
    std::vector<engine::Material*> others;
    for (auto& m : skyboxMat)
        if (m && m != sky) others.push_back(m.Get());
    if (others.empty()) return;
    // Drawing among the others is what drawing again until the sky differs comes to.
    sky = others[size_t(engine::Random::Shared().Range(0, int(others.size())))];
}

engine::Routine ExtraStageManager::HideLoadingCover() {
    co_await engine::WaitForSecondsRealtime{0.75};
    if (UIControl) UIControl->LoadingVisual(false);
}

engine::Routine ExtraStageManager::SaveAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    ExtraDataManager::Instance().SaveGame();
}

engine::Routine ExtraStageManager::LoadAtEndOfFrame(std::string stageName) {
    co_await engine::EndOfFrame{};
    engine::Engine::Get().GetScenes().LoadScene(stageName);
}

engine::Routine ExtraStageManager::Invulnerability() {
    engine::Ref<kits::HealthController> health = PlayerHealth();
    if (!health) co_return;
    health->isImmortal = true;
    co_await engine::WaitForSeconds{invulnerableSeconds};
    if (health) health->isImmortal = false;
}

engine::Routine ExtraStageManager::TrialAfterRevive() {
    co_await engine::EndOfFrame{};
    // The wait for the get-up animation's movement lock, the switch back to the profile's
    // character and the trial offer join here with the character controller and the trial UI.
    // The bare-handed slot again, as the player controller's ResetItemSlot does.
    if (kits::ItemManager* items = PlayerItems())
        if (!items->equipAreas.empty() && items->equipAreas[0].indexOfEquippedItem != 0)
            items->SetEquipSlot(0, 0);
}

kits::HealthController* ExtraStageManager::PlayerHealth() const {
    return playerObject ? playerObject->GetComponent<kits::HealthController>() : nullptr;
}

kits::ItemManager* ExtraStageManager::PlayerItems() const {
    return playerObject ? playerObject->GetComponent<kits::ItemManager>() : nullptr;
}

} // namespace game
