#pragma once
// The tags the game's scenes use. Tags are plain strings on game objects; these spell them once.
namespace engine::tags {

inline constexpr const char* Untagged = "Untagged";
inline constexpr const char* Player = "Player";           // the hero, and the vehicle he drives
inline constexpr const char* Enemy = "Enemy";             // people that can be hurt and run over
inline constexpr const char* Vehicle = "Vehicle";         // vehicles and their door triggers
inline constexpr const char* Border = "Border";           // ignored by the grapple
inline constexpr const char* LockOnPoint = "LockOnPoint"; // the aim point of a target
inline constexpr const char* MainCamera = "MainCamera";

} // namespace engine::tags
