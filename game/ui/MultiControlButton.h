#pragma once
// A HUD button that stands for several controls at once (the attack button fires the kit's
// weapon and starts the game's attack): a press and a release reach each of its on-screen
// buttons, which need no raycast target of their own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/OnScreenButton.h"
#include "engine/ui/PointerHandler.h"
#include <vector>

namespace game {

class MultiControlButton : public engine::Component, public engine::IPointerHandler {
public:
    std::vector<engine::Ref<engine::OnScreenButton>> controls;

    bool IsPressed() const;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDisable() override;
};

} // namespace game
