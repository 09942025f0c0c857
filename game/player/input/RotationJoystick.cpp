/*
 * Turns a finger's motion into camera-rotation input and feeds four virtual axes. Update first
 * recomputes delta, then passes the "Movement" joystick's values to the horizontal and vertical
 * axes and the scaled delta to the mouse axes. UpdateDelta works in two states: without a claimed
 * finger it looks for one moving on the right half, and with one it follows that finger id until
 * its touch ends.
 */
#include "game/player/input/RotationJoystick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kMouseXGain = 4.5f;
constexpr float kMouseYGain = 1.25f;
constexpr float kMinSwipe = 0.01f;
} // namespace

void RotationJoystick::Awake() {
    engine::Engine& e = engine::Engine::Get();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&GetTransform())) {
        // Sized in screen pixels, whatever the canvas scaling.
        float scale = 1;
        if (auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>())
            scale = canvas->ScaleFactor();
        if (scale <= 0) scale = 1;
        // Dividing by the scale cancels the canvas scaling: on a 1920x1080 screen with scale 2 the
        // size is 480x540 units, which covers 960x1080 pixels.
        rt->SetSizeDelta(engine::Vector2(float(e.ScreenWidth()) * 0.5f, float(e.ScreenHeight())) / scale);
    }
    Instance = this;
    // The statics outlive the component, so a reset is registered once; the callback clears the
    // flag so that the next Awake registers again.
    if (!_resetRegistered) {
        _resetRegistered = true;
        engine::Engine::Get().RegisterStaticReset([] {
            delta = engine::Vector2(0, 0);
            isPointerDown = false;
            _resetRegistered = false;
        });
    }
    GetGameObject().SetActive(true);
}

void RotationJoystick::OnEnable() {
    isPointerDown = false;
}

void RotationJoystick::Start() {
    engine::VirtualAxes& axes = engine::InputSystem::Get().Axes();
    m_HorizontalVirtualAxis = axes.Register("VirtualHorizontal");
    m_VerticalVirtualAxis = axes.Register("VirtualVertical");
    m_MouseX = axes.Register("VirtualMouseX");
    m_MouseY = axes.Register("VirtualMouseY");
}

void RotationJoystick::Update() {
    UpdateDelta();
    if (m_HorizontalVirtualAxis)
        m_HorizontalVirtualAxis->Update(engine::OnScreenJoystick::GetHorizontalAxis("Movement"));
    if (m_VerticalVirtualAxis)
        m_VerticalVirtualAxis->Update(engine::OnScreenJoystick::GetVerticalAxis("Movement"));
    if (m_MouseX) m_MouseX->Update(delta.x * kMouseXGain);
    if (m_MouseY) m_MouseY->Update(delta.y * kMouseYGain);
}

void RotationJoystick::UpdateDelta() {
    delta = engine::Vector2(0, 0);
    const engine::Engine& e = engine::Engine::Get();
    const engine::Touchscreen& screen = engine::InputSystem::Get().GetTouchscreen();
    if (screen.TouchCount() == 0) return;
    // The frame that claims a finger leaves delta at zero; motion counts from the next Update.
    if (!isPointerDown) {
        const int half = e.ScreenWidth() / 2;
        for (const engine::Touch& t : screen.Touches()) {
            if (t.position.x > float(half) && t.phase == engine::TouchPhase::Moved) {
                isPointerDown = true;
                fingerId = t.fingerId;
                break;
            }
        }
        return;
    }
    const engine::Touch* t = screen.FindTouch(fingerId);
    if (!t) return;
    if (t->phase == engine::TouchPhase::Ended) {
        isPointerDown = false;
    } else if (t->phase == engine::TouchPhase::Moved && t->deltaTime > 0) {
        // Pixels per second become screen sizes per second: 20 pixels in 0.02 s on a 1000-pixel
        // width give 1000 px/s, so x is 1.0 and the mouse X axis gets 4.5. The deltaTime test
        // above prevents a division by zero.
        engine::Vector2 speed = t->deltaPosition / t->deltaTime;
        speed.x /= float(e.ScreenWidth());
        speed.y /= float(e.ScreenHeight());
        // A combined speed under 0.01 counts as standing still.
        delta = glm::length(speed) < kMinSwipe ? engine::Vector2(0, 0) : speed;
    }
}

} // namespace game
