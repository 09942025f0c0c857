/*
 * Runs the menu scene through one shared instance, which Awake publishes and the tap targets look
 * up. Character copies are made once per ID and afterwards only switched on and off; the side
 * stands use the same helper with caches of their own. The pose number lives here rather than on
 * the model, so it carries over when the podium character changes. Play shows the loading canvas
 * and leaves the scene load to a routine.
 */
#include "game/ui/menu/MainMenu.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/core/ExtraDataManager.h"
#include "game/ui/MenuWindow.h"
#include "game/ui/menu/LobbyCharacterRandom.h"
#include "game/ui/menu/MenuPointer.h"
#include "game/ui/settings/SettingUI.h"

namespace game {

engine::Ref<MainMenu> MainMenu::_instance;

MainMenu* MainMenu::Instance() {
    return _instance.Get();
}

void MainMenu::Awake() {
    // The time scale is global, so a value set elsewhere would otherwise still apply in the menu.
    engine::Time::SetTimeScale(1);
    _instance = this;
}

void MainMenu::Start() {
    if (playButton) playOnClick = playButton->onClick.Connect([this] { Play(); });
    if (CharacterModelInfo* model = ExtraDataManager::Instance().CurrentModel())
        SwitchModel(*model);
    else
        engine::Log::Error("main menu: the current character \"{}\" is not in the registry",
                           ExtraDataManager::Instance().CurrentModelID());
    ShowMenu();
    // Comes after the model switch so that there is a podium copy to play the random first pose.
    ChangePose(true);
    // Play writes this key, so the hints around the button show only until the first start; its
    // presence counts, not its value.
    if (engine::Prefs::Shared().HasKey("FirstTimeOpen")) {
        if (playBtnPointer) playBtnPointer->SetActive(false);
        if (playBtnBorder) playBtnBorder->SetActive(false);
    }
}

void MainMenu::ShowMenu() {
    if (lobbyCharacterRandom) lobbyCharacterRandom->Activate();
    for (auto* anim : {leftSideAnim.Get(), rightSideAnim.Get(), playBtnAnim.Get()})
        if (anim) {
            anim->Restart();
            anim->PlayForward();
        }
}

void MainMenu::HideMenu() {
    if (lobbyCharacterRandom) lobbyCharacterRandom->Deactivate();
    for (auto* anim : {leftSideAnim.Get(), rightSideAnim.Get(), playBtnAnim.Get()})
        if (anim) anim->PlayBackwards();
    ClosePopUp();
}

void MainMenu::ClosePopUp() {
    for (auto* window : {dailyRewardWindow.Get(), dailyQuestUI.Get()})
        if (window) window->Close();
    if (settingUI && settingUI->IsOpen()) settingUI->Close();
}

engine::GameObject* MainMenu::CachedCopy(std::map<std::string, engine::Ref<engine::GameObject>>& cache,
                                         CharacterModelInfo& target, engine::Transform& parent) {
    const std::string& id = target.itemInfo.ID;
    auto it = cache.find(id);
    // An entry whose reference has gone empty counts as a miss, and the new copy replaces it
    // below.
    if (it != cache.end() && it->second) return it->second.Get();
    engine::GameObject* copy = engine::Instantiate(target.GetGameObject(), &parent);
    if (!copy) return nullptr;
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    copy->GetTransform().SetLocalRotation(engine::QuatIdentity());
    cache[id] = copy;
    return copy;
}

void MainMenu::PlayIdlePose(engine::GameObject& model, int pose) {
    auto* animator = model.GetComponentInChildren<engine::Animator>();
    if (!animator) return;
    animator->Play("Idle");
    animator->SetInteger("Pose", pose);
}

void MainMenu::SwitchModel(CharacterModelInfo& target) {
    if (!previewPos) return;
    engine::GameObject* copy = CachedCopy(cachedModel, target, *previewPos);
    if (!copy) return;
    // Choosing the character already on show returns the same copy, which must not be hidden.
    if (currentModel && currentModel.Get() != copy) currentModel->SetActive(false);
    copy->SetActive(true);
    currentModel = copy;
    PlayIdlePose(*copy, currentPose);
}

void MainMenu::ChangePose(bool random) {
    // At least one pose keeps the remainder below from dividing by zero. With 5 poses, pose 4
    // steps to (4 + 1) % 5 = 0.
    const int poses = std::max(1, totalPose);
    currentPose = random ? engine::Random::Shared().Range(0, poses) : (currentPose + 1) % poses;
    if (currentModel) PlayIdlePose(*currentModel, currentPose);
}

void MainMenu::SwitchCloseUpView(bool zoom) {
    if (!camCloseUp) return;
    if (zoom) {
        camCloseUp->Restart();
        camCloseUp->PlayForward();
    } else {
        camCloseUp->PlayBackwards();
    }
}

bool MainMenu::IsPointerOverUIObject() const {
    return MenuPointer::PrimaryOverUI();
}

void MainMenu::Play() {
    engine::Prefs::Shared().SetInt("FirstTimeOpen", 1);
    if (loadingCanvas) loadingCanvas->SetActive(true);
    StartRoutine(LoadStageAtEndOfFrame());
}

engine::Routine MainMenu::LoadStageAtEndOfFrame() {
    // Waits out the frame in which Play showed the loading canvas, so the load does not start in
    // the middle of it.
    co_await engine::EndOfFrame{};
    engine::Engine::Get().GetScenes().LoadScene(2);
}

} // namespace game
