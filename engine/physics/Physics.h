#pragma once
// Short forms of the physics world's queries and settings, for game code.
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static PhysicsWorld& World();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().Raycast(ray, hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
    }
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        std::vector<RaycastHit> hits;
        World().RaycastAll(ray, hits, maxDistance, layerMask, triggers);
        return hits;
    }
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
    }
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& orientation = QuatIdentity(),
                        float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask,
                               triggers);
    }
    static std::vector<RaycastHit>
    BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
               const Quaternion& orientation = QuatIdentity(), float maxDistance = kInfinity,
               int layerMask = LayerMask::DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        std::vector<RaycastHit> hits;
        World().BoxCastAll(center, halfExtents, direction, hits, orientation, maxDistance, layerMask,
                           triggers);
        return hits;
    }
    static std::vector<Ref<Collider>>
    OverlapSphere(const Vector3& center, float radius, int layerMask = LayerMask::Everything,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        std::vector<Ref<Collider>> out;
        World().OverlapSphere(center, radius, out, layerMask, triggers);
        return out;
    }
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = LayerMask::Everything,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().CheckSphere(center, radius, layerMask, triggers);
    }
    static Vector3 ClosestPoint(const Vector3& point, const Collider& collider);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        World().IgnoreLayerCollision(a, b, ignore);
    }
    static Vector3 Gravity() { return World().Gravity(); }
    static void SetGravity(const Vector3& g) { World().SetGravity(g); }
    static void SyncTransforms() { World().SyncTransforms(); }
};

} // namespace engine
