/*
 * Keeps a Bullet world in step with the scene's colliders and rigidbodies and moves the results
 * back into transforms. Adding a component only queues work; Flush later builds collider shapes
 * first and bodies second. Solid colliders under a rigidbody become parts of that body, while
 * triggers and colliders without a body are collision objects of their own. A step flushes, reads
 * changed transforms, flushes again, simulates, writes back, then collects and dispatches pairs.
 * Transform versions stored in the proxies tell outside moves from Bullet's own. Detach takes a
 * built collider back to the pending state.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/internal/PhysicsInternals.h"
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <algorithm>

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;

namespace {

struct ObjectInfo {
    const BodyProxy* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool layered = false; // its one layer is known here
    int layer = 0;
};

// Reads the proxy behind a Bullet object through its user index and pointer, which Build and
// RebuildBody set. An object with any other index keeps the defaults: no body, no layer.
ObjectInfo Describe(const btCollisionObject* o) {
    ObjectInfo info;
    if (o->getUserIndex() == detail::kSingleObject) {
        auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
        info.body = p->body;
        info.trigger = p->trigger;
        info.layered = true;
        info.layer = p->layer;
    } else if (o->getUserIndex() == detail::kBodyObject) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        info.body = b;
        info.dynamic = !b->kinematic;
        // A direct body collides as its single part, so that part's layer settles the matter in
        // the broadphase. A compound may mix layers; it stays unlayered here and is filtered per
        // child by ChildPairAllowed.
        if (b->direct && !b->children.empty()) {
            info.layered = true;
            info.layer = b->children.front()->layer;
        }
    }
    return info;
}

// Which pairs the broadphase keeps: something must carry a body; solid pairs need a dynamic
// body; parts of one body never meet; the layer matrix decides the rest.
struct OverlapFilter : btOverlapFilterCallback {
    explicit OverlapFilter(const PhysicsWorld& w) : world(w) {}
    const PhysicsWorld& world;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const ObjectInfo a = Describe(o0), b = Describe(o1);
        // Two colliders without a body stop here, so the equality test below only matches parts of
        // one real body. A kinematic body against a plain static collider fails the third test,
        // but a trigger on that same kinematic body passes it.
        if (!a.body && !b.body) return false;
        if (a.body == b.body) return false;
        if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
        if (a.layered && b.layered) return world.LayersCollide(a.layer, b.layer);
        return true;
    }
};

// Layer filtering between the parts of compound bodies, checked by Bullet per child pair.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderProxy*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderProxy*>(s1->getUserPointer());
    // A shape that carries no proxy cannot be filtered by layer, so it is let through.
    if (!a || !b || !a->world) return true;
    return a->world->LayersCollide(a->layer, b->layer);
}

// Touching surfaces use the average of their values.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Removes in constant time by moving the last element into the gap, which changes the list's
// order. Taking index 1 out of four elements puts the former index 3 there and renumbers it to 1.
// The item is destroyed by the pop, so the caller must not touch it afterwards.
template <class T> void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& item) {
    const size_t i = item.index;
    if (i + 1 != list.size()) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

} // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    filter = std::make_unique<OverlapFilter>(owner);
    // The pair cache keeps a bare pointer, so the filter has to live as long as the world uses it.
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    // Bullet now refreshes the bounding boxes of active objects only. Code that moves a static or
    // sleeping object must call updateSingleAabb itself, as the sync below does.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(owner.gravity));
    // These four callbacks are globals of Bullet, shared by all worlds in the process.
    // ChildPairAllowed therefore finds its layer matrix through the proxy and not through this
    // object.
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    gCalculateCombinedFrictionCallback = AverageFriction;
    gCalculateCombinedRestitutionCallback = AverageRestitution;
    pairs.reserve(256);
    events.reserve(256);
    departures.reserve(64);
    colliders.reserve(1024);
}

PhysicsWorld::Impl::~Impl() {
    // Bodies keep references to their constraints; none may outlive its place in the world.
    for (auto& j : joints) {
        DropConstraint(*j);
        j->joint->proxy = nullptr;
    }
    joints.clear();
    for (auto& p : colliders) {
        if (p->object) world.removeCollisionObject(p->object.get());
        // With the back pointer cleared, a component that outlives the world can still call
        // Remove: it sees no proxy and returns.
        p->collider->proxy = nullptr;
    }
    for (auto& b : bodies) {
        RemoveBodyFromWorld(*b);
        b->rigidbody->proxy = nullptr;
    }
    // Bodies point at shapes that the collider proxies own, so the bodies go first.
    bodies.clear();
    colliders.clear();
}

PhysicsWorld::PhysicsWorld() {
    // All bits set means that every layer collides with every other until told otherwise.
    for (unsigned& row : collisionMatrix)
        row = ~0u;
    ResetNames();
    impl = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Get().GetSystem<PhysicsWorld>();
}

// Bullet passes new world gravity on to active bodies only, so each built body gets its settings
// again here. The member is assigned first because ApplyBodySettings reads it.
void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity = g;
    impl->world.setGravity(ToBt(g));
    for (auto& b : impl->bodies)
        if (b->body) impl->ApplyBodySettings(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must lie in 0..31", a, b);
        return;
    }
    // The matrix is kept symmetric: ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row
    // 5. Comparing row a alone is therefore enough to see whether anything changed.
    const unsigned before = collisionMatrix[a];
    if (ignore) {
        collisionMatrix[a] &= ~(1u << b);
        collisionMatrix[b] &= ~(1u << a);
    } else {
        collisionMatrix[a] |= 1u << b;
        collisionMatrix[b] |= 1u << a;
    }
    // Pairs already found were admitted under the old matrix.
    if (before != collisionMatrix[a]) {
        for (auto& p : impl->colliders)
            if (p->object) impl->Repair(*p->object);
        for (auto& body : impl->bodies)
            if (body->inWorld) impl->Repair(*body->body);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

// Layers outside the range collide with everything, and the test also keeps the shift below within
// 32 bits.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (collisionMatrix[a] & (1u << b)) != 0;
}

// The first flush builds what is queued, the sync may detach colliders whose scale or body
// changed, and the second flush builds those again. Afterwards nothing waits for the next step.
void PhysicsWorld::SyncTransforms() {
    impl->Flush();
    impl->SyncFromTransforms();
    impl->Flush();
}

// The result also holds colliders that are still pending or got no shape.
std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(impl->colliders.size());
    for (auto& p : impl->colliders)
        out.push_back(p->collider);
    return out;
}

int PhysicsWorld::BodyCount() const {
    return int(impl->bodies.size());
}

void PhysicsWorld::OnFixedStep() {
    Step(Time::FixedDeltaTime());
}

// Ends the silence that unloading began; while the flag is set, Destroyed delivers nothing and
// Remove passes the flag on to DropPairsOf.
void PhysicsWorld::OnSceneLoaded(Scene&) {
    impl->suppressEvents = false;
}

void PhysicsWorld::OnSceneUnloading(Scene&) {
    // Everything of the scene goes at once; nobody is left to hear about it.
    impl->suppressEvents = true;
}

void PhysicsWorld::Step(float dt) {
    // Written this way round, the test rejects NaN as well as zero and negative steps.
    if (!(dt > 0)) return;
    Impl& w = *impl;
    w.Flush();
    w.SyncFromTransforms();
    w.Flush();
    if (!w.capsules.empty()) {
        // The size is read again on each pass, so a capsule added during another one's Step does
        // not break the loop and gets its own turn.
        for (size_t i = 0; i < w.capsules.size(); ++i)
            w.capsules[i]->Step(dt);
        // Capsules may have moved transforms, and the simulation must see the new places.
        w.SyncFromTransforms();
        w.Flush();
    }
    if (!w.joints.empty()) w.SyncJoints();
    for (auto& b : w.bodies) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        if (!b->kinematic && body.isActive()) {
            const Rigidbody& rb = *b->rigidbody;
            // Dividing can slow a body but never turn it round, however large drag times dt gets.
            // A speed of 10 with drag 0.5 and dt 0.02 becomes 10 / 1.01, about 9.9.
            if (rb.Drag() > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + rb.Drag() * dt));
            if (rb.AngularDrag() > 0)
                body.setAngularVelocity(body.getAngularVelocity() / (1 + rb.AngularDrag() * dt));
        }
        // The state is saved after drag and before the solver, so it shows the motion with which
        // the body entered the step.
        b->preLinear = body.getLinearVelocity();
        b->preAngular = body.getAngularVelocity();
        b->preCom = body.getCenterOfMassPosition();
    }
    ++w.stepCount;
    // With zero substeps Bullet takes exactly one step of length dt and does not interpolate;
    // fixed stepping is left to the caller.
    w.world.stepSimulation(dt, 0, dt);
    // Transforms are written before pairs are dispatched, so whoever is called then finds objects
    // at their new places.
    w.WriteBack();
    w.CollectPairs();
    w.Dispatch();
}

// Only registers the collider. Its shape is made at the next flush, so properties set until then
// cost no rebuild.
void PhysicsWorld::Add(Collider& c) {
    if (c.proxy) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    p->world = this;
    p->index = impl->colliders.size();
    c.proxy = p.get();
    impl->pending.push_back(p.get());
    impl->colliders.push_back(std::move(p));
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderProxy* p = c.proxy;
    if (!p) return;
    impl->Detach(*p);
    // Detach has just queued the proxy for a rebuild, so it must leave the queue before SwapRemove
    // destroys it.
    std::erase(impl->pending, p);
    impl->DropPairsOf(c, !impl->suppressEvents);
    c.proxy = nullptr;
    SwapRemove(impl->colliders, *p);
}

void PhysicsWorld::Destroyed(Collider& c) {
    if (impl->suppressEvents) return;
    impl->DeliverDepartures(&c);
}

// Throws the shape away and queues the collider. Detach ignores a pending proxy, so several
// changes between two flushes cost one rebuild.
void PhysicsWorld::Changed(Collider& c) {
    if (c.proxy) impl->Detach(*c.proxy);
}

void PhysicsWorld::Add(CharacterCapsule& c) {
    if (std::find(impl->capsules.begin(), impl->capsules.end(), &c) == impl->capsules.end())
        impl->capsules.push_back(&c);
}

void PhysicsWorld::Remove(CharacterCapsule& c) {
    std::erase(impl->capsules, &c);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.proxy) return;
    auto b = std::make_unique<BodyProxy>();
    b->rigidbody = &rb;
    b->index = impl->bodies.size();
    rb.proxy = b.get();
    impl->bodies.push_back(std::move(b));
    impl->bodiesDirty = true;
    // Colliders below now belong to this body (or to a nearer one).
    std::vector<Collider*> below;
    rb.GetGameObject().GetComponentsInChildren<Collider>(below, false);
    for (Collider* c : below)
        if (c->proxy) impl->Detach(*c->proxy);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyProxy* b = rb.proxy;
    if (!b) return;
    if (b->body) {
        // The velocity goes back to the component, from where RebuildBody takes it if the
        // rigidbody is added again.
        rb.velocity = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity = FromBt(b->body->getAngularVelocity());
    }
    // Detach erases from both lists, so the loops run over copies.
    const auto children = b->children;
    const auto triggers = b->triggers;
    for (ColliderProxy* p : children)
        impl->Detach(*p);
    for (ColliderProxy* p : triggers)
        impl->Detach(*p);
    // A body with colliders has already left the world through Detach; this call is for one that
    // has none.
    impl->RemoveBodyFromWorld(*b);
    // ResolveBody skips rigidbodies without a proxy, so at the next flush the detached colliders
    // find a body further up or none.
    rb.proxy = nullptr;
    SwapRemove(impl->bodies, *b);
}

void PhysicsWorld::Changed(Rigidbody& rb) {
    BodyProxy* b = rb.proxy;
    if (!b) return;
    // New mass properties or a switch between kinematic and dynamic; a rebuild keeps the velocity.
    b->dirty = true;
    impl->bodiesDirty = true;
}

// ---- building ----

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == detail::kSingleObject)
        return static_cast<const ColliderProxy*>(o->getUserPointer())->collider;
    if (o->getUserIndex() != detail::kBodyObject) return nullptr;
    auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    // For compounds Bullet reports the index of the child that was hit. A direct body has no such
    // index, so its only part is returned; with several parts and no valid index the answer is
    // null.
    if (childIndex >= 0 && size_t(childIndex) < b->children.size())
        return b->children[size_t(childIndex)]->collider;
    return b->children.size() == 1 ? b->children[0]->collider : nullptr;
}

// Walks from the collider's own object up through its parents, so the nearest enabled rigidbody
// wins. One without a proxy is passed over.
BodyProxy* PhysicsWorld::Impl::ResolveBody(const Collider& c) const {
    for (const GameObject* g = &c.GetGameObject(); g; g = g->Parent()) {
        for (const auto& comp : g->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->proxy && rb->IsActiveAndEnabled()) return rb->proxy;
        }
    }
    return nullptr;
}

btTransform PhysicsWorld::Impl::ColliderWorldPose(const Collider& c) const {
    const Transform& t = c.GetTransform();
    const Quaternion r = t.Rotation();
    // The centre is scaled per axis before it is rotated: a centre of (1, 0, 0) at scale 2 lies 2
    // units along the object's turned x axis. The pose itself carries no scale; that is built into
    // the shape.
    const Vector3 offset = r * (c.Center() * t.LossyScale());
    return MakeBtTransform(t.Position() + offset, r);
}

// Bullet puts a body's origin at its centre of mass, so this frame is the object's pose shifted by
// com. RebuildBody has already scaled com, hence only the rotation is applied.
btTransform PhysicsWorld::Impl::BodyFrame(const BodyProxy& b) const {
    const Transform& t = b.rigidbody->GetTransform();
    const Quaternion r = t.Rotation();
    return MakeBtTransform(t.Position() + r * b.com, r);
}

void PhysicsWorld::Impl::Flush() {
    if (pending.empty() && !bodiesDirty) return;
    // Building can queue more work (a body adopting colliders); loop until settled.
    while (!pending.empty()) {
        std::vector<ColliderProxy*> work;
        // The queue is swapped out because building may push to it, which would upset a loop over
        // it.
        work.swap(pending);
        for (ColliderProxy* p : work)
            if (p->pending) Build(*p);
    }
    // Bodies come after colliders because Build adds parts to them and marks them dirty; each is
    // then rebuilt once, however many parts it gained.
    if (bodiesDirty) {
        bodiesDirty = false;
        for (auto& b : bodies)
            if (b->dirty) RebuildBody(*b);
    }
}

void PhysicsWorld::Impl::Build(ColliderProxy& p) {
    p.pending = false;
    const Collider& c = *p.collider;
    const Transform& t = c.GetTransform();
    p.layer = c.GetGameObject().Layer();
    p.trigger = c.IsTrigger();
    // Version and scale are what SyncFromTransforms later compares against to notice a change.
    p.version = t.Version();
    p.scale = t.LossyScale();
    BodyProxy* b = ResolveBody(c);
    p.body = b;
    const bool solidPart = b && !p.trigger;
    p.leaf = MakeShape(p, solidPart);
    // The proxy stays registered without object or body and is not retried on its own; a call to
    // Changed queues it again.
    if (!p.leaf) {
        p.body = nullptr;
        return;
    }
    p.leaf->setUserPointer(&p);
    if (solidPart) {
        b->children.push_back(&p);
        b->dirty = true;
        bodiesDirty = true;
        // The body's shape is about to change, so it leaves the world until RebuildBody, later in
        // the same flush, puts it back.
        RemoveBodyFromWorld(*b);
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(p.leaf.get());
    obj->setUserIndex(detail::kSingleObject);
    obj->setUserPointer(&p);
    obj->setFriction(c.Material().dynamicFriction);
    obj->setRestitution(c.Material().bounciness);
    // Triggers take part in overlap tests but push nothing.
    int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (b) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setActivationState(DISABLE_DEACTIVATION);
        b->triggers.push_back(&p);
        p.local = BodyFrame(*b).inverse() * ColliderWorldPose(c);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    obj->setCollisionFlags(flags);
    // A body that Bullet already knows gives the more exact place; before its first build only the
    // transforms can tell.
    obj->setWorldTransform(b && b->body ? b->body->getWorldTransform() * p.local : ColliderWorldPose(c));
    // Group and mask let everything through; OverlapFilter makes the choice.
    world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.object = std::move(obj);
}

// Undoes Build and queues the proxy for a new one. After it the proxy owns no shape, belongs to no
// body and is in no list but the pending one.
void PhysicsWorld::Impl::Detach(ColliderProxy& p) {
    if (p.pending) return;
    if (p.object) {
        world.removeCollisionObject(p.object.get());
        p.object.reset();
        if (p.body) std::erase(p.body->triggers, &p);
    } else if (p.body) {
        BodyProxy& b = *p.body;
        // A direct body uses this leaf as its own shape. It must be out of the world before the
        // leaf is destroyed and stay out until RebuildBody gives it a new shape.
        RemoveBodyFromWorld(b);
        if (b.compound) b.compound->removeChildShape(p.leaf.get());
        std::erase(b.children, &p);
        b.dirty = true;
        bodiesDirty = true;
    }
    // A mesh leaf points at the shared tree, so it goes before ReleaseMesh may free that tree.
    p.leaf.reset();
    ReleaseMesh(p);
    p.body = nullptr;
    p.pending = true;
    pending.push_back(&p);
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    // Constraints refer to the body and have to be gone before it leaves the world.
    DropConstraintsOn(*b.body);
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyProxy& b) {
    if (b.inWorld) return;
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    // Adding a body makes Bullet give it the world's gravity, so the body's own settings must
    // follow and not precede the call.
    ApplyBodySettings(b);
}

void PhysicsWorld::Impl::RebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.GetTransform();
    // The component's velocity counts only for the first build; after that the Bullet body holds
    // the current one.
    btVector3 linear = ToBt(rb.velocity), angular = ToBt(rb.angularVelocity);
    if (b.body) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
    }
    RemoveBodyFromWorld(b);
    b.kinematic = rb.IsKinematic();

    const btTransform objectFrame = MakeBtTransform(t.Position(), t.Rotation());
    const btTransform toObject = objectFrame.inverse();
    if (rb.customCenterOfMass) {
        b.com = rb.centerOfMass * t.LossyScale();
    } else {
        Vector3 sum(0);
        float weight = 0;
        // Without a custom centre of mass, the collider origins are averaged by volume. Volume 1
        // at x = 0 and volume 3 at x = 4 give 12 / 4 = 3. The small floor keeps the total above
        // zero when volumes are zero.
        for (ColliderProxy* c : b.children) {
            const float v = std::max(c->collider->Volume(), 1e-6f);
            sum += FromBt((toObject * ColliderWorldPose(*c->collider)).getOrigin()) * v;
            weight += v;
        }
        b.com = weight > 0 ? sum / weight : Vector3(0);
    }
    const btTransform frame = objectFrame * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    const btTransform toFrame = frame.inverse();

    auto compound = std::make_unique<btCompoundShape>(true, int(b.children.size()));
    for (ColliderProxy* c : b.children) {
        // Offsets are measured from the new centre of mass, so a shift of it changes those of all
        // parts and, below, of all triggers.
        c->local = toFrame * ColliderWorldPose(*c->collider);
        c->version = c->collider->GetTransform().Version();
        compound->addChildShape(c->local, c->leaf.get());
    }
    for (ColliderProxy* c : b.triggers)
        c->local = toFrame * ColliderWorldPose(*c->collider);

    // A lone part centred on the body needs no compound; Bullet handles plain shapes better.
    b.direct = b.children.size() == 1 && b.children[0]->local.getOrigin().length2() < 1e-10f &&
               std::abs(b.children[0]->local.getRotation().w()) > 1 - 1e-6f;
    // The compound is kept even when the lone part is used directly, since the bounds in
    // ApplyBodySettings and moves of parts are worked out on it.
    btCollisionShape* shape = b.direct ? b.children[0]->leaf.get() : compound.get();
    // Bullet takes zero mass to mean immovable, so a dynamic body gets at least a tiny one.
    const btScalar mass = b.kinematic ? 0 : std::max(rb.Mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    // A body without parts has no shape to derive inertia from and gets that of a solid sphere of
    // radius 1: a mass of 10 gives 4 about each axis.
    if (!b.kinematic) {
        if (!b.children.empty())
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(mass, mass, mass) * btScalar(0.4);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    // The old compound is freed here, after the body has been pointed at its new shape.
    b.compound = std::move(compound);
    btRigidBody& body = *b.body;
    body.setUserIndex(detail::kBodyObject);
    body.setUserPointer(&b);
    if (!b.children.empty()) {
        // Bullet holds one friction and one bounciness per body, so the first part's material
        // speaks for all.
        const PhysicMaterial& m = b.children.front()->collider->Material();
        body.setFriction(m.dynamicFriction);
        body.setRestitution(m.bounciness);
    }
    // Setting zero mass makes Bullet flag the body as static. That flag is cleared so that a
    // kinematic body is treated as one that moves.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setWorldTransform(frame);
    // Both transforms are set so that the jump to the new frame is not taken for motion.
    body.setInterpolationWorldTransform(frame);
    body.updateInertiaTensor();
    if (b.kinematic) {
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so a body that was kinematic has
        // to be forced awake.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
    }
    for (ColliderProxy* c : b.triggers)
        if (c->object) c->object->setWorldTransform(frame * c->local);
    b.version = t.Version();
    b.dirty = false;
    AddBodyToWorld(b);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyProxy& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (!b.kinematic) {
        if (rb.UseGravity()) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(owner.gravity));
        } else {
            // The flag keeps later changes of world gravity from reaching this body.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    const int c = rb.Constraints();
    body.setLinearFactor(btVector3(c & constraints::FreezePositionX ? 0 : 1,
                                   c & constraints::FreezePositionY ? 0 : 1,
                                   c & constraints::FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & constraints::FreezeRotationX ? 0 : 1,
                                    c & constraints::FreezeRotationY ? 0 : 1,
                                    c & constraints::FreezeRotationZ ? 0 : 1));
    body.setDamping(0, 0); // drag is applied by the world, the way the game expects it
    body.setSleepingThresholds(0.1f, 0.1f);
    btVector3 mn, mx;
    b.compound->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 size = mx - mn;
    // Half the shortest side of the bounds sets the limit. A body 0.2 thick gives 0.1: if it moves
    // further than that in a step, Bullet sweeps a sphere of radius 0.08.
    const float smallest = b.children.empty() ? 0.0f : float(std::min({size.x(), size.y(), size.z()})) * 0.5f;
    // Fast bodies sweep a sphere between steps so they do not pass through thin walls.
    if (smallest > 0 && !b.kinematic) {
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body.setCcdMotionThreshold(0);
    }
}

// ---- stepping ----

void PhysicsWorld::Impl::Repair(btCollisionObject& o) {
    // Without a handle the object is not in the broadphase and gets its pairs when it is added.
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    world.getPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
    // Bullet only looks for new pairs when a box moves; make it look again now.
    broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &dispatcher);
}

void PhysicsWorld::Impl::SyncFromTransforms() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        const Transform& t = b.rigidbody->GetTransform();
        // WriteBack stores the version it produced, so a difference here means that something else
        // moved the object.
        if (t.Version() != b.version) {
            const btTransform frame = BodyFrame(b);
            btRigidBody& body = *b.body;
            body.setWorldTransform(frame);
            // For a kinematic body the old interpolation transform stays, because Bullet derives
            // its velocity from the difference. A dynamic body is teleported and woken instead.
            if (!b.kinematic) {
                body.setInterpolationWorldTransform(frame);
                body.activate(true);
            }
            world.updateSingleAabb(&body);
            b.version = t.Version();
        }
        bool moved = false;
        for (size_t i = 0; i < b.children.size(); ++i) {
            ColliderProxy& c = *b.children[i];
            const Transform& ct = c.collider->GetTransform();
            if (ct.Version() == c.version) continue;
            c.version = ct.Version();
            // Scale is built into the shape and the parent decides the body, so either change
            // needs a new build and not just a move.
            if (ct.LossyScale() != c.scale || ResolveBody(*c.collider) != &b) {
                Detach(c);
                break; // the body is rebuilt at the next flush
            }
            // Moving the whole object also changes its children's versions. The offset inside the
            // body then stays the same and the test below finds nothing to do.
            const btTransform local = BodyFrame(b).inverse() * ColliderWorldPose(*c.collider);
            if ((local.getOrigin() - c.local.getOrigin()).length2() > 1e-10f ||
                std::abs(local.getRotation().dot(c.local.getRotation())) < 1 - 1e-7f) {
                c.local = local;
                // The false leaves the compound's bounds stale; they are recalculated once after
                // the loop.
                b.compound->updateChildTransform(int(i), local, false);
                moved = true;
                if (b.direct) {
                    // The part left the body's frame: it needs the compound after all.
                    b.dirty = true;
                    bodiesDirty = true;
                    RemoveBodyFromWorld(b);
                    break;
                }
            }
        }
        // The body may have left the world inside the loop, and then the rebuild takes care of its
        // bounds.
        if (moved && b.inWorld) {
            b.compound->recalculateLocalAabb();
            world.updateSingleAabb(b.body.get());
        }
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderProxy& p = *colliders[i];
        if (p.pending) continue;
        // The stored version is not consulted for layers, so they are compared on each sync. A
        // part of a body has no object of its own, hence the body's pairs are renewed.
        const int layer = p.collider->GetGameObject().Layer();
        if (layer != p.layer) {
            p.layer = layer;
            btCollisionObject* o =
                p.object ? p.object.get() : (p.body && p.body->inWorld ? p.body->body.get() : nullptr);
            if (o) Repair(*o);
        }
        // Solid parts were handled with their bodies above; only triggers and static colliders go
        // on from here.
        if (!p.object) continue;
        const Transform& t = p.collider->GetTransform();
        if (t.Version() != p.version) {
            p.version = t.Version();
            if (t.LossyScale() != p.scale || ResolveBody(*p.collider) != p.body) {
                Detach(p);
                continue;
            }
            if (p.body) {
                p.local = BodyFrame(*p.body).inverse() * ColliderWorldPose(*p.collider);
            } else {
                p.object->setWorldTransform(ColliderWorldPose(*p.collider));
                world.updateSingleAabb(p.object.get());
            }
        }
        // A trigger follows its body on each sync, even if its own transform has not changed.
        if (p.body && p.body->body) {
            p.object->setWorldTransform(p.body->body->getWorldTransform() * p.local);
            world.updateSingleAabb(p.object.get());
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        // Kinematic bodies are led by their transforms, so nothing is read back from them;
        // sleeping ones have not moved.
        if (!b.inWorld || b.kinematic) continue;
        btRigidBody& body = *b.body;
        if (!body.isActive()) continue;
        const float maxW = b.rigidbody->MaxAngularVelocity();
        const btScalar w = body.getAngularVelocity().length();
        // A spin of 14 with a limit of 7 is halved, which keeps its axis. A negative limit
        // switches the cap off.
        if (maxW >= 0 && w > maxW) body.setAngularVelocity(body.getAngularVelocity() * (maxW / w));
        // Takes the centre of mass offset off again: an unrotated body at height 5 with com (0, 1,
        // 0) puts its object at height 4.
        const btTransform object =
            body.getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
        Transform& t = b.rigidbody->GetTransform();
        t.SetPositionAndRotation(FromBt(object.getOrigin()), glm::normalize(FromBt(object.getRotation())));
        b.version = t.Version();
        // Moving the object can raise the versions of its children too. Storing them keeps the
        // next sync from taking this write for an outside change.
        for (ColliderProxy* c : b.children)
            c->version = c->collider->GetTransform().Version();
        for (ColliderProxy* c : b.triggers) {
            c->version = c->collider->GetTransform().Version();
            c->object->setWorldTransform(body.getWorldTransform() * c->local);
            world.updateSingleAabb(c->object.get());
        }
    }
}

} // namespace engine
