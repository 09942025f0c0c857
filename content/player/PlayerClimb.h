#pragma once
// The hero's free climb: its tuning on the player template.
namespace engine {
class GameObject;
}

namespace content {

// Adds the kit's free climb to the hero, feeling the faces among `solidLayers`. Goes on before
// the player controller, which binds to it when it is created.
void AddPlayerClimb(engine::GameObject& player, int solidLayers);

} // namespace content
