#pragma once
// The game's collision layers and tags, and which layers touch; registered with the physics
// world when the content loads.
namespace engine {
class PhysicsWorld;
}

namespace content {

namespace layers {
inline constexpr int Player = 3;
inline constexpr int Enemy = 4;
inline constexpr int Obstacle = 5;
inline constexpr int Corpse = 6;
inline constexpr int MiniMap = 7;
inline constexpr int Vehicle = 8;
inline constexpr int Ground = 9;
inline constexpr int RoadNode = 10;
inline constexpr int Trigger = 11;
inline constexpr int Ragdoll = 12;
inline constexpr int Projectile = 13;
inline constexpr int Pickup = 14;
inline constexpr int TrafficStop = 15;    // the barriers of red lights, which only vehicle rays see
inline constexpr int TargetDetector = 16; // the hero's lock-on volume: meets enemies and vehicles only
} // namespace layers

namespace tags {
inline constexpr const char* Player = "Player";           // the hero, and the vehicle he drives
inline constexpr const char* Enemy = "Enemy";             // people that can be hurt and run over
inline constexpr const char* Vehicle = "Vehicle";         // vehicles and their door triggers
inline constexpr const char* Border = "Border";           // ignored by the grapple
inline constexpr const char* LockOnPoint = "LockOnPoint"; // the aim point of a target
} // namespace tags

// Names the layers and tags above and sets the layer-collision matrix.
void RegisterPhysicsLayers(engine::PhysicsWorld& world);

} // namespace content
