/*
 * Runs the input phase: sources queue events, the queue is applied to the device states one event
 * at a time, and the resulting control changes go to the enabled maps before the next event is
 * applied. Touches are then passed to the UI, whose on-screen buttons may queue derived events for
 * the following frame. Last, the recorder gets the frame's events, without the derived ones. Maps
 * are held as plain pointers and must unregister before they die; sources and the recorder are
 * owned here.
 */
#include "engine/input/InputSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/EventSystem.h"
#include <algorithm>

namespace engine {

InputSystem::InputSystem() {
    for (int i = 0; i < kMaxGamepads; ++i)
        gamepads.emplace_back(i);
    queue.reserve(64);
    work.reserve(64);
    frameEvents.reserve(64);
    changes.reserve(32);
    maps.reserve(8);
    dispatching.reserve(8);
}

// Maps can outlive the system, so they are told to drop their link to it.
InputSystem::~InputSystem() {
    for (InputActionMap* m : maps)
        m->ForgetSystem();
}

InputSystem& InputSystem::Get() {
    return Engine::Get().GetSystem<InputSystem>();
}

void InputSystem::Queue(DeviceEvent e) {
    queue.push_back({std::move(e), true});
}

void InputSystem::QueueDerived(DeviceEvent e) {
    queue.push_back({std::move(e), false});
}

// The on-screen device is tested before the clamp, which would otherwise turn it into a real slot.
// Other out-of-range slots give the nearest pad.
const Gamepad& InputSystem::GetGamepad(int slot) const {
    if (slot == kOnScreenDevice) return onScreenPad;
    return gamepads[size_t(std::clamp(slot, 0, kMaxGamepads - 1))];
}

const Gamepad* InputSystem::CurrentGamepad() const {
    return currentPad < 0 ? nullptr : &gamepads[size_t(currentPad)];
}

Vector2 InputSystem::StickValue(std::string_view stick) const {
    for (const auto& [name, v] : sticks)
        if (name == stick) return v;
    return {0, 0};
}

// With the entry gone the stick reads zero until another StickValue event names it.
void InputSystem::ClearStick(std::string_view stick) {
    std::erase_if(sticks, [&](const auto& s) { return s.first == stick; });
}

// Holds are counted per control, so only the first press queues a down event. If two buttons both
// press space, the count goes 1, 2, and the key comes up when the second release brings it to 0.
void InputSystem::PressOnScreen(const ControlPath& path) {
    if (path.Kind() != DeviceKind::Keyboard && path.Kind() != DeviceKind::Gamepad) {
        Log::Error("on-screen controls press keys and gamepad buttons only, not {}",
                   DeviceKindName(path.Kind()));
        return;
    }
    const ControlId c = path.First(kOnScreenDevice);
    for (auto& [control, count] : onScreenHolds)
        if (control == c) {
            ++count;
            return;
        }
    onScreenHolds.push_back({c, 1});
    QueueDerived(c.kind == DeviceKind::Keyboard
                     ? DeviceEvent::KeyDown(Key(c.code), kOnScreenDevice)
                     : DeviceEvent::PadDown(GamepadButton(c.code), kOnScreenDevice));
}

// A release without a matching hold is ignored, so no stray up event is queued.
void InputSystem::ReleaseOnScreen(const ControlPath& path) {
    const ControlId c = path.First(kOnScreenDevice);
    auto it =
        std::find_if(onScreenHolds.begin(), onScreenHolds.end(), [&](const auto& h) { return h.first == c; });
    if (it == onScreenHolds.end()) return;
    if (--it->second > 0) return;
    onScreenHolds.erase(it);
    QueueDerived(c.kind == DeviceKind::Keyboard ? DeviceEvent::KeyUp(Key(c.code), kOnScreenDevice)
                                                : DeviceEvent::PadUp(GamepadButton(c.code), kOnScreenDevice));
}

void InputSystem::AddJoystick(OnScreenJoystick& j) {
    for (const auto& r : joysticks)
        if (r.Get() == &j) return;
    joysticks.emplace_back(&j);
}

// Also sweeps out references whose joystick is already gone.
void InputSystem::RemoveJoystick(OnScreenJoystick& j) {
    std::erase_if(joysticks, [&](const Ref<OnScreenJoystick>& r) { return !r || r.Get() == &j; });
}

// When several joysticks share a name, the one registered first wins.
OnScreenJoystick* InputSystem::FindJoystick(std::string_view name) const {
    for (const auto& r : joysticks)
        if (OnScreenJoystick* j = r.Get(); j && j->joystickName == name) return j;
    return nullptr;
}

void InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    if (source) sources.push_back(std::move(source));
}

// A replay that has played its last frame no longer counts, even though it stays in the list.
bool InputSystem::IsReplaying() const {
    return std::any_of(sources.begin(), sources.end(),
                       [](const auto& s) { return s->IsReplay() && !s->Finished(); });
}

void InputSystem::SetRecorder(std::unique_ptr<InputRecorder> r) {
    recorder = std::move(r);
}

void InputSystem::AddMap(InputActionMap& map) {
    if (std::find(maps.begin(), maps.end(), &map) == maps.end()) maps.push_back(&map);
}

// Entries in the dispatch list are nulled, not erased, so the indexes Dispatch is walking stay
// valid.
void InputSystem::RemoveMap(InputActionMap& map) {
    std::erase(maps, &map);
    // A handler may disable or destroy a map while changes are being dispatched.
    for (auto& m : dispatching)
        if (m == &map) m = nullptr;
}

