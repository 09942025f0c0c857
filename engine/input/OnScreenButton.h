#pragma once
// A HUD button that stands for one control ("<Keyboard>/space", "<Gamepad>/buttonSouth")
// while a pointer holds it, so a tap starts the actions bound to that control exactly as the
// key or button would. It needs a raycast target (an image) on its object or below it.
#include "engine/core/Component.h"
#include "engine/input/ControlPath.h"
#include "engine/ui/PointerHandler.h"
#include <optional>
#include <vector>

namespace engine {

class OnScreenButton : public Component, public IPointerHandler {
public:
    std::string controlPath;

    // Held while any pointer that pressed it is down.
    bool IsPressed() const { return !pointers.empty(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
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
