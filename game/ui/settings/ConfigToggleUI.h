#pragma once
// A settings toggle: it shows whether its preference is on and writes it through the profile,
// which tells every listener of the change at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include <string>

namespace game {

class ConfigToggleUI : public engine::Component {
public:
    std::string prefName; // the preference it controls: "music", "SFX" or "Vibration"

    void Awake() override;
    void Start() override;

private:
    void OnValueChanged(bool on);

    engine::Ref<engine::Toggle> toggle;
    engine::Connection onToggle;
};

} // namespace game
