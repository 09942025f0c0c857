#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "game/ui/PauseMenuUI.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UIFocusUtility.h"
#include "kits/character/WeaponDisplay.h"
#include "tests/game/core/GameTest.h"

using namespace engine;
using game::UICanvas;

namespace {

class UiTest : public testing_support::GameTest {
protected:
    // The city with its HUD laid out and the loading cover gone.
    game::UIControl& EnterCity() {
        Load("City");
        E().RunFor(0.8);
        return *game::ExtraStageManager::Instance()->UIControl;
    }
    // A press and release at the centre of `target` on screen, as a finger would.
    void Tap(const Transform& target) {
        const Vector2 at = static_cast<const RectTransform&>(target).ScreenRect().Center();
        E().GetSystem<EventSystem>().PointerDown(0, at);
        E().GetSystem<EventSystem>().PointerUp(0, at);
        Frames(1);
    }
    game::PauseMenuUI& PauseMenu(game::UIControl& hud) {
        return *hud.GetGameObject().GetTransform().Find("PauseMenu")->GetComponent<game::PauseMenuUI>();
    }
    UICanvas& Panel(bool active = true) {
        auto& parent = GameObject::Create("Parent");
        GameObject::Create("Before", parent);
        auto& g = GameObject::Create("Panel", parent);
        GameObject::Create("After", parent);
        g.SetActive(active);
        return g.AddComponent<UICanvas>();
    }
};

TEST_F(UiTest, PanelsRunOneCallbackPerRealTransition) {
    E().GetScenes().CreateEmptyScene("Test");
    UICanvas& panel = Panel();
    std::vector<std::string> calls;
    panel.SetActionOpen([&] { calls.push_back("open"); });
    panel.SetActionClose([&] { calls.push_back("close 1"); });
    panel.SetActionClose([&] { calls.push_back("close 2"); });
    panel.SetActionClose(nullptr);
    EXPECT_FALSE(panel.IsShow()) << "hidden at creation though its object is active";

    panel.Show(false);
    EXPECT_TRUE(calls.empty()) << "hiding a hidden panel runs nothing";
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());

    panel.Show(true);
    EXPECT_EQ(panel.GetTransform().SiblingIndex(), 2) << "brought to the front";
    panel.GetTransform().SetSiblingIndex(0);
    panel.SetActionOpen([&] { calls.push_back("open again"); });
    panel.Show(true);
    EXPECT_EQ(panel.GetTransform().SiblingIndex(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"open"})) << "no change, no callback";

    panel.Show(false);
    panel.Show(true);
    panel.Show(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close 2", "open again", "close 1"}));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    panel.Show(false);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(UiTest, ClosingDeactivatesUnlessOnlyDestructionIsAsked) {
    E().GetScenes().CreateEmptyScene("Test");
    struct Case {
        bool disable, destroy, survives;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, false, true},
                         Case{false, true, false}}) {
        UICanvas& panel = Panel(false);
        panel.isDisableWhenClosed = c.disable;
        panel.isDestroyWhenClosed = c.destroy;
        Ref<GameObject> object(&panel.GetGameObject());
        panel.Show(true);
        EXPECT_TRUE(object->ActiveSelf());
        panel.Show(false);
        Frames(1);
        EXPECT_EQ(bool(object), c.survives) << c.disable << c.destroy;
        if (object) {
            EXPECT_FALSE(object->ActiveSelf());
        }
    }
}

TEST_F(UiTest, ThePauseMenuPausesResumesAndLeavesForTheMenu) {
    game::UIControl& hud = EnterCity();
    game::PauseMenuUI& menu = PauseMenu(hud);
    EXPECT_FALSE(menu.GetGameObject().ActiveSelf()) << "hidden at creation";
    EXPECT_FALSE(hud.IsExclusiveUIShowing());

    Tap(menu.pauseButton->GetTransform());
    EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.001f);
    EXPECT_TRUE(game::GlobalAudioManager::Instance().SingleAudio->IsPlaying()) << "the click";
    EXPECT_TRUE(hud.IsExclusiveUIShowing());
    Tap(menu.resumeButton->GetTransform());
    EXPECT_FALSE(menu.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);

    Tap(menu.pauseButton->GetTransform());
    Tap(menu.backBtn->GetTransform());
    EXPECT_FALSE(menu.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);

    Tap(menu.pauseButton->GetTransform());
    game::ExtraDataManager::Instance().SetMoney(9);
    Tap(menu.menuButton->GetTransform());
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(ReadSave()["money"], 9);
}

