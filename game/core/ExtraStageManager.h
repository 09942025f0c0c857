#pragma once
// Owner of one visit to a map: at the start it reloads the profile and sets the player up,
// deals the day's gem pickups and picks a sky; it pauses and resumes play by the time scale,
// revives the player and saves before leaving for another scene. Other components reach the
// stage's player, HUD root and spawn point through it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/catalog/GemCollectible.h"
#include <string>
#include <vector>

namespace kits {
class HealthController;
class ItemManager;
} // namespace kits

namespace game {

class ExtraPlayerControl;
class UIControl;

class ExtraStageManager : public engine::Component {
public:
    static constexpr float pauseTimeScale = 0.001f;
    static constexpr double invulnerableSeconds = 10;

    // The stage manager of the loaded stage, found in the loaded scenes; null outside a stage.
    static ExtraStageManager* Instance();
    static bool HaveInstance();

    void PauseStage() { SetTimeScale(pauseTimeScale); }
    void ResumeStage() { SetTimeScale(1); }
    void SetTimeScale(float scale);
    // Saves, shows the loading cover and replaces the loaded scenes by `stageName`.
    void LoadStage(const std::string& stageName);
    // With a reward: full health where the player stands. Without: back to the spawn point
    // with the saved profile (and its death penalty) reloaded.
    void RevivePlayer(bool reward);

    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<ExtraPlayerControl> player;
    // The player's object, registered with `player`: the stage and the profile reach the
    // kit's parts on it without depending on the player controller's subsystem.
    engine::Ref<engine::GameObject> playerObject;
    kits::HealthController* PlayerHealth() const;
    kits::ItemManager* PlayerItems() const;
    engine::Ref<game::UIControl> UIControl;               // the HUD root stores itself here
    std::vector<engine::Ref<engine::Material>> skyboxMat; // skies the stage can show
    engine::WaitForSeconds waitOneSecond{1.0};
    int maxGem = 10;
    std::vector<engine::Ref<GemCollectible>> gemCollectibles; // gemCollectibles[i]->index == i

    void Awake() override;
    void Start() override;

private:
    void DealGems();
    // A random sky of skyboxMat other than the current one; the current one stays when no
    // other is on the list.
    void ChangeSky();
    engine::Routine HideLoadingCover();
    engine::Routine SaveAtEndOfFrame();
    engine::Routine LoadAtEndOfFrame(std::string stageName);
    engine::Routine Invulnerability();
    engine::Routine TrialAfterRevive();

    static inline engine::Ref<ExtraStageManager> _instance;
};

} // namespace game
