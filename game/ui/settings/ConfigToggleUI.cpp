#include "game/ui/settings/ConfigToggleUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/core/ExtraDataManager.h"

namespace game {

void ConfigToggleUI::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Error("settings toggle \"{}\" has no toggle", GetGameObject().Name());
        return;
    }
    onToggle = toggle->onValueChanged.Connect([this](bool on) { OnValueChanged(on); });
}

void ConfigToggleUI::Start() {
    // Showing the stored value is not a change of it, so nothing is written here.
    if (toggle) toggle->SetIsOnWithoutNotify(engine::Prefs::Shared().GetInt(prefName, 1) == 1);
}

void ConfigToggleUI::OnValueChanged(bool on) {
    ExtraDataManager::Instance().UpdatePrefValue(prefName, on ? 1 : 0);
}

} // namespace game
