/*
 * Awake subscribes to the toggle, and each change it reports plays the click and passes the new
 * value on to the mark's enabled flag.
 */
#include "game/world/ToggleDisableImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/core/audio/ClickSound.h"

namespace game {

void ToggleDisableImage::Awake() {
    if (!toggle) toggle = GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Error("toggle mark on \"{}\", which has no toggle", GetGameObject().Name());
        return;
    }
    valueChanged = toggle->onValueChanged.Connect([this](bool on) { OnValueChanged(on); });
}

void ToggleDisableImage::OnValueChanged(bool on) {
    ClickSound::PlayClick();
    // A toggle without a graphic still clicks; there is just no mark to switch.
    if (engine::Graphic* mark = toggle ? toggle->graphic.Get() : nullptr) mark->SetEnabled(on);
}

} // namespace game
