/*
 * Turns pointers on a HUD button into one hold on its control. The first pointer down presses it
 * through the input system and the last one up releases it; pointers in between only join or leave
 * the list.
 */
#include "engine/input/OnScreenButton.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include <algorithm>

namespace engine {

const ControlPath* OnScreenButton::Control() {
    if (resolved && resolvedPath == controlPath) return control ? &*control : nullptr;
    // Runs while control still holds the old path, so a path changed during a hold releases what
    // was actually pressed.
    ReleaseAll();
    // Set before parsing, so a bad path is logged once and not at every press.
    resolved = true;
    resolvedPath = controlPath;
    std::string error;
    control = ControlPath::Parse(controlPath, error);
    if (!control) {
        Log::Error("on-screen button \"{}\": {}; the button does nothing", GetGameObject().Name(), error);
    } else if (control->Kind() != DeviceKind::Keyboard && control->Kind() != DeviceKind::Gamepad) {
        Log::Error("on-screen button \"{}\": \"{}\" is no key or gamepad button; the button does nothing",
                   GetGameObject().Name(), controlPath);
        control.reset();
    }
    return control ? &*control : nullptr;
}

void OnScreenButton::OnDisable() {
    // A button hidden under a finger must not leave its control held.
    ReleaseAll();
}

void OnScreenButton::OnPointerDown(const PointerEventData& data) {
    const int pointerId = data.pointerId;
    if (!IsActiveAndEnabled()) return;
    // Resolved before the pointer search, since a changed path empties the pointer list.
    const ControlPath* path = Control();
    if (!path || std::find(pointers.begin(), pointers.end(), pointerId) != pointers.end()) return;
    pointers.push_back(pointerId);
    if (pointers.size() == 1) InputSystem::Get().PressOnScreen(*path);
}

void OnScreenButton::OnPointerUp(const PointerEventData& data) {
    const int pointerId = data.pointerId;
    auto it = std::find(pointers.begin(), pointers.end(), pointerId);
    if (it == pointers.end()) return;
    pointers.erase(it);
    // Uses the stored control rather than Control(), so the release matches the press even if
    // controlPath has changed since.
    if (pointers.empty() && control) InputSystem::Get().ReleaseOnScreen(*control);
}

void OnScreenButton::ReleaseAll() {
    if (pointers.empty()) return;
    pointers.clear();
    if (control) InputSystem::Get().ReleaseOnScreen(*control);
}

} // namespace engine
