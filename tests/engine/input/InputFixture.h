/*
 * Gives the input tests a common base on top of EngineTest. SetUp opens an empty scene in the
 * engine, and HudElement places touchable UI in it under one canvas shared by the whole test.
 * Combat parses the action document afresh on every call, so a test has its own asset, which it
 * enables before hooking a Counts to one of its actions. Events passed to Send are only queued, so
 * a test has to run a frame before it looks for their effect.
 */
#pragma once
// A headless engine with the input system, a two-map action document and helpers that queue
// device events and count an action's notifications.
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace input_tests {

// Tests depend on these names and paths, so a change here reaches all of them. Jump, for one, has
// both <Gamepad>/buttonWest and <Keyboard>/space, and either must start it. A binding points to
// its action by name. The Menu map leaves out most of the optional fields, so the parser must also
// accept such short entries.
inline constexpr const char* kCombatDocument = R"({
  "name": "CombatControl",
  "maps": [{
    "name": "PlayerControl", "id": "0b6f7c1e-0001",
    "actions": [
      {"name": "Attack", "type": "Button", "id": "a-1", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Jump", "type": "Button", "id": "a-2", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "SwitchWeapon", "type": "Button", "id": "a-3", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "ActiveCursor", "type": "Button", "id": "a-4", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Ability", "type": "Button", "id": "a-5", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false}
    ],
    "bindings": [
      {"name": "", "id": "b-1", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "",
       "groups": "", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b-2", "path": "<Keyboard>/x", "interactions": "", "processors": "",
       "groups": "", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b-3", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "",
       "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b-4", "path": "<Keyboard>/space", "interactions": "", "processors": "",
       "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b-5", "path": "<Keyboard>/q", "interactions": "", "processors": "",
       "groups": "", "action": "SwitchWeapon", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b-6", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "",
       "groups": "", "action": "SwitchWeapon", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b-7", "path": "<Keyboard>/ctrl", "interactions": "", "processors": "",
       "groups": "", "action": "ActiveCursor", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b-8", "path": "<Keyboard>/1", "interactions": "", "processors": "",
       "groups": "", "action": "Ability", "isComposite": false, "isPartOfComposite": false}
    ]
  }, {
    "name": "Menu", "id": "0b6f7c1e-0002",
    "actions": [{"name": "Back", "type": "Button", "id": "a-6"}],
    "bindings": [{"path": "<Keyboard>/escape", "action": "Back", "id": "b-9"}]
  }],
  "controlSchemes": []
})";

// Counts the notifications of one action.
struct Counts {
    // Nothing resets these, so a test compares totals since Watch was called. Watching a second
    // action with the same object would add both into one count.
    int started = 0, performed = 0, canceled = 0;
    void Watch(engine::InputAction& a) {
        // The callbacks keep this object's address, so it must not be moved or destroyed while the
        // action can still notify.
        a.started.Add([this](const engine::InputActionContext&) { ++started; });
        a.performed.Add([this](const engine::InputActionContext&) { ++performed; });
        a.canceled.Add([this](const engine::InputActionContext&) { ++canceled; });
    }
};

class InputTest : public testing_support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base SetUp, because E() needs the engine to be there.
        E().GetScenes().CreateEmptyScene("Input");
    }
    engine::InputSystem& In() { return engine::InputSystem::Get(); }
    void Send(engine::DeviceEvent e) { In().Queue(std::move(e)); }
    // The caller owns the asset and has to keep it for as long as it uses actions found in it.
    std::unique_ptr<engine::InputActionAsset> Combat() {
        return engine::InputActionAsset::FromJson(kCombatDocument);
    }

    // A HUD element covering (x, y, w, h) in screen pixels on a full-screen canvas, hit by
    // pointers through its image.
    engine::GameObject& HudElement(const std::string& name, float x, float y, float w, float h) {
        // The canvas is made on first use, so a test without HUD elements has none, and later
        // elements become siblings under the same one.
        if (!canvas) {
            engine::RectTransform& c = engine::CreateUIObject("Hud");
            c.GetGameObject().AddComponent<engine::Canvas>();
            canvas = &c;
        }
        engine::RectTransform& rt = engine::CreateUIObject(name, canvas);
        // With both anchors on the parent's lower left corner, the size delta is the plain size,
        // and with the pivot at (0, 0) the position is the element's own lower left corner. An
        // element at (800, 200) sized 200 by 200 thus spans 800 to 1000 across and 200 to 400 up.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetPosition(engine::Vector3(x, y, 0));
        rt.GetGameObject().AddComponent<engine::Image>();
        return rt.GetGameObject();
    }

private:
    // Borrowed from the Hud object, not owned. A test that destroys that object or changes the
    // scene must not call HudElement afterwards.
    engine::Transform* canvas = nullptr;
};

} // namespace input_tests
