/*
 * Turns one finger's offset from a neutral point into a stick value, and falls back to the named
 * device stick when no finger holds it. Enabling registers the joystick for lookup by name; the
 * static helpers go through that lookup, so a disabled joystick is not found.
 */
#include "engine/input/OnScreenJoystick.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace engine {

Vector2 OnScreenJoystick::Value() const {
    Vector2 v = IsDragged() ? drag : InputSystem::Get().StickValue(joystickName);
    const float length = glm::length(v);
    if (length <= 0) return {0, 0};
    if (length > 1) v /= length;
    // Capping at 0.99 keeps the divisor 1 - dz above zero.
    const float dz = std::clamp(deadZone, 0.0f, 0.99f);
    const float m = std::min(length, 1.0f);
    if (m <= dz) return {0, 0};
    // Rescaled past the dead zone so the value grows from 0 without a jump.
    return v / m * ((m - dz) / (1 - dz));
}

void OnScreenJoystick::Reset() {
    // The finger's later drags no longer match, so it moves nothing until it presses again.
    pointer = kNone;
    drag = {0, 0};
    if (Engine::Current()) InputSystem::Get().ClearStick(joystickName);
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& data) {
    // A second finger is ignored until the first lets go.
    if (!IsActiveAndEnabled() || IsDragged()) return;
    pointer = data.pointerId;
    origin = data.position;
    // With a fixed base, a press away from the middle gives a value at once. Without a
    // RectTransform the touch point stays the origin.
    if (!floatingBase)
        if (const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform()))
            origin = rect->ScreenRect().Center();
    DragTo(data.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId == pointer) DragTo(data.position);
}

void OnScreenJoystick::DragTo(Vector2 screenPoint) {
    // At radius 120, a finger 60 pixels away gives 0.5 and one 240 away is cut to 1. The minimum
    // of 1 avoids dividing by zero.
    Vector2 d = (screenPoint - origin) / std::max(radius, 1.0f);
    const float length = glm::length(d);
    if (length > 1) d /= length;
    drag = d;
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId != pointer) return;
    pointer = kNone;
    drag = {0, 0};
}

OnScreenJoystick* OnScreenJoystick::Find(std::string_view name) {
    return InputSystem::Get().FindJoystick(name);
}

float OnScreenJoystick::GetHorizontalAxis(std::string_view name) {
    const OnScreenJoystick* j = Find(name);
    return j ? j->Horizontal() : 0.0f;
}

float OnScreenJoystick::GetVerticalAxis(std::string_view name) {
    const OnScreenJoystick* j = Find(name);
    return j ? j->Vertical() : 0.0f;
}

void OnScreenJoystick::ResetJoystick(std::string_view name) {
    if (OnScreenJoystick* j = Find(name)) j->Reset();
}

void OnScreenJoystick::OnEnable() {
    InputSystem::Get().AddJoystick(*this);
}

void OnScreenJoystick::OnDisable() {
    pointer = kNone;
    drag = {0, 0};
    // Without a current engine there is no input system to unregister from.
    if (Engine::Current()) InputSystem::Get().RemoveJoystick(*this);
}

} // namespace engine
