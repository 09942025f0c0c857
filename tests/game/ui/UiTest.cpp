/*
 * Covers the in-game interface: the open and close rules of UICanvas panels, the pause menu, the
 * spotlight that lifts an element above the rest of the HUD, and the weapon panel. Panel tests
 * build small objects in an empty scene, while the others enter the city and use its real HUD. The
 * spotlight moves its target to another parent, so those tests record the target's place
 * beforehand and compare it once the focus ends. Many checks follow a frame or more of running,
 * since following, fading and destruction happen over frames.
 */
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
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
        EventSystem::Get().PointerDown(0, at);
        EventSystem::Get().PointerUp(0, at);
        // The frame lets the result of the tap settle before the caller checks it, such as the
        // scene change after the menu button.
        Frames(1);
    }
    game::PauseMenuUI& PauseMenu(game::UIControl& hud) {
        return *hud.GetGameObject().GetTransform().Find("PauseMenu")->GetComponent<game::PauseMenuUI>();
    }
    // Puts the panel between two siblings, at index 1 of 0 to 2, so that being brought to the
    // front is visible as a move to index 2.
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
    // Callbacks wait until a real transition uses them up, and the one added last goes first: the
    // first close runs "close 2" and the second runs "close 1". The null added after them must not
    // take a turn.
    panel.SetActionOpen([&] { calls.push_back("open"); });
    panel.SetActionClose([&] { calls.push_back("close 1"); });
    panel.SetActionClose([&] { calls.push_back("close 2"); });
    panel.SetActionClose(nullptr);
    EXPECT_FALSE(panel.IsShow()) << "hidden at creation though its object is active";

    panel.Show(false);
    EXPECT_TRUE(calls.empty()) << "hiding a hidden panel runs nothing";
    // The panel counts as hidden already, so Show(false) must not even switch off its object,
    // which is still active from creation.
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());

    panel.Show(true);
    EXPECT_EQ(panel.GetTransform().SiblingIndex(), 2) << "brought to the front";
    // Sent to the back by hand, so the next call shows that Show(true) on an open panel still
    // raises it, though it runs no callback.
    panel.GetTransform().SetSiblingIndex(0);
    // Added while the panel is open, this one has to wait for the next real opening.
    panel.SetActionOpen([&] { calls.push_back("open again"); });
    panel.Show(true);
    EXPECT_EQ(panel.GetTransform().SiblingIndex(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"open"})) << "no change, no callback";

    panel.Show(false);
    panel.Show(true);
    panel.Show(false);
    // Three more transitions follow the first "open": a close, an opening and a close, each using
    // one waiting callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close 2", "open again", "close 1"}));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    // Hiding it once more is no transition, so the list stays at four entries.
    panel.Show(false);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(UiTest, ClosingDeactivatesUnlessOnlyDestructionIsAsked) {
    E().GetScenes().CreateEmptyScene("Test");
    struct Case {
        bool disable, destroy, survives;
    };
    // The object is destroyed only when destruction is asked for and disabling is not. With both
    // flags set disabling wins, and with neither set the object is still switched off.
    for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, false, true},
                         Case{false, true, false}}) {
        UICanvas& panel = Panel(false);
        panel.isDisableWhenClosed = c.disable;
        panel.isDestroyWhenClosed = c.destroy;
        // The Ref lets the loop ask whether the object still exists; the `panel` reference must
        // not be used once it has been destroyed.
        Ref<GameObject> object(&panel.GetGameObject());
        panel.Show(true);
        EXPECT_TRUE(object->ActiveSelf());
        panel.Show(false);
        // Destruction takes effect at the end of a frame, so one has to run before the Ref is
        // tested.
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
    // Pausing slows time to a thousandth and does not stop it: one real second moves the game on
    // by a millisecond.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.001f);
    EXPECT_TRUE(game::GlobalAudioManager::Instance().SingleAudio->IsPlaying()) << "the click";
    EXPECT_TRUE(hud.IsExclusiveUIShowing());
    Tap(menu.resumeButton->GetTransform());
    EXPECT_FALSE(menu.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);

    // The back button must close the menu and restore normal time just as the resume button does.
    Tap(menu.pauseButton->GetTransform());
    Tap(menu.backBtn->GetTransform());
    EXPECT_FALSE(menu.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);

    Tap(menu.pauseButton->GetTransform());
    // Changed just before leaving, so finding 9 in the save shows that it was written on or after
    // this change.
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
    // Parent, sibling index and local position together describe the button's place in the HUD;
    // all three must be the same after the focus ends.
    Transform* home = button.Parent();
    const int index = button.SiblingIndex();
    const Vector3 local = button.LocalPosition();
    const Rect onScreen = static_cast<RectTransform&>(button).ScreenRect();

    focus.SetCanvasOrder(1);
    focus.SetRingColor(Color::White());
    // The last argument asks for the dimming behind the target; it is false here, so the
    // background must stay off.
    focus.Focus(pause, true, true, false);
    EXPECT_EQ(button.Parent(), &focus.canvas->GetTransform());
    // Later siblings are drawn over earlier ones, so the last place puts the button on top of the
    // overlay.
    EXPECT_EQ(button.SiblingIndex(), button.Parent()->ChildCount() - 1) << "drawn above the dimming";
    // The button has a new parent, so its local position may differ, but its rectangle on screen
    // must not.
    EXPECT_EQ(static_cast<RectTransform&>(button).ScreenRect(), onScreen)
        << "it stays where it was on screen";
    EXPECT_EQ(focus.ring->GetTransform().Parent(), &focus.canvas->GetTransform())
        << "the ring frames the button from the overlay, not as its child";
    EXPECT_TRUE(focus.ring->GetGameObject().ActiveSelf());
    EXPECT_TRUE(focus.pointer->ActiveSelf());
    EXPECT_FALSE(focus.background->GetGameObject().ActiveSelf());
    EXPECT_EQ(focus.canvas->sortingOrder, 1);

    // One tap does two jobs: it ends the spotlight and still triggers the button's own action,
    // which opens the pause menu.
    Tap(button);
    EXPECT_EQ(button.Parent(), home);
    EXPECT_EQ(button.SiblingIndex(), index);
    EXPECT_EQ(button.LocalPosition(), local);
    EXPECT_FALSE(focus.ring->GetGameObject().ActiveSelf());
    EXPECT_FALSE(focus.pointer->ActiveSelf());
    EXPECT_EQ(focus.ring->GetTransform().Parent(), &focus.canvas->GetTransform());
    EXPECT_FALSE(focus.lastFocusButton);
    EXPECT_TRUE(PauseMenu(hud).GetGameObject().ActiveSelf()) << "the button's own action still ran";
    // Closes the pause menu that the same tap opened.
    Tap(PauseMenu(hud).resumeButton->GetTransform());
    // The one listener left is the button's own. A spotlight listener left behind would make the
    // count 2 and would run again on later presses.
    EXPECT_EQ(pause.onClick.Count(), 1) << "the spotlight's listener is gone";
}

