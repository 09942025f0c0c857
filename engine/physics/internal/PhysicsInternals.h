#pragma once
// Private to the .cpp files of engine/physics: the Bullet objects behind colliders and bodies.
// Nothing outside engine/physics includes this.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform MakeBtTransform(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

class CharacterCapsule;

namespace detail {

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kSingleObject = 1, kBodyObject = 2 };

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    const PhysicsWorld* world = nullptr;
    std::unique_ptr<btCollisionShape> leaf;         // the shape at the collider's world scale
    std::unique_ptr<btCollisionObject> object;      // own object: a static collider or a trigger
    const CollisionMesh* meshKey = nullptr;         // shared triangle data in use
    BodyProxy* body = nullptr;                      // attached body, also for its triggers
    btTransform local = btTransform::getIdentity(); // pose relative to the body's frame
    std::uint32_t version = 0;                      // transform version last applied
    Vector3 scale{1, 1, 1};
    int layer = 0;
    bool trigger = false;
    bool pending = true; // waiting to be (re)built into the world
    size_t index = 0;    // in Impl::colliders
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children; // child i of the compound
    std::vector<ColliderProxy*> triggers;
    std::uint32_t version = 0;
    Vector3 com{0, 0, 0}; // centre of mass in the object's frame (world units, unscaled)
    bool dirty = true;    // the compound or the mass properties need rebuilding
    bool direct = false;  // one part sitting on the body's frame: Bullet gets its shape itself
    bool inWorld = false;
    bool kinematic = false;
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0}, preCom{0, 0, 0};
    size_t index = 0; // in Impl::bodies
};

struct PairKey {
    std::uint64_t a = 0, b = 0;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
    }
};

struct ContactRecord {
    Vector3 point;
    Vector3 normal; // from b towards a
    float separation;
    float impulse;
};

// Two colliders touching; a has the lower instance id.
struct PairState {
    PairKey key;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger = false;
    std::uint64_t lastStep = 0;
    bool fresh = true;
    // Bullet's compound shapes now and then drop a resting contact for one step; such pairs
    // leave only after two steps apart.
    bool graceful = false;
    bool missed = false;
    std::vector<ContactRecord> contacts;
    // With reused callback records: what each side's hooks are handed, for as long as it touches.
    std::unique_ptr<Collision> recordA, recordB;
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct PendingEvent {
    EventKind kind;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    const Collision* collisionA = nullptr; // what each side is handed; null: built at delivery
    const Collision* collisionB = nullptr;
    bool departure = false; // a side left the world: tell every component
};

// A QueryFilter with its trigger rule decided.
struct QuerySeen {
    int mask = 0;
    bool triggers = false;
    const Rigidbody* body = nullptr;
    const Collider* collider = nullptr;
    bool solidOnly = false; // static colliders and kinematic bodies only (push-out)
};

// A joint's Bullet constraint, made when both its bodies are in the world.
struct JointProxy {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* a = nullptr; // the joint's own body
    btRigidBody* b = nullptr; // the connected body, or Bullet's fixed body for the world
    bool framed = false;      // the frames below were taken
    bool connected = false;   // a connected body was given when they were
    btTransform localA = btTransform::getIdentity(); // joint frame in the own object's frame
    btTransform localB = btTransform::getIdentity(); // in the connected object's, or the world
    size_t index = 0;
};

// The first surface a mover's sweep runs into.
struct SweepResult {
    float distance = 0;
    Vector3 normal{0, 1, 0}; // out of the surface, towards the mover
    Vector3 point{0, 0, 0};
    Collider* collider = nullptr;
};

struct MeshShapeData {
    std::shared_ptr<const CollisionMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    int users = 0;
};

} // namespace detail

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<detail::ColliderProxy>> colliders;
    std::vector<std::unique_ptr<detail::BodyProxy>> bodies;
    std::vector<detail::ColliderProxy*> pending;
    bool bodiesDirty = false;
    std::unordered_map<const CollisionMesh*, detail::MeshShapeData> meshes;

    // Contact pairs and the events of one step.
    std::vector<detail::PairState> pairs;
    std::unordered_map<detail::PairKey, size_t, detail::PairKeyHash> pairIndex;
    std::vector<detail::PendingEvent> departures;
    std::vector<detail::PendingEvent> events;
    // Collision records. Fresh ones (reuse off) live through the step after their own: the
    // lists take turns. Reused ones belong to their pair; a parting pair's go to `parted` for its
    // exit hooks and then to `spare` for the next pair that meets.
    std::vector<std::unique_ptr<Collision>> freshRecords[2];
    std::uint64_t recordTurn = 0;
    std::vector<std::unique_ptr<Collision>> parted;
    std::vector<std::unique_ptr<Collision>> spare;
    std::deque<std::vector<Ref<Component>>> targets; // one list per nesting level of delivery
    size_t deliveryDepth = 0;
    std::uint64_t stepCount = 0;
    bool suppressEvents = false;
    // Reused by queries so a steady frame allocates nothing.
    std::vector<Collider*> scratchColliders;
    std::vector<Vector3> scratchPoints;
    std::vector<float> scratchDepths;
    std::vector<RaycastHit> scratchHits;

    // Building.
    void Flush();
    void Build(detail::ColliderProxy& p);
    void Detach(detail::ColliderProxy& p);
    void RebuildBody(detail::BodyProxy& b);
    void RemoveBodyFromWorld(detail::BodyProxy& b);
    void AddBodyToWorld(detail::BodyProxy& b);
    detail::BodyProxy* ResolveBody(const Collider& c) const;
    std::unique_ptr<btCollisionShape> MakeShape(detail::ColliderProxy& p, bool asConvex);
    void ReleaseMesh(detail::ColliderProxy& p);
    btTransform ColliderWorldPose(const Collider& c) const;
    btTransform BodyFrame(const detail::BodyProxy& b) const;
    void ApplyBodySettings(detail::BodyProxy& b);

    // Stepping.
    void Repair(btCollisionObject& o); // re-filters its pairs after a layer or matrix change
    void SyncFromTransforms();
    void WriteBack();
    void CollectPairs();
    void Dispatch();
    detail::PairState& Touch(Collider& a, Collider& b, bool trigger);
    void RemovePairAt(size_t i);
    void DropPairsOf(const Collider& c, bool announce);
    void DeliverDepartures(const Collider* only);
    void Deliver(const detail::PendingEvent& e);
    void DeliverTo(Collider& receiver, Rigidbody* body, detail::EventKind kind, Collider& other,
                   const Collision* collision, bool everyComponent);
    Collision& RecordFor(detail::PairState& p, bool forA);
    const Collision* FillCollision(detail::PairState& p, bool forA, bool withContacts);
    Vector3 VelocityAt(const Collider* c, const Vector3& point) const;

    // Look-ups.
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    bool PassesQuery(const Collider& c, const detail::QuerySeen& seen) const;
    detail::QuerySeen Resolve(const QueryFilter& filter) const;
    // A capsule's sweep for movers: surfaces it only touches at the start, or leaves, are passed.
    bool SweepInto(const CapsuleVolume& capsule, const Vector3& dir, float distance,
                   const detail::QuerySeen& seen, detail::SweepResult& out);

    std::vector<CharacterCapsule*> capsules; // moved before each step, in the order they came

    // Joints.
    std::vector<std::unique_ptr<detail::JointProxy>> joints;
    void SyncJoints();
    void DropConstraintsOn(const btRigidBody& body);
    void DropConstraint(detail::JointProxy& j);
    bool JointFrames(const detail::JointProxy& j, btTransform& worldA, btTransform& worldB) const;
};

} // namespace engine
