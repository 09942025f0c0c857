#pragma once
// The main menu scene's controller: the selected character on its podium with idle poses,
// the other characters around it, the panels that slide in and out for the windows opened
// over the menu, and the start of the stage.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include <map>
#include <string>

namespace engine {
class Button;
class GameObject;
class Transform;
class TweenAnimation;
} // namespace engine

namespace game {

class CharacterModelInfo;
class LobbyCharacterRandom;
class MenuWindow;
class SettingUI;

class MainMenu : public engine::Component {
public:
    static MainMenu* Instance();

    engine::Ref<engine::TweenAnimation> leftSideAnim, rightSideAnim, playBtnAnim;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::GameObject> playBtnPointer, playBtnBorder, loadingCanvas;
    engine::Ref<MenuWindow> CharacterSelectionUI, dailyRewardWindow, dailyQuestUI;
    engine::Ref<SettingUI> settingUI;
    engine::Ref<engine::Transform> previewPos;
    engine::Ref<engine::TweenAnimation> camCloseUp;
    engine::Ref<LobbyCharacterRandom> lobbyCharacterRandom;
    std::map<std::string, engine::Ref<engine::GameObject>> cachedModel;
    engine::Ref<engine::GameObject> currentModel;
    int currentPose = 0;
    int totalPose = 5;

    void Awake() override;
    void Start() override;

    void ShowMenu();
    void HideMenu();
    void ClosePopUp();
    void SwitchModel(CharacterModelInfo& target);
    void ChangePose(bool random);
    void SwitchCloseUpView(bool zoom);
    bool IsPointerOverUIObject() const;
    void Play();

    // The copy shown on the podium plays "Idle" at the current pose.
    static void PlayIdlePose(engine::GameObject& model, int pose);
    // A copy of `target` under `parent`, cached per character ID; null when it cannot be made.
    static engine::GameObject* CachedCopy(std::map<std::string, engine::Ref<engine::GameObject>>& cache,
                                          CharacterModelInfo& target, engine::Transform& parent);

private:
    engine::Routine LoadStageAtEndOfFrame();
    engine::Connection playOnClick;
    static engine::Ref<MainMenu> _instance;
};

} // namespace game
