#pragma once
// The hero's aiming parts: the lock-on detector around him, the trails of the long guns'
// shots, and the template of the floating lock-on mark.
namespace engine {
class Assets;
class GameObject;
} // namespace engine

namespace content {

// Called on the player object once its weapons and shooter are in place.
void AddAimParts(engine::GameObject& player);
void RegisterAimTemplates(engine::Assets& assets);

} // namespace content