// Whether any drawn part of the ring or the arrow overlaps the inside of `target`.
bool CoversPartOf(const game::UIFocusUtility& focus, const RectTransform& target) {
    const Rect t = target.ScreenRect();
    // The ring and the arrow are each made of several images, so the parts are tested one by one:
    // a box round the whole ring would take in the target and always overlap it.
    std::vector<Image*> parts = focus.ring->GetGameObject().GetComponentsInChildren<Image>();
    for (Image* i : focus.pointer->GetComponentsInChildren<Image>())
        parts.push_back(i);
    for (const Image* part : parts) {
        const Rect r = part->GetRectTransform().ScreenRect();
        // The comparisons are strict, so touching edges do not count. With a target starting at x
        // = 100, a part that ends at exactly 100 fails 100 < 100 and covers nothing.
        if (r.x < t.x + t.width && t.x < r.x + r.width && r.y < t.y + t.height && t.y < r.y + r.height)
            return true;
    }
    return false;
}

TEST_F(UiTest, TheSpotlightFramesItsTargetWithoutCoveringItAndOutlivesIt) {
    game::UIControl& hud = EnterCity();
    game::UIFocusUtility& focus = *hud.uIFocusUtility;
    auto& pause = static_cast<RectTransform&>(PauseMenu(hud).pauseButton->GetTransform());
    auto& minimap = static_cast<RectTransform&>(*hud.minimap);
    EventSystem& events = EventSystem::Get();

    for (RectTransform* target : {&pause, &minimap}) {
        // No UnFocus() comes between the two rounds, so focusing the minimap also has to release
        // the button. Only the minimap is given the dimming.
        focus.Focus(*target, true, true, target == &minimap);
        Frames(1);
        // The minimap takes no taps, so only the button can answer for what a tap would reach.
        if (target == &pause) {
            EXPECT_TRUE(events.IsUncovered(*target));
        }
        EXPECT_EQ(target->SiblingIndex(), focus.canvas->GetTransform().ChildCount() - 1)
            << "drawn above the dimming, the ring and the arrow";
        EXPECT_FALSE(CoversPartOf(focus, *target)) << target->GetGameObject().Name();
        EXPECT_FALSE(focus.ring->IsChildOf(*target));
        EXPECT_FALSE(focus.pointer->GetTransform().IsChildOf(*target));
        const Rect frame = focus.ring->ScreenRect();
        const Rect inside = target->ScreenRect();
        // The ring's rectangle must reach past the target on all four sides, while the check above
        // makes sure that none of its parts lies over the target.
        EXPECT_LT(frame.x, inside.x);
        EXPECT_GT(frame.x + frame.width, inside.x + inside.width) << "the ring goes all round";
        EXPECT_LT(frame.y, inside.y);
        EXPECT_GT(frame.y + frame.height, inside.y + inside.height);
    }

    // The ring and the arrow follow the target as it moves.
    minimap.SetPosition(minimap.Position() + Vector3(-200, -100, 0));
    Frames(1);
    EXPECT_FALSE(CoversPartOf(focus, minimap));
    EXPECT_NEAR(focus.ring->ScreenRect().Center().x, minimap.ScreenRect().Center().x, 0.5f);
    EXPECT_NEAR(focus.ring->ScreenRect().Center().y, minimap.ScreenRect().Center().y, 0.5f);

    // A destroyed target takes nothing of the spotlight with it.
    Destroy(&minimap.GetGameObject());
    Frames(2); // gone at the end of the first frame, noticed in the next
    ASSERT_TRUE(focus.ring);
    ASSERT_TRUE(focus.pointer);
    EXPECT_FALSE(focus.ring->GetGameObject().ActiveSelf());
    EXPECT_FALSE(focus.background->GetGameObject().ActiveSelf()) << "no dimming left behind";
    EXPECT_FALSE(focus.lastFocusElement);
    // The spotlight must still work for another target after losing one, with nothing of the lost
    // focus in the way.
    focus.Focus(*PauseMenu(hud).pauseButton, true, true, false);
    Frames(1);
    EXPECT_TRUE(focus.ring->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(focus.pointer->ActiveInHierarchy());
    EXPECT_TRUE(events.IsUncovered(pause));
    EXPECT_FALSE(CoversPartOf(focus, pause));
}

TEST_F(UiTest, FocusingAnotherElementRestoresTheFirst) {
    game::UIControl& hud = EnterCity();
    game::UIFocusUtility& focus = *hud.uIFocusUtility;
    Transform& minimap = *hud.minimap;
    Transform& weapon = hud.weaponDisplayUI->GetTransform();
    // Both indexes are read before either element leaves the HUD, because taking one out moves the
    // siblings behind it forward.
    const int minimapIndex = minimap.SiblingIndex();
    const int weaponIndex = weapon.SiblingIndex();
    focus.Focus(minimap, true, false, true);
    EXPECT_TRUE(focus.background->GetGameObject().ActiveSelf());
    // Even with all the extras switched off the element is lifted onto the overlay, and the
    // dimming from the minimap's focus has to go.
    focus.Focus(weapon, false, false, false);
    // Focusing the weapon panel has already sent the minimap home, before any call to UnFocus().
    EXPECT_EQ(minimap.Parent(), &hud.GetTransform());
    EXPECT_EQ(weapon.Parent(), &focus.canvas->GetTransform());
    EXPECT_FALSE(focus.background->GetGameObject().ActiveSelf());
    focus.UnFocus();
    EXPECT_EQ(weapon.Parent(), &hud.GetTransform());
    EXPECT_EQ(weapon.SiblingIndex(), weaponIndex);
    // The minimap's index is compared only now that both are back, since it could be one lower
    // while the weapon panel was away.
    EXPECT_EQ(minimap.SiblingIndex(), minimapIndex);
    EXPECT_FALSE(focus.lastFocusElement);
}

TEST_F(UiTest, TheWeaponPanelNamesTheWeaponJustEquippedThenFades) {
    game::UIControl& hud = EnterCity();
    kits::WeaponDisplay& panel = *hud.weaponDisplayUI;
    kits::ItemManager& items = *panel.itemManager;
    items.SetEquipSlot(0, 1);
    // At 0.9 s the panel must be fully visible with the new name; after another 2.5 s, 3.4 s in
    // all, it must have faded out completely.
    E().RunFor(0.9);
    EXPECT_EQ(panel.label->GetText(), "Pistol");
    EXPECT_FLOAT_EQ(panel.group->alpha, 1);
    E().RunFor(2.5);
    EXPECT_FLOAT_EQ(panel.group->alpha, 0);
    // Hiding the in-game interface switches the objects off, which differs from the fade: that
    // only brings the alpha to 0.
    hud.ShowIngameUI(false);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.controlUI->ActiveSelf());
}

} // namespace