TEST_F(UiTest, TheSpotlightLiftsAButtonAndPressingItPutsEverythingBack) {
    game::UIControl& hud = EnterCity();
    game::UIFocusUtility& focus = *hud.uIFocusUtility;
    engine::Button& pause = *PauseMenu(hud).pauseButton;
    Transform& button = pause.GetTransform();
    Transform* home = button.Parent();
    const int index = button.SiblingIndex();
    const Vector3 local = button.LocalPosition();
    const Rect onScreen = static_cast<RectTransform&>(button).ScreenRect();

    focus.SetCanvasOrder(1);
    focus.SetRingColor(Color::White());
    focus.Focus(pause, true, true, false);
    EXPECT_EQ(button.Parent(), &focus.canvas->GetTransform());
    EXPECT_EQ(button.SiblingIndex(), button.Parent()->ChildCount() - 1) << "drawn above the dimming";
    EXPECT_EQ(static_cast<RectTransform&>(button).ScreenRect(), onScreen)
        << "it stays where it was on screen";
    EXPECT_EQ(focus.ring->GetTransform().Parent(), &button);
    EXPECT_TRUE(focus.ring->GetGameObject().ActiveSelf());
    EXPECT_TRUE(focus.pointer->ActiveSelf());
    EXPECT_FALSE(focus.background->GetGameObject().ActiveSelf());
    EXPECT_EQ(focus.canvas->sortingOrder, 1);

    Tap(button);
    EXPECT_EQ(button.Parent(), home);
    EXPECT_EQ(button.SiblingIndex(), index);
    EXPECT_EQ(button.LocalPosition(), local);
    EXPECT_FALSE(focus.ring->GetGameObject().ActiveSelf());
    EXPECT_FALSE(focus.pointer->ActiveSelf());
    EXPECT_EQ(focus.ring->GetTransform().Parent(), &focus.canvas->GetTransform());
    EXPECT_FALSE(focus.lastFocusButton);
    EXPECT_TRUE(PauseMenu(hud).GetGameObject().ActiveSelf()) << "the button's own action still ran";
    Tap(PauseMenu(hud).resumeButton->GetTransform());
    EXPECT_EQ(pause.onClick.Count(), 1) << "the spotlight's listener is gone";
}

TEST_F(UiTest, FocusingAnotherElementRestoresTheFirst) {
    game::UIControl& hud = EnterCity();
    game::UIFocusUtility& focus = *hud.uIFocusUtility;
    Transform& minimap = *hud.minimap;
    Transform& weapon = hud.weaponDisplayUI->GetTransform();
    const int minimapIndex = minimap.SiblingIndex();
    const int weaponIndex = weapon.SiblingIndex();
    focus.Focus(minimap, true, false, true);
    EXPECT_TRUE(focus.background->GetGameObject().ActiveSelf());
    focus.Focus(weapon, false, false, false);
    EXPECT_EQ(minimap.Parent(), &hud.GetTransform());
    EXPECT_EQ(weapon.Parent(), &focus.canvas->GetTransform());
    EXPECT_FALSE(focus.background->GetGameObject().ActiveSelf());
    focus.UnFocus();
    EXPECT_EQ(weapon.Parent(), &hud.GetTransform());
    EXPECT_EQ(weapon.SiblingIndex(), weaponIndex);
    EXPECT_EQ(minimap.SiblingIndex(), minimapIndex);
    EXPECT_FALSE(focus.lastFocusElement);
}

TEST_F(UiTest, TheWeaponPanelNamesTheWeaponJustEquippedThenFades) {
    game::UIControl& hud = EnterCity();
    kits::WeaponDisplay& panel = *hud.weaponDisplayUI;
    kits::ItemManager& items = *panel.itemManager;
    items.SetEquipSlot(0, 1);
    E().RunFor(0.9);
    EXPECT_EQ(panel.label->GetText(), "Pistol");
    EXPECT_FLOAT_EQ(panel.group->alpha, 1);
    E().RunFor(2.5);
    EXPECT_FLOAT_EQ(panel.group->alpha, 0);
    hud.ShowIngameUI(false);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.controlUI->ActiveSelf());
}

} // namespace
