#pragma once
// The physics world of the engine: it steps the bodies after each FixedUpdate, keeps them in
// step with their transforms, answers ray, shape and overlap queries, and calls the trigger and
// collision hooks of the components involved. One per engine: PhysicsWorld::Get().
#include "engine/core/Bounds.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/QueryShapes.h"
#include "engine/physics/RaycastHit.h"
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CharacterCapsule;
class Collider;
class Joint;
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

    // Layer and tag names. Layers 0..2 are the engine's; content names the others when it
    // loads. A name already given to another layer, or a layer outside 3..31, is refused and logged.
    bool SetLayerName(int layer, std::string_view name);
    int LayerNamed(std::string_view name) const; // -1 when no layer has the name
    std::string_view LayerName(int layer) const; // empty when unnamed or out of range
    void DefineTag(std::string_view name);
    bool IsTagDefined(std::string_view name) const;
    // What queries do with triggers when they say UseGlobal.
    bool queriesHitTriggers = true;
    // When set, every query first applies transform moves made since the last step.
    bool autoSyncTransforms = false;
    // How collision hooks are handed their Collision records.
    // Off (the default): every step builds new records, one for each side of each touching
    // pair; a record stays valid and unchanged until the end of the following step, so a
    // handler may keep a pointer to compare one step with the next.
    // On: a touching pair keeps its two records for as long as it touches, and each step
    // rewrites them in place from the pair's contact manifold, so a steady contact allocates
    // nothing; whoever wants a record after its hook returns copies it.
    bool reuseCollisionCallbacks = false;
    // Applies transform moves made since the last step, so queries see them.
    void SyncTransforms();

    // Queries. Every query takes a QueryFilter (layers, triggers, the caster's own body); casts
    // report colliders the shape already overlaps at the start as hits at distance 0.

    // Nearest hit along the ray, within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 const QueryFilter& filter = {});
    // Every collider the ray crosses, nearest first, one hit each. Returns the count.
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                   const QueryFilter& filter = {});
    // Sweeps a sphere from the ray's origin.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                    const QueryFilter& filter = {});
    int SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits,
                      float maxDistance = kInfinity, const QueryFilter& filter = {});
    bool BoxCast(const OrientedBox& box, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, const QueryFilter& filter = {});
    int BoxCastAll(const OrientedBox& box, const Vector3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance = kInfinity, const QueryFilter& filter = {});
    bool CapsuleCast(const CapsuleVolume& capsule, const Vector3& direction, RaycastHit& hit,
                     float maxDistance = kInfinity, const QueryFilter& filter = {});
    int CapsuleCastAll(const CapsuleVolume& capsule, const Vector3& direction, std::vector<RaycastHit>& hits,
                       float maxDistance = kInfinity, const QueryFilter& filter = {});
    // Colliders touching or inside the shape. Returns the count.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& out,
                      const QueryFilter& filter = {});
    int OverlapBox(const OrientedBox& box, std::vector<Ref<Collider>>& out, const QueryFilter& filter = {});
    int OverlapCapsule(const CapsuleVolume& capsule, std::vector<Ref<Collider>>& out,
                       const QueryFilter& filter = {});
    [[nodiscard]] bool CheckSphere(const Vector3& center, float radius, const QueryFilter& filter = {});
    [[nodiscard]] bool CheckCapsule(const CapsuleVolume& capsule, const QueryFilter& filter = {});
    // Penetration recovery: the move that takes the capsule out of the static geometry it
    // overlaps (static colliders and kinematic bodies; dynamic bodies are the solver's to push).
    // False when it overlaps nothing (pushOut is then zero). Corners are resolved a contact at a
    // time, deepest first, so a capsule wedged between walls comes out clear of both.
    bool ComputeCapsulePushOut(const CapsuleVolume& capsule, Vector3& pushOut,
                               const QueryFilter& filter = {});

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
    void Add(CharacterCapsule& c);
    void Remove(CharacterCapsule& c);
    void Add(Joint& j);
    void Remove(Joint& j);

    struct Impl;
    Impl& Internals() { return *impl; }

private:
    void ResetNames();

    std::unique_ptr<Impl> impl;
    std::array<std::string, kLayerCount> layerNames;
    std::vector<std::string> tagNames;
    Vector3 gravity{0, -9.81f, 0};
    unsigned collisionMatrix[kLayerCount];
};

} // namespace engine
