#pragma once
// A settings switch's feedback: every change of the toggle clicks and shows its mark only
// while it is on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace game {

class ToggleDisableImage : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle; // the one on this object

    void Awake() override;

private:
    void OnValueChanged(bool on);
    engine::Connection valueChanged;
};

} // namespace game
