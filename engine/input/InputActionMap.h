#pragma once
// A named set of actions, enabled and disabled together. An enabled map hears every control
// change from the input system; a control already down when the map is enabled counts only
// once it is pressed again.
#include "engine/input/InputAction.h"
#include <memory>
#include <string_view>

namespace engine {

class InputActionAsset;
class InputSystem;

class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionAsset& Asset() const { return *asset; }
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }
    // Null when there is no such action.
    InputAction* FindAction(std::string_view actionName) const;
    // Throws InputError naming the action, the map and the actions it has.
    InputAction& GetAction(std::string_view actionName) const;

    void Enable();
    // Cancels the actions that are pressed.
    void Disable();
    bool IsEnabled() const { return enabled; }

    // From the input system.
    void OnControl(const ControlChange& change, double time);
    void ForgetSystem() {
        system = nullptr;
        enabled = false;
    }

private:
    friend class InputActionAsset;
    InputAction& AddAction(std::string actionName, std::string actionId);

    InputActionAsset* asset;
    std::string name, id;
    std::vector<std::unique_ptr<InputAction>> actions;
    InputSystem* system = nullptr;
    bool enabled = false;
};

} // namespace engine
