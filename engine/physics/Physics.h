/*
 * Gives game code static calls that forward to the world returned by World(), looked up again for
 * each forwarded call so that nothing is cached here. Casts that report one hit fill the caller's
 * RaycastHit and return whether there was one, while the All and Overlap forms collect into a
 * local vector and return it. FreeSweep adds logic of its own on top of the casts, and
 * ClosestPoint asks the collider directly.
 */
#pragma once
// Short forms of the physics world's queries and settings, for game code.
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static PhysicsWorld& World();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, const QueryFilter& filter = {}) {
        return World().Raycast(Ray(origin, direction), hit, maxDistance, filter);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        const QueryFilter& filter = {}) {
        return World().Raycast(ray, hit, maxDistance, filter);
    }
    // A float in third place, instead of a RaycastHit, selects this form. The hit found is
    // dropped, so the returned bool is the only result.
    [[nodiscard]] static bool Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = kInfinity, const QueryFilter& filter = {}) {
        RaycastHit hit;
        return World().Raycast(Ray(origin, direction), hit, maxDistance, filter);
    }
    // The vector is new on each call; code that runs often can keep one of its own and pass it to
    // World().RaycastAll.
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                                            const QueryFilter& filter = {}) {
        std::vector<RaycastHit> hits;
        World().RaycastAll(ray, hits, maxDistance, filter);
        return hits;
    }
    // How far from `from` towards `to` a sphere travels before it comes within `skin` of a
    // collider. A sphere already touching where it starts (pressed against a wall) is stopped
    // only by what lies along the way, so a camera backed into a face is not pulled onto it.
    static float FreeSweep(const Vector3& from, const Vector3& to, float radius, const QueryFilter& filter,
                           float skin);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, const QueryFilter& filter = {}) {
        return World().SphereCast(Ray(origin, direction), radius, hit, maxDistance, filter);
    }
    static bool BoxCast(const OrientedBox& box, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, const QueryFilter& filter = {}) {
        return World().BoxCast(box, direction, hit, maxDistance, filter);
    }
    [[nodiscard]] static std::vector<RaycastHit> BoxCastAll(const OrientedBox& box, const Vector3& direction,
                                                            float maxDistance = kInfinity,
                                                            const QueryFilter& filter = {}) {
        std::vector<RaycastHit> hits;
        World().BoxCastAll(box, direction, hits, maxDistance, filter);
        return hits;
    }
    static bool CapsuleCast(const CapsuleVolume& capsule, const Vector3& direction, RaycastHit& hit,
                            float maxDistance = kInfinity, const QueryFilter& filter = {}) {
        return World().CapsuleCast(capsule, direction, hit, maxDistance, filter);
    }
    // The list holds Ref rather than raw pointers, so a collider destroyed before the list is used
    // resolves to null; test Get() first.
    [[nodiscard]] static std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius,
                                                                  const QueryFilter& filter = {}) {
        std::vector<Ref<Collider>> out;
        World().OverlapSphere(center, radius, out, filter);
        return out;
    }
    [[nodiscard]] static std::vector<Ref<Collider>> OverlapCapsule(const CapsuleVolume& capsule,
                                                                   const QueryFilter& filter = {}) {
        std::vector<Ref<Collider>> out;
        World().OverlapCapsule(capsule, out, filter);
        return out;
    }
    // Answers only whether something overlaps, without handing back the list that OverlapSphere
    // returns.
    [[nodiscard]] static bool CheckSphere(const Vector3& center, float radius,
                                          const QueryFilter& filter = {}) {
        return World().CheckSphere(center, radius, filter);
    }
    [[nodiscard]] static bool CheckCapsule(const CapsuleVolume& capsule, const QueryFilter& filter = {}) {
        return World().CheckCapsule(capsule, filter);
    }
    // Takes no filter and does not consult the world: the collider's own override computes the
    // answer, so layers and trigger state play no part.
    [[nodiscard]] static Vector3 ClosestPoint(const Vector3& point, const Collider& collider);
    // a and b are layer indices, not mask bits. Since ignore defaults to true, pass false to let
    // the two layers collide again.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        World().IgnoreLayerCollision(a, b, ignore);
    }
    static Vector3 Gravity() { return World().Gravity(); }
    static void SetGravity(const Vector3& g) { World().SetGravity(g); }
    static void SyncTransforms() { World().SyncTransforms(); }
};

} // namespace engine
