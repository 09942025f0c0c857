/*
 * Keeps Bullet constraints matched to the engine's joint components. Enabling a joint registers a
 * proxy, and SyncJoints walks the proxies to build, keep or drop each constraint as the bodies at
 * its ends come and go. The two anchor frames are captured the first time both ends are ready and
 * reused for as long as the proxy lives, so a rebuilt constraint holds the original relative pose.
 * Angle reads those same frames through the object transforms, without asking the constraint.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/internal/PhysicsInternals.h"
#include <algorithm>
#include <cmath>

namespace engine {

using detail::BodyProxy;
using detail::JointProxy;

namespace {

constexpr int kJointIterations = 30;
constexpr btScalar kStopErp = 0.8f; // how much of a joint's error one step takes back
// A cone starts to brake a little inside its limits, so a hard swing does not carry a whole
// step's turn past them.
constexpr btScalar kConeSoftness = 0.8f;

// A frame at `origin` whose `column` axis (0 x, 2 z) is `axis`.
btTransform FrameAlong(const Vector3& origin, const Vector3& axisIn, int column) {
    const float len = glm::length(axisIn);
    const Vector3 axis = len > 1e-6f ? axisIn / len : Vector3(1, 0, 0);
    // The helper must not lie near the axis, or the cross product shrinks towards zero and cannot
    // be normalised. An axis of (0,1,0) takes x as helper, giving u = (0,0,1) and v = (1,0,0).
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 u = glm::normalize(glm::cross(helper, axis));
    const Vector3 v = glm::cross(axis, u);
    btMatrix3x3 basis;
    // Columns: for a hinge (column 2) x = u, y = v, z = axis; for a cone (column 0) x = axis.
    const Vector3 c0 = column == 0 ? axis : u, c1 = column == 0 ? u : v, c2 = column == 0 ? v : axis;
    basis.setValue(c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z);
    return btTransform(basis, ToBt(origin));
}

btTransform ObjectPose(const Transform& t) {
    return MakeBtTransform(t.Position(), t.Rotation());
}

} // namespace

void PhysicsWorld::Add(Joint& j) {
    if (j.proxy) return;
    auto p = std::make_unique<JointProxy>();
    p->joint = &j;
    p->index = impl->joints.size();
    j.proxy = p.get();
    impl->joints.push_back(std::move(p));
}

void PhysicsWorld::Remove(Joint& j) {
    JointProxy* p = j.proxy;
    if (!p) return;
    impl->DropConstraint(*p);
    j.proxy = nullptr;
    const size_t i = p->index;
    // The last entry fills the gap and its stored index must follow: removing index 1 of four
    // moves entry 3 into slot 1.
    if (i + 1 != impl->joints.size()) {
        std::swap(impl->joints[i], impl->joints.back());
        impl->joints[i]->index = i;
    }
    impl->joints.pop_back();
}

// Takes the constraint out of the world before freeing it, since the world keeps a raw pointer.
// The captured frames stay, ready for a rebuild.
void PhysicsWorld::Impl::DropConstraint(JointProxy& j) {
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::DropConstraintsOn(const btRigidBody& body) {
    for (auto& j : joints)
        if (j->a == &body || j->b == &body) DropConstraint(*j);
}

bool PhysicsWorld::Impl::JointFrames(const JointProxy& j, btTransform& worldA, btTransform& worldB) const {
    if (!j.framed) return false;
    worldA = ObjectPose(j.joint->GetTransform()) * j.localA;
    Rigidbody* other = j.joint->connectedBody.Get();
    // Without this check a destroyed partner would make localB, which is relative to that body,
    // pass for a world frame.
    if (j.connected && !other) return false;
    worldB = other ? ObjectPose(other->GetTransform()) * j.localB : j.localB;
    return true;
}

void PhysicsWorld::Impl::SyncJoints() {
    const auto LiveProxy = [](Rigidbody* rb) -> BodyProxy* {
        return rb && rb->IsActiveAndEnabled() ? rb->proxy : nullptr;
    };
    for (auto& jp : joints) {
        JointProxy& j = *jp;
        Joint& joint = *j.joint;
        BodyProxy* own = LiveProxy(joint.GetComponent<Rigidbody>());
        Rigidbody* otherBody = joint.connectedBody.Get();
        BodyProxy* other = LiveProxy(otherBody);
        const bool gone = j.framed && j.connected && !otherBody; // its other body was destroyed
        // A partner that is disabled or outside the world makes the joint wait; it is not pinned
        // to the world instead. A body joined to itself is refused.
        const bool ready = own && own->inWorld && !gone && (!otherBody || (other && other->inWorld)) &&
                           (!other || other != own);
        btRigidBody* a = ready ? own->body.get() : nullptr;
        btRigidBody* b = ready ? (other ? other->body.get() : &btTypedConstraint::getFixedBody()) : nullptr;
        // When not ready, a and b are null and differ from the stored ends, so this also drops
        // constraints whose bodies went away.
        if (j.constraint && (j.a != a || j.b != b)) DropConstraint(j);
        if (!ready || j.constraint) continue;

        if (!j.framed) {
            const btTransform atA = FrameAlong(joint.anchor * joint.GetTransform().LossyScale(), joint.axis,
                                               joint.Kind() == JointKind::Hinge ? 2 : 0);
            j.localA = atA;
            const btTransform worldFrame = ObjectPose(joint.GetTransform()) * atA;
            // With the object at (2,0,0), a zero anchor and an unrotated partner at (5,0,0),
            // localB has its origin at (-3,0,0).
            j.localB = otherBody ? ObjectPose(otherBody->GetTransform()).inverse() * worldFrame : worldFrame;
            j.connected = otherBody != nullptr;
            j.framed = true;
        }
        // Bullet's frames are relative to each body's centre of mass.
        const btTransform inA = btTransform(btQuaternion::getIdentity(), ToBt(-own->com)) * j.localA;
        // The fixed body sits at the world origin, so a world-anchored localB needs no shift.
        const btTransform inB =
            other ? btTransform(btQuaternion::getIdentity(), ToBt(-other->com)) * j.localB : j.localB;
        switch (joint.Kind()) {
        case JointKind::Fixed: {
            auto c = std::make_unique<btFixedConstraint>(*a, *b, inA, inB);
            for (int axis = 0; axis < 6; ++axis)
                c->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);
            j.constraint = std::move(c);
            break;
        }
        case JointKind::Hinge: {
            auto& h = static_cast<HingeJoint&>(joint);
            auto c = std::make_unique<btHingeConstraint>(*a, *b, inA, inB);
            // Bullet treats a lower limit above the upper one as a free hinge, so swapped angles
            // are sorted: 90 and -10 become -10 to 90.
            if (h.useLimits)
                c->setLimit(glm::radians(std::min(h.minAngle, h.maxAngle)),
                            glm::radians(std::max(h.minAngle, h.maxAngle)));
            j.constraint = std::move(c);
            break;
        }
        case JointKind::ConeTwist: {
            auto& ct = static_cast<ConeTwistJoint&>(joint);
            auto c = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
            c->setLimit(glm::radians(std::clamp(ct.swingLimit1, 0.0f, 180.0f)),
                        glm::radians(std::clamp(ct.swingLimit2, 0.0f, 180.0f)),
                        glm::radians(std::clamp(ct.twistLimit, 0.0f, 180.0f)), kConeSoftness);
            j.constraint = std::move(c);
            break;
        }
        }
        // Limbs and doors take hard knocks; more solver rounds than contacts get keep them in place.
        j.constraint->setOverrideNumSolverIterations(kJointIterations);
        j.a = a;
        j.b = b;
        world.addConstraint(j.constraint.get(), !joint.enableCollision);
        a->activate(true);
        if (other) b->activate(true);
    }
}

Joint::~Joint() {
    if (proxy)
        if (Engine* e = Engine::Current())
            if (auto* w = e->FindSystem<PhysicsWorld>()) w->Remove(*this);
}

// A joint without a rigid body is still registered, because SyncJoints looks the component up
// again on each pass and can pick up one added later.
void Joint::OnEnable() {
    if (!GetComponent<Rigidbody>())
        Log::Warning("joint on \"{}\" has no rigid body on its object; it holds nothing",
                     GetGameObject().Name());
    PhysicsWorld::Get().Add(*this);
}

void Joint::OnDisable() {
    if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) w->Remove(*this);
}

bool Joint::IsHolding() const {
    return proxy && proxy->constraint;
}

float HingeJoint::Angle() const {
    btTransform a, b;
    const detail::JointProxy* p = Proxy();
    if (!p || !PhysicsWorld::Get().Internals().JointFrames(*p, a, b)) return 0;
    // The own frame's x axis seen in the other's frame, about the hinge's z.
    const btVector3 x = b.getBasis().transpose() * a.getBasis().getColumn(0);
    // The frames coincide when captured, so the angle starts at 0; an own x axis seen as (0,1,0)
    // gives 90 degrees. Full turns are not counted, as the result stays between -180 and 180.
    return glm::degrees(float(std::atan2(x.y(), x.x())));
}

} // namespace engine
