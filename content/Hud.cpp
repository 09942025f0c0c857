#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "game/ui/UIControl.h"

namespace content {

game::UIControl& BuildHud() {
    auto& hud = engine::GameObject::Create("HUD");
    auto& control = hud.AddComponent<game::UIControl>();
    control.controlUI = &engine::GameObject::Create("Controls", hud);
    control.minimap = &engine::GameObject::Create("Minimap", hud).GetTransform();
    // The cover is up while the stage loads; the stage takes it down.
    control.loadingDisplay = &engine::GameObject::Create("LoadingCover", hud);
    return control;
}

} // namespace content
