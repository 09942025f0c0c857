#pragma once
// An on-screen joystick, found by name ("Movement"). A finger dragging it sets its value; when
// none does, the named stick of the devices does (the desktop keys and the gamepad's left
// stick, input scripts). Both axes are in [-1, 1], with a radial dead zone. Fingers reach it
// through the UI's hit tests, so it needs a raycast target (an image) on its object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include <string>
#include <string_view>

namespace engine {

class OnScreenJoystick : public Component, public IPointerHandler {
public:
    std::string joystickName = "Movement";
    float radius = 120;     // screen pixels of knob travel for a full value
    float deadZone = 0.15f; // share of the radius that reads as zero
    // The neutral point is where the finger went down; otherwise the middle of the object's
    // rectangle on screen.
    bool floatingBase = true;

    float Horizontal() const { return Value().x; }
    float Vertical() const { return Value().y; }
    Vector2 Value() const;
    bool IsDragged() const { return pointer != kNone; }
    // Lets the knob go back to the middle and forgets the finger until it lifts, and the
    // devices' value of the stick until they report it again.
    void Reset();

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    static OnScreenJoystick* Find(std::string_view name);
    // 0 when there is no such joystick.
    static float GetHorizontalAxis(std::string_view name);
    static float GetVerticalAxis(std::string_view name);
    static void ResetJoystick(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;

private:
    void DragTo(Vector2 screenPoint);
    static constexpr int kNone = -1000000;
    int pointer = kNone;
    Vector2 origin{0, 0}, drag{0, 0};
};

} // namespace engine
