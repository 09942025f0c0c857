/*
 * Polls the input devices each frame and, on a fresh press, hides the panel and resumes the stage.
 * Hiding the object also ends its updates, so one showing asks for one resume.
 */
#include "game/world/TutorialPanel.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/core/ExtraStageManager.h"

namespace game {

namespace {
// Counts only presses that began this frame, so a key already held when the panel appears does not
// close it.
bool AnyPressThisFrame() {
    const engine::InputSystem& input = engine::InputSystem::Get();
    for (int k = 1; k < int(engine::Key::Count); ++k)
        if (input.GetKeyboard().WasPressedThisFrame(engine::Key(k))) return true;
    for (int b = 0; b < int(engine::MouseButton::Count); ++b)
        if (input.GetMouse().WasPressedThisFrame(engine::MouseButton(b))) return true;
    auto padPressed = [&input](int slot) {
        const engine::Gamepad& pad = input.GetGamepad(slot);
        for (int b = 0; b < int(engine::GamepadButton::Count); ++b)
            if (pad.WasPressedThisFrame(engine::GamepadButton(b))) return true;
        return false;
    };
    for (int slot = 0; slot < engine::kMaxGamepads; ++slot)
        if (padPressed(slot)) return true;
    // The on-screen device lies outside the numbered slots of the loop above, so it is asked
    // separately.
    if (padPressed(engine::kOnScreenDevice)) return true;
    for (const engine::Touch& t : input.GetTouchscreen().Touches())
        if (t.phase == engine::TouchPhase::Began) return true;
    return false;
}
} // namespace

void TutorialPanel::Update() {
    if (!AnyPressThisFrame()) return;
    GetGameObject().SetActive(false);
    // Without a stage manager the panel still closes; there is only nothing to resume.
    if (ExtraStageManager* stage = ExtraStageManager::Instance()) stage->ResumeStage();
}

} // namespace game
