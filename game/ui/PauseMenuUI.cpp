/*
 * Connects four buttons to three handlers, resume and back sharing one, that play the click, show
 * or hide the panel, and pass pausing, resuming or leaving on to the ExtraStageManager. Without a
 * stage manager the panel still opens and closes, and the menu button only clicks.
 */
#include "game/ui/PauseMenuUI.h"
#include "engine/core/GameObject.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/audio/ClickSound.h"

namespace game {

void PauseMenuUI::Awake() {
    if (pauseButton) clicks.push_back(pauseButton->onClick.Connect([this] { OnPauseButton(); }));
    if (resumeButton) clicks.push_back(resumeButton->onClick.Connect([this] { OnResumeButton(); }));
    if (backBtn) clicks.push_back(backBtn->onClick.Connect([this] { OnResumeButton(); }));
    if (menuButton) clicks.push_back(menuButton->onClick.Connect([this] { OnMenuButton(); }));
    // Hidden last, once the clicks are connected; OnPauseButton shows it again.
    GetGameObject().SetActive(false);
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