// The caller must have checked the slot, since it indexes the array directly; Apply does so. The
// on-screen pad returns early and so never becomes the current gamepad.
Gamepad& InputSystem::Pad(int device) {
    if (device == kOnScreenDevice) return onScreenPad;
    Gamepad& p = gamepads[size_t(device)];
    // A pad that reports a button or stick is there, whether or not it said so first.
    if (!p.IsConnected()) p.SetConnected(true, changes);
    currentPad = device;
    return p;
}

void InputSystem::Apply(const DeviceEvent& e) {
    using T = DeviceEventType;
    const bool padEvent = e.type == T::GamepadConnected || e.type == T::GamepadDisconnected ||
                          e.type == T::GamepadButtonDown || e.type == T::GamepadButtonUp ||
                          e.type == T::GamepadAxisMoved;
    // Checked ahead of the switch because the gamepad cases use the device as an array index. The
    // on-screen device is let through and handled apart.
    if (padEvent && e.device != kOnScreenDevice && (e.device < 0 || e.device >= kMaxGamepads)) {
        Log::Warning("input: no gamepad slot {}; event ignored", e.device);
        return;
    }
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
        if (e.code <= 0 || e.code >= int(Key::Count)) {
            Log::Warning("input: no key with code {}; event ignored", e.code);
            return;
        }
        keyboard.Set(Key(e.code), e.device, e.type == T::KeyDown, changes);
        return;
    case T::GamepadConnected:
        if (e.device == kOnScreenDevice) return;
        gamepads[size_t(e.device)].SetConnected(true, changes);
        currentPad = e.device;
        return;
    case T::GamepadDisconnected:
        if (e.device == kOnScreenDevice) return;
        gamepads[size_t(e.device)].SetConnected(false, changes);
        if (currentPad == e.device) {
            // The loop has no break, so the last connected pad in the list takes over: with pads 0
            // and 2 left, 2 becomes current. With none left it stays -1.
            currentPad = -1;
            for (const auto& p : gamepads)
                if (p.IsConnected()) currentPad = p.Slot();
        }
        return;
    case T::GamepadButtonDown:
    case T::GamepadButtonUp:
        if (e.code < 0 || e.code >= int(GamepadButton::Count)) return;
        Pad(e.device).SetButton(GamepadButton(e.code), e.type == T::GamepadButtonDown, changes);
        return;
    case T::GamepadAxisMoved:
        if (e.code < 0 || e.code >= int(GamepadAxis::Count)) return;
        Pad(e.device).SetAxis(GamepadAxis(e.code), e.value.x, changes);
        return;
    case T::MouseMoved:
        mouse.MoveTo(e.value);
        return;
    case T::MouseButtonDown:
    case T::MouseButtonUp:
        if (e.code < 0 || e.code >= int(MouseButton::Count)) return;
        mouse.SetButton(MouseButton(e.code), e.type == T::MouseButtonDown, changes);
        return;
    case T::MouseWheel:
        mouse.AddScroll(e.value);
        return;
    case T::TouchDown:
    case T::TouchMoved:
    case T::TouchUp:
    case T::TouchCancelled:
        touchscreen.Apply(e);
        return;
    case T::StickValue: {
        // The clamp works per axis, so (1, 1) keeps its length of about 1.41;
        // OnScreenJoystick::Value limits the length when it reads the stick.
        const Vector2 v = glm::clamp(e.value, Vector2(-1, -1), Vector2(1, 1));
        for (auto& [name, value] : sticks)
            if (name == e.name) {
                value = v;
                return;
            }
        sticks.emplace_back(e.name, v);
        return;
    }
    }
}

void InputSystem::Dispatch(double time) {
    for (size_t i = 0; i < changes.size(); ++i) {
        // The list is copied afresh for each change, so handlers can add or remove maps without
        // disturbing the loop, and a map enabled by one change already sees the next.
        dispatching.assign(maps.begin(), maps.end());
        for (size_t m = 0; m < dispatching.size(); ++m)
            if (InputActionMap* map = dispatching[m]; map && map->IsEnabled())
                map->OnControl(changes[i], time);
    }
    dispatching.clear();
    changes.clear();
}

void InputSystem::FeedPointers() {
    const std::vector<Touch>& touches = touchscreen.Touches();
    if (touches.empty()) return;
    EventSystem& ui = EventSystem::Get();
    for (size_t i = 0; i < touches.size(); ++i) {
        // A copy, so the values hold whatever the UI's handlers do during the call.
        const Touch t = touches[i];
        switch (t.phase) {
        case TouchPhase::Began:
            ui.PointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            ui.PointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            ui.PointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Cancelled:
            ui.PointerCancel(t.fingerId);
            break;
        }
    }
}

void InputSystem::OnInput() {
    Engine& engine = Engine::Get();
    // Per-frame motion and touch state is reset before any event is applied, or this frame's input
    // would be wiped.
    mouse.BeginFrame();
    touchscreen.BeginFrame();
    for (size_t i = 0; i < sources.size(); ++i)
        if (!sources[i]->Finished()) sources[i]->Pump(*this);
    // Swapping lets handlers queue events while work is being walked; those wait for the next
    // frame. The cleared work buffer becomes the new queue and keeps its capacity.
    work.swap(queue);
    const double time = engine.GetTime().unscaledTime;
    for (const Queued& q : work) {
        if (q.recorded && recorder) frameEvents.push_back(q.event);
        Apply(q.event);
        Dispatch(time);
    }
    work.clear();
    touchscreen.EndFrame(float(engine.GetTime().unscaledDeltaTime));
    FeedPointers();
    // Written even when no event came, because a replay consumes one recorded frame per input
    // phase.
    if (recorder) recorder->WriteFrame(engine, frameEvents);
    frameEvents.clear();
}

} // namespace engine
