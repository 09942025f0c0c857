#include "game/world/ButtonAnimOnClick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonAnimOnClick::Start() {
    if (!anim) anim = GetComponent<engine::TweenAnimation>();
    auto* button = GetComponent<engine::Button>();
    if (!anim || !button) {
        engine::Log::Warning("click animation on \"{}\" needs a button and a tween beside it",
                             GetGameObject().Name());
        return;
    }
    // A tween thrown away at its end could not be replayed by the next click.
    anim->autoKill = false;
    onClick = button->onClick.Connect([this] {
        if (anim) anim->Restart();
    });
}

} // namespace game
