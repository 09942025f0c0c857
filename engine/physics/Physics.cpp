#include "engine/physics/Physics.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

PhysicsWorld& Physics::World() {
    return PhysicsWorld::Get();
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider) {
    return collider.ClosestPoint(point);
}

} // namespace engine
