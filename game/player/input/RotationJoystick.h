#pragma once
// The camera-rotation touch area on the right half of the screen: it tracks one moving finger
// and publishes its swipe speed (screen sizes per second) as `delta` and as virtual axes,
// beside the movement joystick's axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/VirtualAxis.h"

namespace game {

class RotationJoystick : public engine::Component {
public:
    static inline engine::Vector2 delta{0, 0};
    static inline bool isPointerDown = false;
    static inline engine::Ref<RotationJoystick> Instance;

    int fingerId = 0;
    engine::Ref<engine::VirtualAxis> m_HorizontalVirtualAxis, m_VerticalVirtualAxis, m_MouseX, m_MouseY;

    void Reset() { isPointerDown = false; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void UpdateDelta();
    static inline bool _resetRegistered = false;
};

} // namespace game
