#pragma once
// What the crosshair and the lock-on detector both ask of a lock-on point: whether the camera
// sees it past the obstacles, whether it belongs to an enemy, and the targetable owning a hit.
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ITargetable;

// Nothing of `obstacleLayers` stands between the camera and `point`, or what stands there is
// an enemy or a vehicle (which never hide a target). Triggers hide nothing.
bool InSight(const engine::Camera& camera, const engine::Vector3& point, int obstacleLayers);
// The point's object, or the root it hangs from, is on the layer "Enemy".
bool OnEnemyLayer(const engine::Transform& point);
// The targetable that owns `object`: its own or its nearest parent's, else the first among the
// children of its root.
ITargetable* FindTargetable(engine::GameObject& object);

} // namespace game
