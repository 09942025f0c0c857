#pragma once
// Tags are plain strings on game objects. The engine knows "Untagged", every object's tag until
// one is set, and the renderer's main-camera tag; content defines the game's own tags when it
// loads (PhysicsWorld::DefineTag), so tools and tests can tell a defined tag from a misspelt one.
namespace engine::tags {

inline constexpr const char* Untagged = "Untagged";

} // namespace engine::tags
