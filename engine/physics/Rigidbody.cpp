/*
 * Keeps a body's settings and passes velocities, forces and sleep requests on to the Bullet body
 * behind `proxy`. Mass, kinematic state and centre of mass go through Changed() to the world,
 * while gravity and constraints are applied directly to a body already built. Calls that act on
 * the Bullet body fetch it through BuiltBody, which first runs a pending rebuild, so a force given
 * right after a mass change meets the new mass. Without a body, forces are dropped but velocities
 * stay in their fields.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/PhysicsInternals.h"
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Can still return null, without a proxy or when the flush made no body, so callers test the
// result.
btRigidBody* BuiltBody(detail::BodyProxy* proxy) {
    if (!proxy) return nullptr;
    if (!proxy->body || proxy->dirty) PhysicsWorld::Get().Internals().Flush();
    return proxy->body.get();
}

// Bullet applies its axis factors to forces and impulses but not to velocities set directly, so
// those are multiplied here: a factor of (1, 0, 1) turns (3, 5, 2) into (3, 0, 2).
Vector3 Factor(const btVector3& f, const Vector3& v) {
    return {v.x * f.x(), v.y * f.y(), v.z * f.z()};
}
} // namespace

// The engine or its physics world may already be gone, so both are looked up and tested instead of
// using Get().
Rigidbody::~Rigidbody() {
    if (proxy)
        if (Engine* e = Engine::Current())
            if (auto* w = e->FindSystem<PhysicsWorld>()) w->Remove(*this);
}

void Rigidbody::Changed() {
    if (!proxy) return;
    if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) w->Changed(*this);
}

void Rigidbody::SetMass(float m) {
    // Written as !(m > 0) so that NaN fails too; infinity is caught by the second test.
    if (!(m > 0) || !std::isfinite(m)) {
        Log::Warning("rigid body on \"{}\": mass {} is not a positive number; using 0.0001",
                     GetGameObject().Name(), m);
        m = 1e-4f;
    }
    mass = m;
    Changed();
}

void Rigidbody::SetDrag(float d) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative values.
    drag = std::max(0.0f, d);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag = std::max(0.0f, d);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    if (proxy && proxy->body) PhysicsWorld::Get().Internals().ApplyBodySettings(*proxy);
}

void Rigidbody::SetKinematic(bool on) {
    // Setting the same value again must not cost a rebuild.
    if (on == isKinematic) return;
    isKinematic = on;
    Changed();
}

void Rigidbody::SetConstraints(int bits) {
    // Drops bits that name no axis: 3 becomes 2, FreezePositionX alone.
    constraintBits = bits & constraints::FreezeAll;
    if (proxy && proxy->body) PhysicsWorld::Get().Internals().ApplyBodySettings(*proxy);
}

void Rigidbody::SetMaxAngularVelocity(float w) {
    maxAngularVelocity = std::max(0.0f, w);
}

Vector3 Rigidbody::CenterOfMass() const {
    if (customCenterOfMass || !proxy) return centerOfMass;
    // Called for its flush, which brings proxy->com up to date; the result is not needed.
    BuiltBody(proxy);
    const Vector3 s = GetTransform().LossyScale();
    const Vector3 c = proxy->com;
    // proxy->com is in world units, so the scale is divided out: 3 at scale 2 gives 1.5. A zero
    // scale gives 0 instead of a division by zero.
    return {s.x != 0 ? c.x / s.x : 0, s.y != 0 ? c.y / s.y : 0, s.z != 0 ? c.z / s.z : 0};
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    customCenterOfMass = true;
    centerOfMass = local;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass = false;
    centerOfMass = Vector3(0);
    Changed();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (btRigidBody* b = BuiltBody(proxy)) return FromBt(b->getCenterOfMassPosition());
    return GetTransform().TransformPoint(centerOfMass);
}

Vector3 Rigidbody::Velocity() const {
    if (proxy && proxy->body) return FromBt(proxy->body->getLinearVelocity());
    return velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Stored before the early returns, so the value is kept for a kinematic body or one without a
    // Bullet body.
    velocity = v;
    if (isKinematic) return;
    if (btRigidBody* b = BuiltBody(proxy)) {
        b->setLinearVelocity(ToBt(Factor(b->getLinearFactor(), v)));
        // A sleeping body is not moved by Bullet, so it has to be woken for the new velocity to
        // show.
        b->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (proxy && proxy->body) return FromBt(proxy->body->getAngularVelocity());
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity = w;
    if (isKinematic) return;
    if (btRigidBody* b = BuiltBody(proxy)) {
        b->setAngularVelocity(ToBt(Factor(b->getAngularFactor(), w)));
        b->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    // Bullet wants the point relative to the centre of mass and adds the spin there: turning at
    // (0, 2, 0), an arm of (3, 0, 0) adds (0, 0, -6).
    if (btRigidBody* b = BuiltBody(proxy))
        return FromBt(b->getVelocityInLocalPoint(ToBt(p) - b->getCenterOfMassPosition()));
    return velocity;
}

// Force and Acceleration add up in Bullet until the next step; Impulse and VelocityChange alter
// the velocity at once.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = BuiltBody(proxy);
    if (!b) return;
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(ToBt(f));
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass again: 3 on a mass of 4 becomes a force of 12 and an
        // acceleration of 3.
        b->applyCentralForce(ToBt(f * mass));
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(ToBt(f));
        break;
    case ForceMode::VelocityChange:
        b->setLinearVelocity(b->getLinearVelocity() + ToBt(Factor(b->getLinearFactor(), f)));
        break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    AddForce(GetTransform().TransformDirection(f), mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = BuiltBody(proxy);
    if (!b) return;
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(ToBt(t));
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(ToBt(t));
        break;
    case ForceMode::Acceleration:
        // Skips the inertia by adding one step's worth of spin at once: 10 over a 0.02 s step adds
        // 0.2 rad/s.
        b->setAngularVelocity(b->getAngularVelocity() +
                              ToBt(Factor(b->getAngularFactor(), t * Time::FixedDeltaTime())));
        break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(Factor(b->getAngularFactor(), t)));
        break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) {
    AddTorque(GetTransform().TransformDirection(t), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = BuiltBody(proxy);
    if (!b) return;
    const btVector3 rel = ToBt(p) - b->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        b->applyForce(ToBt(f), rel);
        break;
    case ForceMode::Acceleration:
        b->applyForce(ToBt(f * mass), rel);
        break;
    case ForceMode::Impulse:
        b->applyImpulse(ToBt(f), rel);
        break;
    case ForceMode::VelocityChange:
        // Times the mass, so the linear velocity changes by exactly f on free axes, while the spin
        // still depends on the inertia.
        b->applyImpulse(ToBt(f * mass), rel);
        break;
    }
    b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = BuiltBody(proxy);
    if (!b) return;
    const Vector3 com = FromBt(b->getCenterOfMassPosition());
    // Starts from the centre of mass, so a body without colliders has a distance too; colliders
    // can only shorten it.
    float distance = glm::length(com - position);
    for (detail::ColliderProxy* c : proxy->children)
        distance = std::min(distance, glm::length(c->collider->ClosestPoint(position) - position));
    if (radius > 0 && distance > radius) return;
    // Linear fall-off: force 100 at distance 2 with radius 8 gives 75.
    const float strength = radius > 0 ? force * (1 - distance / radius) : force;
    // Only the direction uses the lowered centre; distance and strength keep the real one.
    Vector3 dir = com - (position - Vector3(0, upwardsModifier, 0));
    const float len = glm::length(dir);
    // A centre of mass right on the lowered centre has no direction, so the push goes straight up.
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    AddForce(dir * strength, mode);
}

Vector3 Rigidbody::Position() const {
    // While a rebuild is due, the body and com may be stale, so the transform answers instead.
    if (proxy && proxy->body && !proxy->dirty) {
        // Bullet's origin is the centre of mass; stepping back by com gives the object's origin.
        // Unrotated at (5, 3, 0) with com (0, 1, 0), that is (5, 2, 0).
        const btTransform t =
            proxy->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-proxy->com));
        return FromBt(t.getOrigin());
    }
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (proxy && proxy->body && !proxy->dirty)
        return glm::normalize(FromBt(proxy->body->getWorldTransform().getRotation()));
    return GetTransform().Rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Writes the transform, not the Bullet body, so Position() may give the old pose until the
    // world syncs.
    GetTransform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    GetTransform().SetRotation(q);
}

bool Rigidbody::IsSleeping() const {
    return proxy && proxy->body && proxy->inWorld && !isKinematic && !proxy->body->isActive();
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    if (btRigidBody* b = BuiltBody(proxy)) {
        // Velocities are cleared first, or the body would carry on with them when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because Bullet's plain setter ignores the request in states that disable
        // sleeping.
        b->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BuiltBody(proxy); b && !isKinematic) b->activate(true);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) w->Remove(*this);
}

} // namespace engine
