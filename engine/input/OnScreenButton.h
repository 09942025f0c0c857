#pragma once
// A HUD button that stands for one control ("<Keyboard>/space", "<Gamepad>/buttonSouth")
// while a pointer holds it, so a tap starts the actions bound to that control exactly as the
// key or button would.
#include "engine/core/Component.h"
#include "engine/input/ControlPath.h"
#include <optional>
#include <vector>

namespace engine {

class OnScreenButton : public Component {
public:
    std::string controlPath;

    // Pointers arrive from the UI's hit tests; the button is held while any pointer is on it.
    void PointerDown(int pointerId);
    void PointerUp(int pointerId);
    bool IsPressed() const { return !pointers.empty(); }

    void OnDisable() override;

private:
    // The path is read at the first press, so it may be set after the component is added.
    const ControlPath* Control();
    void ReleaseAll();
    std::optional<ControlPath> control;
    std::string resolvedPath;
    bool resolved = false;
    std::vector<int> pointers;
};

} // namespace engine
