#pragma once
// The devices, the named sticks of on-screen joysticks, the virtual axes, and the enabled
// action maps of one engine. Device events are queued by whoever produces them and applied in
// order at the start of the next frame's input phase; each change reaches the enabled maps at
// once, so a press and release inside one frame still starts an action. Each frame's touches
// then reach the UI's event system as pointers (finger id = pointer id).
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/DeviceEvent.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSource.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/input/VirtualAxis.h"
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ControlPath;
class InputActionMap;
class InputRecorder;
class OnScreenJoystick;

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The current engine's input system, created on first use.
    static InputSystem& Get();

    // A device event, applied at the next input phase and written to a running recording.
    void Queue(DeviceEvent e);
    // An event that on-screen controls derive from other input; a replay derives it again,
    // so it is never recorded.
    void QueueDerived(DeviceEvent e);

    const Keyboard& GetKeyboard() const { return keyboard; }
    const Mouse& GetMouse() const { return mouse; }
    const Touchscreen& GetTouchscreen() const { return touchscreen; }
    const Gamepad& GetGamepad(int slot) const;
    // The gamepad used last, or null when none is connected.
    const Gamepad* CurrentGamepad() const;
    // The value the devices last gave the named stick; zero when none did.
    Vector2 StickValue(std::string_view stick) const;
    void ClearStick(std::string_view stick);
    VirtualAxes& Axes() { return axes; }

    // On-screen controls hold a control down while any of them presses it.
    void PressOnScreen(const ControlPath& path);
    void ReleaseOnScreen(const ControlPath& path);

    // On-screen joysticks, found by name.
    void AddJoystick(OnScreenJoystick& j);
    void RemoveJoystick(OnScreenJoystick& j);
    OnScreenJoystick* FindJoystick(std::string_view name) const;

    void AddSource(std::unique_ptr<InputSource> source);
    bool IsReplaying() const;
    void SetRecorder(std::unique_ptr<InputRecorder> recorder);
    InputRecorder* Recorder() const { return recorder.get(); }

    // Enabled maps register here.
    void AddMap(InputActionMap& map);
    void RemoveMap(InputActionMap& map);

    void OnInput() override;

private:
    struct Queued {
        DeviceEvent event;
        bool recorded;
    };
    void Apply(const DeviceEvent& e);
    void Dispatch(double time);
    void FeedPointers();
    Gamepad& Pad(int device);

    Keyboard keyboard;
    Mouse mouse;
    Touchscreen touchscreen;
    std::vector<Gamepad> gamepads;
    Gamepad onScreenPad{kOnScreenDevice};
    int currentPad = -1;
    std::vector<std::pair<std::string, Vector2>> sticks;
    VirtualAxes axes;
    std::vector<std::pair<ControlId, int>> onScreenHolds;
    std::vector<Ref<OnScreenJoystick>> joysticks;

    std::vector<Queued> queue, work;
    std::vector<DeviceEvent> frameEvents;
    std::vector<ControlChange> changes;
    std::vector<InputActionMap*> maps, dispatching;
    std::vector<std::unique_ptr<InputSource>> sources;
    std::unique_ptr<InputRecorder> recorder;
};

} // namespace engine
