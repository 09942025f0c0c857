/*
 * Sends taps and raw pointer events into a UI built by the shared fixture and checks who receives
 * them. A press is resolved to the topmost graphic that accepts rays, and the click then goes to a
 * control on that object or above it. The tests count clicks through the integers handed to
 * AddButton, or through listeners that record their calls. They also cover sorting between
 * canvases, pointers tracked by id, and changes to listeners while a click is being delivered.
 */
#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using ui_test::UITest;

namespace {

TEST_F(UITest, TapClicksTheTopmostButtonUnderThePointer) {
    int below = 0, above = 0;
    AddButton("below", Root(), 100, 100, 200, 100, &below);
    AddButton("above", Root(), 150, 120, 200, 100, &above); // later sibling: drawn on top
    // The upper button spans 150 to 350 by 120 to 220, so this point lies in both buttons, while
    // (110, 110) further down lies in the first alone.
    Tap({160, 130});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({110, 110}); // only the lower one is there
    EXPECT_EQ(below, 1);
    Tap({1000, 1000});
    EXPECT_EQ(above + below, 2);
}

TEST_F(UITest, WhatHidesOrGatesAButtonDecidesWhereTheClickGoes) {
    // A button under a panel that covers it; the panel's state decides who gets the tap.
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the setup lambdas captures anything.
        void (*setup)(GameObject& panelParent, Image& panel, Button& top);
        int bottomClicks, topClicks;
    };
    // Two outcomes are easy to confuse. Taking the panel out of the raycast (inactive parent,
    // image not a target, group not blocking) lets the tap reach the button below. Merely
    // switching the button off leaves its image catching the ray, so nobody is clicked.
    const Case cases[] = {
        {"all shown", [](GameObject&, Image&, Button&) {}, 0, 1},
        {"parent inactive", [](GameObject& p, Image&, Button&) { p.SetActive(false); }, 1, 0},
        {"top not interactable", [](GameObject&, Image&, Button& b) { b.interactable = false; }, 0, 0},
        {"top disabled", [](GameObject&, Image&, Button& b) { b.SetEnabled(false); }, 0, 0},
        {"image not a target", [](GameObject&, Image& img, Button&) { img.raycastTarget = false; }, 1, 0},
        {"group not interactable",
         [](GameObject& p, Image&, Button&) { p.AddComponent<CanvasGroup>().interactable = false; }, 0, 0},
        {"group lets rays through",
         [](GameObject& p, Image&, Button&) { p.AddComponent<CanvasGroup>().blocksRaycasts = false; }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int bottom = 0, top = 0;
        Button& low = AddButton("low", Root(), 0, 0, 300, 300, &bottom);
        RectTransform& holder = CreateUIObject("holder", &Root());
        Button& high = AddButton("high", holder, 0, 0, 300, 300, &top);
        c.setup(holder.GetGameObject(), *high.GetComponent<Image>(), high);
        Tap({150, 150});
        EXPECT_EQ(bottom, c.bottomClicks);
        EXPECT_EQ(top, c.topClicks);
        // Removed at once, and the upper button goes with its holder, so the next case does not
        // find leftover buttons under the same point.
        DestroyImmediate(&holder.GetGameObject());
        DestroyImmediate(&low.GetGameObject());
    }
}

TEST_F(UITest, HigherSortingOrderDrawsAndCatchesFirstWhateverTheCreationOrder) {
    // Created first but sorted higher, so creation order and sorting order disagree and only the
    // latter can explain the result.
    Canvas& popup = CreateCanvas("Popup", 10);
    Canvas& hud = CreateCanvas("Hud", 2);
    int hudClicks = 0, popupClicks = 0;
    AddButton("hudButton", hud.GetTransform(), 0, 0, 500, 500, &hudClicks);
    AddButton("popupButton", popup.GetTransform(), 0, 0, 500, 500, &popupClicks);
    Tap({10, 10});
    EXPECT_EQ(popupClicks, 1);
    // Drops the popup below the HUD's order of 2; the very next tap must already follow the new
    // value.
    popup.sortingOrder = 1;
    Tap({10, 10});
    EXPECT_EQ(hudClicks, 1);
}

TEST_F(UITest, AClickNeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    AddButton("a", Root(), 0, 0, 100, 100, &a);
    AddButton("b", Root(), 200, 0, 100, 100, &b);
    events().PointerDown(3, {50, 50});
    events().PointerMove(3, {250, 50});
    events().PointerUp(3, {250, 50});
    // Pressed on one button and released on the other: neither counts as clicked.
    EXPECT_EQ(a + b, 0);
    events().PointerDown(3, {50, 50});
    events().PointerMove(3, {250, 50});
    events().PointerMove(3, {60, 50}); // dragged away and back
    events().PointerUp(3, {60, 50});
    EXPECT_EQ(a, 1);
    events().PointerDown(4, {50, 50});
    // A cancel ends the press without a click, although the pointer never left the button.
    events().PointerCancel(4);
    EXPECT_EQ(a, 1);
}

TEST_F(UITest, ClickListenersCanBeRemovedByHandleOrOwnerEvenDuringTheClick) {
    Button& button = AddButton("b", Root(), 0, 0, 100, 100, nullptr);
    std::vector<int> calls;
    // Declared before the listener because the lambda captures it by reference; Add fills it in
    // before any tap can run the lambda.
    EventHandle once = 0;
    once = button.onClick.Add([&] {
        calls.push_back(1);
        button.onClick.Remove(once);
    });
    // Serves purely as an identity: its address is the owner key, and its value is never read.
    const int owner = 0;
    button.onClick.Add([&] { calls.push_back(2); }, &owner);
    Tap({50, 50});
    Tap({50, 50});
    button.onClick.RemoveOwner(&owner);
    Tap({50, 50});
    // The first tap calls both listeners, so removing one during the click does not skip the next.
    // The second tap calls the owned one, and the third calls none.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(UITest, PointerOverUIFollowsTouchesAndTheMouse) {
    AddImage("panel", Root(), 0, 0, 200, 200);
    Text& label = CreateUIObject("label", &Root()).GetGameObject().AddComponent<Text>("score");
    label.GetRectTransform().SetSizeDelta({300, 300}); // centred; labels let pointers through

    events().PointerDown(0, {100, 100});
    EXPECT_TRUE(events().IsPointerOverUI(0));
    // This point is the middle of the 1920 x 1080 screen, inside the centred label, yet it must
    // not count as over the UI.
    events().PointerDown(1, {960, 540});
    EXPECT_FALSE(events().IsPointerOverUI(1));
    EXPECT_TRUE(events().IsAnyPointerOverUI());
    events().PointerUp(0, {100, 100});
    EXPECT_FALSE(events().IsPointerOverUI(0)); // a lifted finger is nowhere
    events().PointerMove(EventSystem::kMousePointer, {150, 20});
    EXPECT_TRUE(events().IsPointerOverUI());
    std::vector<GameObject*> hits;
    events().RaycastAll({150, 20}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->Name(), "panel");
}

TEST_F(UITest, ToggleFlipsOnClickRaisesChangesOnceAndShowsItsMark) {
    Image& box = AddImage("box", Root(), 0, 0, 80, 80);
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>(false);
    Image& mark = AddImage("mark", box.GetTransform(), 10, 10, 60, 60);
    toggle.graphic = &mark;
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });

    Tap({40, 40}); // on the mark: the toggle above it handles it
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.IsEnabled());
    Tap({5, 5});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.IsEnabled());
    toggle.SetIsOn(false); // no change, no event
    toggle.interactable = false;
    Tap({5, 5});
    // Two taps make two entries. Setting the value it already has and tapping while not
    // interactable add none.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

} // namespace
