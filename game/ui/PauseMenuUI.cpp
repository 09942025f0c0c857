#include "game/ui/PauseMenuUI.h"
#include "engine/core/GameObject.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/audio/ClickSound.h"

namespace game {

void PauseMenuUI::Awake() {
    if (pauseButton) pauseButton->onClick.Add([this] { OnPauseButton(); }, this);
    if (resumeButton) resumeButton->onClick.Add([this] { OnResumeButton(); }, this);
    if (backBtn) backBtn->onClick.Add([this] { OnResumeButton(); }, this);
    if (menuButton) menuButton->onClick.Add([this] { OnMenuButton(); }, this);
    GetGameObject().SetActive(false);
}

void PauseMenuUI::OnDestroy() {
    for (auto* b : {pauseButton.Get(), resumeButton.Get(), backBtn.Get(), menuButton.Get()})
        if (b) b->onClick.RemoveOwner(this);
}

void PauseMenuUI::OnPauseButton() {
    ClickSound::PlayClick();
    GetGameObject().SetActive(true);
    if (ExtraStageManager::HaveInstance()) ExtraStageManager::Instance()->PauseStage();
}

void PauseMenuUI::OnResumeButton() {
    ClickSound::PlayClick();
    if (ExtraStageManager::HaveInstance()) ExtraStageManager::Instance()->ResumeStage();
    GetGameObject().SetActive(false);
}

void PauseMenuUI::OnMenuButton() {
    ClickSound::PlayClick();
    if (ExtraStageManager* stage = ExtraStageManager::Instance()) stage->LoadStage("MainMenu");
}

} // namespace game
