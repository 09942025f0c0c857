#pragma once
// The physics world of the engine: it steps the bodies after each FixedUpdate, keeps them in
// step with their transforms, answers ray, shape and overlap queries, and calls the trigger and
// collision hooks of the components involved. One per engine: PhysicsWorld::Get().
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Bounds.h"
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Scene;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld& Get();

    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& g);
    // Layers that never touch each other (triggers included); queries are not affected.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;
    // What queries do with triggers when they say UseGlobal.
    bool queriesHitTriggers = true;
    // When set, every query first applies transform moves made since the last step.
    bool autoSyncTransforms = false;
    // Applies transform moves made since the last step, so queries see them.
    void SyncTransforms();

    // Nearest hit along the ray, within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 int layerMask = LayerMask::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray crosses, nearest first, one hit each. Returns the count.
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                   int layerMask = LayerMask::DefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere from the ray's origin. Colliders the sphere already overlaps at the
    // start are hit at distance 0.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                    int layerMask = LayerMask::DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits,
                      float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                 const Quaternion& orientation = QuatIdentity(), float maxDistance = kInfinity,
                 int layerMask = LayerMask::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                   std::vector<RaycastHit>& hits, const Quaternion& orientation = QuatIdentity(),
                   float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the shape. Returns the count.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& out,
                      int layerMask = LayerMask::Everything,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::vector<Ref<Collider>>& out,
                   const Quaternion& orientation = QuatIdentity(), int layerMask = LayerMask::Everything,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, int layerMask = LayerMask::Everything,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider taking part, static or not (for the navigation mesh and tools).
    std::vector<Collider*> Colliders() const;
    int BodyCount() const;

    // One step of `dt` seconds; the frame loop calls it through OnFixedStep.
    void Step(float dt);
    void OnFixedStep() override;
    void OnSceneLoaded(Scene&) override;
    void OnSceneUnloading(Scene&) override;

    // Called by colliders and bodies as they come and go or change.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Destroyed(Collider& c);
    void Changed(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Changed(Rigidbody& b);

    struct Impl;
    Impl& Internals() { return *impl; }

private:
    std::unique_ptr<Impl> impl;
    Vector3 gravity{0, -9.81f, 0};
    unsigned collisionMatrix[kLayerCount];
};

} // namespace engine
