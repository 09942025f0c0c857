/*
 * Works the main menu through taps and checks the play hint, the podium character's poses, the
 * supporting characters and the windows opened over the menu. Each test gets its menu from Menu(),
 * which loads the scene and runs two frames before anything is touched. The selected character
 * comes from ExtraDataManager, and whether play was pressed before comes from the stored
 * preferences, which outlast a restart.
 */
#include "game/ui/menu/MainMenu.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/ExtraDataManager.h"
#include "game/ui/MenuWindow.h"
#include "game/ui/menu/LobbyCharacterRandom.h"
#include "game/ui/menu/LobbySubCharacter.h"
#include "game/ui/menu/MenuPointer.h"
#include "tests/game/core/GameTest.h"
#include <set>

namespace {

class MainMenuTest : public testing_support::GameTest {
protected:
    game::MainMenu& Menu() {
        Load("MainMenu");
        Frames(2);
        game::MainMenu* menu = game::MainMenu::Instance();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // A finger on the podium character, through the camera and the colliders.
    bool TapPodium() {
        engine::Camera* cam = engine::Camera::Main();
        // Aims one unit above the podium's origin, so the point lies on the character standing
        // there and not on the base at its feet.
        const engine::Vector3 p = cam->WorldToScreenPoint(
            engine::GameObject::Find("Podium")->GetTransform().Position() + engine::Vector3(0, 1.0f, 0));
        return game::MenuPointer::TapAt({p.x, p.y});
    }
};

TEST_F(MainMenuTest, PlayHintShowsUntilTheFirstPressOfPlay) {
    game::MainMenu& menu = Menu();
    EXPECT_TRUE(menu.playBtnPointer->ActiveSelf());
    EXPECT_TRUE(menu.playBtnBorder->ActiveSelf());
    ASSERT_TRUE(TapUI("PlayButton"));
    EXPECT_TRUE(menu.loadingCanvas->ActiveSelf());
    Frames(2);
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "City");
    // This stored value is what the second half relies on: it outlives the engine and keeps the
    // hint away in the next run.
    EXPECT_EQ(engine::Prefs::Shared().GetInt("FirstTimeOpen"), 1);

    Restart();
    // The menu is fetched anew, because the earlier reference belongs to the engine that Restart()
    // ended.
    game::MainMenu& again = Menu();
    EXPECT_FALSE(again.playBtnPointer->ActiveSelf());
    EXPECT_FALSE(again.playBtnBorder->ActiveSelf());
}

TEST_F(MainMenuTest, PodiumTapsCycleThePosesAtMostOncePerCoolDown) {
    game::MainMenu& menu = Menu();
    const int first = menu.currentPose;
    ASSERT_GE(first, 0);
    ASSERT_LT(first, menu.totalPose);
    ASSERT_TRUE(TapPodium());
    // Poses wrap round after the fifth: from pose 4 the next one is 0.
    EXPECT_EQ(menu.currentPose, (first + 1) % 5);
    TapPodium();
    Frames(5);
    TapPodium();
    EXPECT_EQ(menu.currentPose, (first + 1) % 5) << "taps within 0.3 s change nothing";
    // With the five frames above, more than 0.3 s has now passed since the tap that counted, so
    // the next one is accepted.
    E().RunFor(0.3);
    TapPodium();
    EXPECT_EQ(menu.currentPose, (first + 2) % 5);
    // Five taps 0.31 s apart all count and make one full round. Starting from first = 3, the pose
    // was 0 before the loop and is 0 again after it, which (3 + 7) % 5 gives.
    for (int i = 0; i < 5; ++i) {
        E().RunFor(0.31);
        TapPodium();
    }
    EXPECT_EQ(menu.currentPose, (first + 7) % 5);
}

TEST_F(MainMenuTest, OtherCharactersNeverShowTheSelectedOneNorRepeat) {
    game::MainMenu& menu = Menu();
    for (const char* selected : {"Char00", "Char03", "Char05"}) {
        game::ExtraDataManager::Instance().SetCurrentModelID(selected);
        // One activation could avoid a clash by luck, so the choice is repeated 25 times for each
        // selected character.
        for (int round = 0; round < 25; ++round) {
            menu.lobbyCharacterRandom->Activate();
            std::set<std::string> seen;
            for (auto& sub : menu.lobbyCharacterRandom->subCharacters) {
                ASSERT_TRUE(sub);
                EXPECT_NE(sub->currentID, selected);
                // insert() reports false in second when the ID is already in the set, which is how
                // a repeat within one round is found.
                EXPECT_TRUE(seen.insert(sub->currentID).second) << sub->currentID << " shown twice";
                ASSERT_TRUE(sub->currentModel);
                EXPECT_TRUE(sub->currentModel->ActiveInHierarchy());
            }
        }
    }
}

TEST_F(MainMenuTest, WindowsOverTheMenuCloseEachOtherAndHideTheMenu) {
    game::MainMenu& menu = Menu();
    ASSERT_TRUE(TapUI("DailyRewardButton"));
    EXPECT_TRUE(menu.dailyRewardWindow->IsOpen());
    // The daily reward window is deliberately left open, so that opening the next one has to close
    // it.
    ASSERT_TRUE(TapUI("DailyQuestButton"));
    EXPECT_TRUE(menu.dailyQuestUI->IsOpen());
    EXPECT_FALSE(menu.dailyRewardWindow->IsOpen());
    ASSERT_TRUE(TapUI("CharactersButton"));
    EXPECT_TRUE(menu.CharacterSelectionUI->IsOpen());
    EXPECT_FALSE(menu.dailyQuestUI->IsOpen());
    EXPECT_FALSE(menu.lobbyCharacterRandom->GetGameObject().ActiveSelf())
        << "the menu hides behind the window";
    // Closing the window must also bring back the menu objects that it hid.
    menu.CharacterSelectionUI->Close();
    EXPECT_TRUE(menu.lobbyCharacterRandom->GetGameObject().ActiveSelf());
}

} // namespace
