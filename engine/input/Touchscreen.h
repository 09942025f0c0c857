#pragma once
// The touchscreen: the fingers down this frame, each with its finger id, position (screen
// pixels from the bottom-left corner), motion since the last frame and phase. A touch that
// begins and ends inside one frame shows as began in that frame and ended in the next, so no
// tap is lost.
#include "engine/core/Math.h"
#include "engine/input/DeviceEvent.h"
#include <vector>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0}; // since the last frame
    float deltaTime = 0;         // the frame's unscaled time; 0 in the frame it began
    TouchPhase phase = TouchPhase::Began;
    Vector2 startPosition{0, 0};
};

class Touchscreen {
public:
    Touchscreen();

    // In the order the fingers went down.
    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return int(touches.size()); }
    const Touch& GetTouch(int index) const { return touches[size_t(index)]; }
    const Touch* FindTouch(int fingerId) const;
    // The first finger down while no other was; it stays primary until it lifts, and the
    // next primary is the first finger down once all have lifted.
    const Touch* PrimaryTouch() const;

    // Drops the touches that ended last frame and applies what was held over.
    void BeginFrame();
    void Apply(const DeviceEvent& e);
    // Settles each touch's phase and motion for the frame.
    void EndFrame(float frameDeltaTime);

private:
    struct State {
        Touch touch;
        Vector2 framePosition{0, 0};
        bool began = false, ended = false, cancelled = false;
    };
    State* FindActive(int fingerId);
    bool HasHeldOver(int fingerId) const;
    void ApplyNow(const DeviceEvent& e);

    std::vector<State> states;
    std::vector<Touch> touches;
    std::vector<DeviceEvent> heldOver, work;
    int primaryId = -1;
};

} // namespace engine
