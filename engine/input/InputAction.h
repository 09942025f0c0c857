#pragma once
// One named action of an action map, of type "Button": it is pressed while any of its bound
// controls is. `started` and `performed` are raised once when the first bound control goes
// down, `canceled` when the last one comes up; holding raises nothing. While its map is
// disabled it ignores every control.
#include "engine/core/Event.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/ControlPath.h"
#include <string>
#include <vector>

namespace engine {

class InputAction;
class InputActionMap;

enum class InputActionPhase : std::uint8_t { Disabled, Waiting, Started, Performed, Canceled };

struct InputActionContext {
    InputAction& action;
    InputActionPhase phase;
    ControlId control; // the control whose change raised the notification
    double time;       // unscaled time of the frame
    float ReadValue() const { return phase == InputActionPhase::Canceled ? 0.0f : 1.0f; }
};

struct InputBinding {
    std::string id;
    std::string path;
    ControlPath control;
    std::vector<ControlId> held; // matching controls down since the map was enabled
};

class InputAction {
public:
    InputAction(InputActionMap& map, std::string name, std::string id);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionMap& Map() const { return *map; }
    const std::vector<InputBinding>& Bindings() const { return bindings; }
    bool IsEnabled() const;
    InputActionPhase Phase() const;
    bool IsPressed() const { return pressed; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

    Event<const InputActionContext&> started;
    Event<const InputActionContext&> performed;
    Event<const InputActionContext&> canceled;

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    void AddBinding(InputBinding b) { bindings.push_back(std::move(b)); }
    // Returns false when a handler disabled the map, so the caller stops.
    bool OnControl(const ControlChange& change, double time);
    void Cancel(double time);
    void Notify(Event<const InputActionContext&>& ev, InputActionPhase phase, ControlId control, double time);

    InputActionMap* map;
    std::string name, id;
    std::vector<InputBinding> bindings;
    bool pressed = false;
    InputActionPhase phase = InputActionPhase::Waiting;
    std::uint64_t pressFrame = ~std::uint64_t(0), releaseFrame = ~std::uint64_t(0);
};

} // namespace engine
