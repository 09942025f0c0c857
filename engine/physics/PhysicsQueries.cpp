/*
 * Answers ray, sweep and overlap queries against the collision world. A public query turns its
 * filter into a QuerySeen, brings the world up to date through Prepare and hands a collector to
 * Bullet, which calls it back for each candidate. The collectors map a collision object and part
 * index to a Collider, ask PassesQuery about it, and keep either the nearest hit or one hit per
 * collider. Rays walk the broadphase through FastRay, while the shape casts share Cast, which
 * tests for overlaps at the start before it sweeps. Casts and overlaps write to scratch lists
 * owned by the world, so one such query must finish before the next begins.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsInternals.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An unlimited query still needs an end point; nothing in a city lies farther than this.
constexpr float kFarthest = 1.0e4f;

// The direction need not be a unit vector, only long enough to normalise. A distance of zero
// passes: rays then give up later, while shape casts still report what they overlap at the start.
bool ValidCast(const Vector3& origin, const Vector3& dir, float maxDistance) {
    if (!(maxDistance >= 0)) return false; // negative or NaN
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    const float len = glm::length(dir);
    return std::isfinite(len) && len > 1e-12f;
}

// Only infinity is replaced, since an end point and a hit fraction need a finite length. A finite
// distance beyond kFarthest is used as given.
float Reach(float maxDistance) {
    return std::isinf(maxDistance) ? kFarthest : maxDistance;
}

// Keeps one hit per collider, the nearest.
void AddUnique(std::vector<RaycastHit>& hits, const RaycastHit& h) {
    // A mesh or a body with several parts can report the same collider repeatedly. Hits at 7 and
    // then 3 leave the one at 3; on a tie the first stays.
    for (RaycastHit& o : hits) {
        if (o.collider == h.collider) {
            if (h.distance < o.distance) o = h;
            return;
        }
    }
    hits.push_back(h);
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

RaycastHit MakeHit(Collider& c, const Vector3& point, const Vector3& normal, float distance, int triangle) {
    RaycastHit h;
    h.point = point;
    const float n = glm::length(normal);
    // A zero normal is passed on as it is, because dividing by its length would give NaN.
    h.normal = n > 0 ? normal / n : normal;
    h.distance = distance;
    h.collider = &c;
    h.rigidbody = c.AttachedRigidbody();
    // For other kinds the index may name a part of a body, not a triangle, so it is hidden behind
    // -1.
    h.triangleIndex = c.Kind() == ColliderKind::Mesh ? triangle : -1;
    return h;
}

// Early rejection at the broadphase. For a body with several parts only the rules that concern the
// whole body can be decided here, so the collectors must still call PassesQuery on the part that
// was hit. Objects of any other kind are ignored.
bool ProxyWanted(const PhysicsWorld::Impl& w, const btBroadphaseProxy* proxy, const detail::QuerySeen& seen) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == detail::kBodyObject) {
        // Its parts are checked one by one.
        auto* b = static_cast<const detail::BodyProxy*>(o->getUserPointer());
        return b->rigidbody != seen.body && !(seen.solidOnly && !b->kinematic);
    }
    if (o->getUserIndex() != detail::kSingleObject) return false;
    return w.PassesQuery(*static_cast<const detail::ColliderProxy*>(o->getUserPointer())->collider, seen);
}

// Works in two modes: with a list in out it gathers one hit per collider, and with null it keeps
// the nearest hit in best.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld::Impl& w, const Ray& r, float len, const detail::QuerySeen& s,
                 std::vector<RaycastHit>* all)
        : world(w), ray(r), length(len), seen(s), out(all) {
        // Rays pass through mesh triangles from behind.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    const PhysicsWorld::Impl& world;
    Ray ray;
    float length;
    detail::QuerySeen seen;
    std::vector<RaycastHit>* out;
    RaycastHit best;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(world, proxy, seen); }

    // The returned fraction tells Bullet how much of the ray is still of interest. Rejected hits
    // return the current value unchanged, so that an ignored collider does not hide the ones
    // behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.ColliderOf(r.m_collisionObject, part);
        if (!c || !world.PassesQuery(*c, seen)) return m_closestHitFraction;
        // A ray that starts inside a shape does not hit it.
        if (r.m_hitFraction <= 0 && c->ClosestPoint(ray.origin) == ray.origin) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the whole ray: 0.25 on a ray of 40 is a distance of
        // 10.
        const float distance = float(r.m_hitFraction) * length;
        const RaycastHit hit = MakeHit(*c, ray.GetPoint(distance), FromBt(n), distance, part);
        // The closest fraction is left alone here, so colliders farther along are still reported.
        if (out) {
            AddUnique(*out, hit);
            return m_closestHitFraction;
        }
        // The new hit replaces best without a comparison, so callers must pass only fractions
        // nearer than the current one. FastRay checks this itself for boxes and spheres.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = hit;
        return r.m_hitFraction;
    }
};

// Plain boxes and spheres (most of a city) are hit by formula; everything else goes through Bullet.
bool RayVsBox(const btCollisionObject& o, const btBoxShape& box, const btVector3& from,
              const btVector3& delta, btScalar& fraction, btVector3& normal) {
    // Slab test in the box's own space: the ray is inside the box from the last slab it enters
    // until the first slab it leaves. With half extents of 1 at the origin, a start of (-5,0,0)
    // and a delta of (10,0,0), the x slab gives 0.4 and 0.6, so the hit is at fraction 0.4.
    const btTransform& t = o.getWorldTransform();
    const btMatrix3x3& basis = t.getBasis();
    // A vector times a matrix multiplies by the transpose, which for a rotation is the inverse, so
    // this goes from world to box space.
    const btVector3 lo = (from - t.getOrigin()) * basis;
    const btVector3 ld = delta * basis;
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero. It either misses
        // outright or is not limited by this axis.
        if (std::abs(ld[i]) < btScalar(1e-12)) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return false;
            continue;
        }
        const btScalar a = (-h[i] - lo[i]) / ld[i], b = (h[i] - lo[i]) / ld[i];
        const btScalar near = std::min(a, b), far = std::max(a, b);
        // The axis entered last is the one whose face is hit, and it decides the normal.
        if (near > enter) {
            enter = near;
            axis = i;
        }
        leave = std::min(leave, far);
    }
    // Starting inside is no hit, as for every other shape.
    if (axis < 0 || enter > leave || enter < 0 || enter > 1) return false;
    btVector3 n(0, 0, 0);
    // The face that was hit looks against the ray: moving towards +x hits the -x face.
    n[axis] = ld[axis] > 0 ? -1 : 1;
    normal = basis * n;
    fraction = enter;
    return true;
}

bool RayVsSphere(const btCollisionObject& o, const btSphereShape& sphere, const btVector3& from,
                 const btVector3& delta, btScalar& fraction, btVector3& normal) {
    const btVector3 c = o.getWorldTransform().getOrigin();
    const btScalar r = sphere.getRadius();
    const btVector3 m = from - c;
    // Solves a*t*t + 2*b*t + k = 0 for the points at distance r from the centre; b is half the
    // usual linear term, so the factor 4 drops out. With r = 1, m = (-5,0,0) and delta = (10,0,0),
    // a = 100, b = -50 and k = 24, so disc = 100 and t = (50 - 10) / 100 = 0.4.
    const btScalar a = delta.length2(), b = m.dot(delta), k = m.length2() - r * r;
    // A k of zero or less means the ray starts in or on the sphere, which is no hit. A ray without
    // length would divide by zero below.
    if (k <= 0 || a <= 0) return false;
    const btScalar disc = b * b - a * k;
    if (disc < 0) return false;
    // The smaller root is the entry point; the larger one is where the ray leaves.
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    // The vector from the centre to the hit point has length r, so this division makes it a unit
    // normal.
    normal = (m + delta * t) / r;
    fraction = t;
    return true;
}

// Walks the broadphase tree and tests each object it meets. The tree reads the inverse direction,
// signs and length prepared here. The two end points must differ, as the direction is normalised;
// the ray queries return early on zero length for this reason.
struct FastRay : btBroadphaseRayCallback {
    FastRay(RayCollector& c, const btVector3& f, const btVector3& t)
        : collector(c), from(f), to(t), fromT(btQuaternion::getIdentity(), f),
          toT(btQuaternion::getIdentity(), t) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    RayCollector& collector;
    btVector3 from, to;
    btTransform fromT, toT;

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so the remaining objects are not tested. When
        // gathering all hits the fraction stays at 1 and this does not apply.
        if (collector.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!collector.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const int type = shape->getShapeType();
        // Only objects holding a single collider qualify; the parts of a body have to go through
        // Bullet, which supplies the part index.
        if (o->getUserIndex() == detail::kSingleObject &&
            (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE)) {
            btScalar fraction;
            btVector3 normal;
            const bool hit =
                type == BOX_SHAPE_PROXYTYPE
                    ? RayVsBox(*o, *static_cast<const btBoxShape*>(shape), from, to - from, fraction, normal)
                    : RayVsSphere(*o, *static_cast<const btSphereShape*>(shape), from, to - from, fraction,
                                  normal);
            if (hit && (collector.out || fraction < collector.m_closestHitFraction)) {
                // There is no shape info, so the collector sees part -1. The normal is already in
                // world space, hence the true below.
                btCollisionWorld::LocalRayResult r(o, nullptr, normal, fraction);
                collector.addSingleResult(r, true);
            }
            return true;
        }
        btCollisionWorld::rayTestSingle(fromT, toT, o, shape, o->getWorldTransform(), collector);
        return true;
    }
};

// Gathers the hits of a moving shape, in the same two modes as RayCollector. Colliders already
// touched at the start are left out, because Cast reports those itself at distance 0.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld::Impl& w, float len, const detail::QuerySeen& s,
                   std::vector<RaycastHit>* all, const std::vector<RaycastHit>& skip)
        : world(w), length(len), seen(s), out(all), overlapping(skip) {}
    const PhysicsWorld::Impl& world;
    float length;
    detail::QuerySeen seen;
    std::vector<RaycastHit>* out;
    // Refers to the world's scratch hits, which must stay unchanged until the sweep is over.
    const std::vector<RaycastHit>& overlapping;
    RaycastHit best;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(world, proxy, seen); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.ColliderOf(r.m_hitCollisionObject, part);
        if (!c || !world.PassesQuery(*c, seen)) return m_closestHitFraction;
        for (const RaycastHit& o : overlapping)
            if (o.collider == c) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is used as a world position and is not transformed.
        const RaycastHit hit =
            MakeHit(*c, FromBt(r.m_hitPointLocal), FromBt(n), float(r.m_hitFraction) * length, part);
        if (out) {
            AddUnique(*out, hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        best = hit;
        found = true;
        return r.m_hitFraction;
    }
};

// Colliders touching a probe shape; with a cast direction the hits carry it reversed as normal.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    // The three lists run in parallel, with entry i of each describing the same collider. They
    // belong to the world and are cleared here, so creating a second collector wipes the results
    // of the first.
    OverlapCollector(PhysicsWorld::Impl& w, const btCollisionObject& p, const detail::QuerySeen& s)
        : world(w), probe(p), seen(s), found(w.scratchColliders), points(w.scratchPoints),
          depths(w.scratchDepths) {
        found.clear();
        points.clear();
        depths.clear();
    }
    const PhysicsWorld::Impl& world;
    const btCollisionObject& probe;
    detail::QuerySeen seen;
    std::vector<Collider*>& found;
    std::vector<Vector3>& points; // deepest contact on each collider found
    std::vector<float>& depths;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(world, proxy, seen); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are merely close; a positive distance is a gap, not a
        // touch.
        if (cp.getDistance() > 0) return 0;
        // The probe can arrive as either object, so the other side, its part index and its contact
        // point are picked to match.
        const bool probeFirst = w0->getCollisionObject() == &probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = world.ColliderOf(other, probeFirst ? index1 : index0);
        if (!c || !world.PassesQuery(*c, seen)) return 0;
        const Vector3 point = FromBt(probeFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        for (size_t i = 0; i < found.size(); ++i) {
            if (found[i] != c) continue;
            // Distances are negative in an overlap, so smaller is deeper: -0.3 replaces -0.1.
            if (cp.getDistance() < depths[i]) {
                depths[i] = cp.getDistance();
                points[i] = point;
            }
            return 0;
        }
        found.push_back(c);
        points.push_back(point);
        depths.push_back(cp.getDistance());
        return 0;
    }
};

// Shared by the sphere, box and capsule casts: overlaps at the start, then the sweep.
int Cast(PhysicsWorld::Impl& w, btConvexShape& shape, const Vector3& origin, const Quaternion& rotation,
         const Vector3& dirIn, float maxDistance, const detail::QuerySeen& seen, std::vector<RaycastHit>* all,
         RaycastHit* closest) {
    // With a unit direction, length and hit distances are in world units. The input must have
    // passed ValidCast, or this may give NaN.
    const Vector3 dir = glm::normalize(dirIn);
    const btTransform from = MakeBtTransform(origin, rotation);
    // A temporary object that is never added to the world; the contact test needs only its shape
    // and pose.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(from);
    OverlapCollector overlap(w, probe, seen);
    w.world.contactTest(&probe, overlap);
    // The initial hits must be complete before the sweep, because SweepCollector skips every
    // collider listed in them. They get distance 0 and a normal facing back along the cast.
    std::vector<RaycastHit>& initial = w.scratchHits;
    initial.clear();
    for (size_t i = 0; i < overlap.found.size(); ++i)
        initial.push_back(MakeHit(*overlap.found[i], overlap.points[i], -dir, 0, -1));

    const float length = Reach(maxDistance);
    SweepCollector sweep(w, length, seen, all, initial);
    // With zero length there is nothing to sweep, and only the overlaps at the start count.
    if (length > 0) {
        const btTransform to = MakeBtTransform(origin + dir * length, rotation);
        w.world.convexSweepTest(&shape, from, to, sweep, 0);
    }
    if (all) {
        // Overlaps are added after the swept hits, but sorting brings them to the front with their
        // distance of 0.
        for (const RaycastHit& h : initial)
            AddUnique(*all, h);
        SortByDistance(*all);
        return int(all->size());
    }
    // An overlap at the start beats any swept hit. If there are several, the first one reported is
    // returned, not the deepest.
    if (!initial.empty()) {
        *closest = initial.front();
        return 1;
    }
    if (sweep.found) {
        *closest = sweep.best;
        return 1;
    }
    return 0;
}

// Fills the scratch list of the world with the colliders touching the probe; returns their count.
int Touching(PhysicsWorld::Impl& w, btConvexShape& shape, const btTransform& pose,
             const detail::QuerySeen& seen) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector cb(w, probe, seen);
    w.world.contactTest(&probe, cb);
    return int(cb.found.size());
}

// Appends to out and returns its full size, so callers clear the list first for the count to be
// right.
int Overlap(PhysicsWorld::Impl& w, btConvexShape& shape, const btTransform& pose,
            std::vector<Ref<Collider>>& out, const detail::QuerySeen& seen) {
    Touching(w, shape, pose, seen);
    for (Collider* c : w.scratchColliders)
        out.emplace_back(c);
    return int(out.size());
}

// The deepest contact of the probe with anything the filter lets through.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    DeepestContact(const PhysicsWorld::Impl& w, const btCollisionObject& p, const detail::QuerySeen& s)
        : world(w), probe(p), seen(s) {}
    const PhysicsWorld::Impl& world;
    const btCollisionObject& probe;
    detail::QuerySeen seen;
    float depth = 0;           // positive: how far the probe sinks in
    btVector3 normal{0, 0, 0}; // out of the surface, towards the probe

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(world, proxy, seen); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Depth is the distance with its sign turned, and it starts at 0, so a contact that only
        // touches does not count.
        const float d = -float(cp.getDistance());
        if (d <= depth) return 0;
        const bool probeFirst = w0->getCollisionObject() == &probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        // The depth is stored only after the filter has passed, so a deep contact with an ignored
        // collider does not mask a shallower one that matters.
        Collider* c = world.ColliderOf(other, probeFirst ? index1 : index0);
        if (!c || !world.PassesQuery(*c, seen)) return 0;
        // Bullet's normal points from the second object towards the first.
        depth = d;
        normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

// Finds the nearest surface that the motion runs into, for SweepInto. The direction must be a unit
// vector for the angle test to mean the same at every distance.
struct IntoCollector : btCollisionWorld::ConvexResultCallback {
    IntoCollector(const PhysicsWorld::Impl& w, const detail::QuerySeen& s, const Vector3& d, float len)
        : world(w), seen(s), dir(d), length(len) {}
    const PhysicsWorld::Impl& world;
    detail::QuerySeen seen;
    Vector3 dir;
    float length;
    detail::SweepResult best;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(world, proxy, seen); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.ColliderOf(r.m_hitCollisionObject, part);
        if (!c || !world.PassesQuery(*c, seen)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A missing normal becomes zero; its dot product of 0 then fails the next test and the hit
        // is ignored.
        const Vector3 normal = glm::length(FromBt(n)) > 0 ? glm::normalize(FromBt(n)) : Vector3(0);
        // Moving along (1,0,0) over a floor with normal (0,1,0) gives 0 and is ignored, so a floor
        // does not block walking. Moving along (0.8,-0.6,0) gives -0.6 and counts. The unchanged
        // return value lets the sweep look farther.
        if (glm::dot(normal, dir) > -1e-3f) return m_closestHitFraction; // grazing or leaving
        m_closestHitFraction = r.m_hitFraction;
        best = {float(r.m_hitFraction) * length, normal, FromBt(r.m_hitPointLocal), c};
        found = true;
        return r.m_hitFraction;
    }
};

btBoxShape ProbeBox(const Vector3& halfExtents) {
    // Negative extents are mirrored and flat sides get a small thickness, so the probe keeps some
    // volume.
    const Vector3 h = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBt(h));
    // The margin may take at most half of the thinnest side: a half extent of 0.02 gets 0.01
    // instead of 0.04.
    box.setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
    return box;
}

// A capsule shape along Bullet's y axis and the pose that lays it from point0 to point1.
struct ProbeCapsule {
    btCapsuleShape shape;
    Vector3 center;
    Quaternion rotation;
};

// The difference is checked as well, because two finite points far apart can overflow when
// subtracted. Equal points are allowed and make a sphere.
bool ValidCapsule(const CapsuleVolume& c) {
    const Vector3 d = c.point1 - c.point0;
    return c.radius > 0 && std::isfinite(c.radius) && std::isfinite(c.point0.x) &&
           std::isfinite(c.point0.y) && std::isfinite(c.point0.z) && std::isfinite(d.x) &&
           std::isfinite(d.y) && std::isfinite(d.z);
}

// Bullet's capsule height is the distance between the centres of its caps, which is exactly the
// length here. Points (0,0.5,0) and (0,1.5,0) with radius 0.5 give a height of 1, a centre at
// (0,1,0) and a total size of 2.
ProbeCapsule MakeProbeCapsule(const CapsuleVolume& c) {
    const Vector3 axis = c.point1 - c.point0;
    const float length = glm::length(axis);
    Quaternion rotation = QuatIdentity();
    if (length > 1e-6f) {
        const Vector3 d = axis / length;
        const float up = glm::dot(d, Vector3(0, 1, 0));
        // For a capsule pointing straight down the shortest turn has no unique axis, so a half
        // turn about x is chosen. One pointing almost straight up keeps the identity.
        if (up < -0.99999f)
            rotation = glm::angleAxis(glm::pi<float>(), Vector3(1, 0, 0));
        else if (up < 0.99999f)
            rotation = glm::rotation(Vector3(0, 1, 0), d);
    }
    return {btCapsuleShape(c.radius, length), (c.point0 + c.point1) * 0.5f, rotation};
}

// Called once the input has been accepted and before the world is read. With autoSyncTransforms
// off only Flush runs, and the caller decides when transforms are synchronised.
void Prepare(PhysicsWorld& owner, PhysicsWorld::Impl& w) {
    if (owner.autoSyncTransforms)
        owner.SyncTransforms();
    else
        w.Flush();
}

} // namespace

bool PhysicsWorld::Impl::SweepInto(const CapsuleVolume& capsule, const Vector3& dir, float distance,
                                   const detail::QuerySeen& seen, detail::SweepResult& out) {
    // The direction must be a unit vector, as distance scales it. When this returns false, out is
    // left untouched. Only Flush runs here, whatever autoSyncTransforms says.
    if (!(distance > 0) || !ValidCapsule(capsule)) return false;
    Flush();
    ProbeCapsule probe = MakeProbeCapsule(capsule);
    IntoCollector cb(*this, seen, dir, distance);
    world.convexSweepTest(&probe.shape, MakeBtTransform(probe.center, probe.rotation),
                          MakeBtTransform(probe.center + dir * distance, probe.rotation), cb, 0);
    if (!cb.found) return false;
    out = cb.best;
    return true;
}

// The final word on a collider, shared by all collectors. A collider without a body counts as
// static, so solidOnly lets it through together with kinematic bodies, while triggers and dynamic
// bodies are held back.
bool PhysicsWorld::Impl::PassesQuery(const Collider& c, const detail::QuerySeen& seen) const {
    if (&c == seen.collider) return false;
    if (c.IsTrigger() && !seen.triggers) return false;
    const detail::BodyProxy* body = c.proxy ? c.proxy->body : nullptr;
    if (body && seen.body && body->rigidbody == seen.body) return false;
    if (seen.solidOnly && (c.IsTrigger() || (body && !body->kinematic))) return false;
    const int layer = c.GetGameObject().Layer();
    // The range is checked before the shift, since shifting by a negative or too large count is
    // undefined. Layer 3 is bit 8, so a mask of 12 lets it through and a mask of 4 does not.
    return layer >= 0 && layer < kLayerCount && (seen.mask & (1 << layer)) != 0;
}

detail::QuerySeen PhysicsWorld::Impl::Resolve(const QueryFilter& f) const {
    detail::QuerySeen seen;
    seen.mask = f.layerMask;
    // UseGlobal takes the world's setting at the moment of the query, so a later change affects
    // the next call.
    seen.triggers = f.triggers == QueryTriggerInteraction::Collide ||
                    (f.triggers == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
    seen.body = f.ignoreBody;
    seen.collider = f.ignoreCollider;
    return seen;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, const QueryFilter& filter) {
    // The hit is reset first, so a false return leaves an empty result and no stale data.
    hit = RaycastHit{};
    if (!ValidCast(ray.origin, ray.direction, maxDistance)) return false;
    Prepare(*this, *impl);
    const Ray r(ray.origin, ray.direction);
    const float length = Reach(maxDistance);
    // FastRay could not normalise a ray without length.
    if (length <= 0) return false;
    RayCollector cb(*impl, r, length, impl->Resolve(filter), nullptr);
    FastRay walk(cb, ToBt(r.origin), ToBt(r.GetPoint(length)));
    impl->broadphase.rayTest(walk.from, walk.to, walk);
    if (!cb.best.collider) return false;
    hit = cb.best;
    return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                             const QueryFilter& filter) {
    hits.clear();
    if (!ValidCast(ray.origin, ray.direction, maxDistance)) return 0;
    Prepare(*this, *impl);
    const Ray r(ray.origin, ray.direction);
    const float length = Reach(maxDistance);
    if (length <= 0) return 0;
    RayCollector cb(*impl, r, length, impl->Resolve(filter), &hits);
    FastRay walk(cb, ToBt(r.origin), ToBt(r.GetPoint(length)));
    impl->broadphase.rayTest(walk.from, walk.to, walk);
    // The tree visits objects in no useful order, so the hits are sorted at the end.
    SortByDistance(hits);
    return int(hits.size());
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              const QueryFilter& filter) {
    hit = RaycastHit{};
    // Written as a negation so that a NaN radius is refused too. A radius of zero is refused here,
    // although OverlapSphere accepts it.
    if (!ValidCast(ray.origin, ray.direction, maxDistance) || !(radius > 0)) return false;
    Prepare(*this, *impl);
    btSphereShape sphere(radius);
    return Cast(*impl, sphere, ray.origin, QuatIdentity(), ray.direction, maxDistance, impl->Resolve(filter),
                nullptr, &hit) > 0;
}

int PhysicsWorld::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits,
                                float maxDistance, const QueryFilter& filter) {
    hits.clear();
    if (!ValidCast(ray.origin, ray.direction, maxDistance) || !(radius > 0)) return 0;
    Prepare(*this, *impl);
    btSphereShape sphere(radius);
    // The closest hit may be null because Cast writes to it only when no list is given.
    return Cast(*impl, sphere, ray.origin, QuatIdentity(), ray.direction, maxDistance, impl->Resolve(filter),
                &hits, nullptr);
}

bool PhysicsWorld::BoxCast(const OrientedBox& box, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, const QueryFilter& filter) {
    hit = RaycastHit{};
    if (!ValidCast(box.center, direction, maxDistance)) return false;
    Prepare(*this, *impl);
    btBoxShape shape = ProbeBox(box.halfExtents);
    return Cast(*impl, shape, box.center, glm::normalize(box.orientation), direction, maxDistance,
                impl->Resolve(filter), nullptr, &hit) > 0;
}

int PhysicsWorld::BoxCastAll(const OrientedBox& box, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, const QueryFilter& filter) {
    hits.clear();
    if (!ValidCast(box.center, direction, maxDistance)) return 0;
    Prepare(*this, *impl);
    btBoxShape shape = ProbeBox(box.halfExtents);
    return Cast(*impl, shape, box.center, glm::normalize(box.orientation), direction, maxDistance,
                impl->Resolve(filter), &hits, nullptr);
}

bool PhysicsWorld::CapsuleCast(const CapsuleVolume& capsule, const Vector3& direction, RaycastHit& hit,
                               float maxDistance, const QueryFilter& filter) {
    hit = RaycastHit{};
    // Checking point0 is enough here, as ValidCapsule has already found both ends finite.
    if (!ValidCapsule(capsule) || !ValidCast(capsule.point0, direction, maxDistance)) return false;
    Prepare(*this, *impl);
    ProbeCapsule probe = MakeProbeCapsule(capsule);
    return Cast(*impl, probe.shape, probe.center, probe.rotation, direction, maxDistance,
                impl->Resolve(filter), nullptr, &hit) > 0;
}

int PhysicsWorld::CapsuleCastAll(const CapsuleVolume& capsule, const Vector3& direction,
                                 std::vector<RaycastHit>& hits, float maxDistance,
                                 const QueryFilter& filter) {
    hits.clear();
    if (!ValidCapsule(capsule) || !ValidCast(capsule.point0, direction, maxDistance)) return 0;
    Prepare(*this, *impl);
    ProbeCapsule probe = MakeProbeCapsule(capsule);
    return Cast(*impl, probe.shape, probe.center, probe.rotation, direction, maxDistance,
                impl->Resolve(filter), &hits, nullptr);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& out,
                                const QueryFilter& filter) {
    out.clear();
    if (!(radius >= 0) || !std::isfinite(radius)) return 0;
    Prepare(*this, *impl);
    // A radius of zero acts as a point test with a tiny sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(*impl, sphere, MakeBtTransform(center, QuatIdentity()), out, impl->Resolve(filter));
}

int PhysicsWorld::OverlapBox(const OrientedBox& box, std::vector<Ref<Collider>>& out,
                             const QueryFilter& filter) {
    out.clear();
    Prepare(*this, *impl);
    btBoxShape shape = ProbeBox(box.halfExtents);
    return Overlap(*impl, shape, MakeBtTransform(box.center, glm::normalize(box.orientation)), out,
                   impl->Resolve(filter));
}

int PhysicsWorld::OverlapCapsule(const CapsuleVolume& capsule, std::vector<Ref<Collider>>& out,
                                 const QueryFilter& filter) {
    out.clear();
    if (!ValidCapsule(capsule)) return 0;
    Prepare(*this, *impl);
    ProbeCapsule probe = MakeProbeCapsule(capsule);
    return Overlap(*impl, probe.shape, MakeBtTransform(probe.center, probe.rotation), out,
                   impl->Resolve(filter));
}

// Collects every touching collider as OverlapSphere does, but builds no list of references from
// them.
bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, const QueryFilter& filter) {
    if (!(radius >= 0) || !std::isfinite(radius)) return false;
    Prepare(*this, *impl);
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Touching(*impl, sphere, MakeBtTransform(center, QuatIdentity()), impl->Resolve(filter)) > 0;
}

bool PhysicsWorld::CheckCapsule(const CapsuleVolume& capsule, const QueryFilter& filter) {
    if (!ValidCapsule(capsule)) return false;
    Prepare(*this, *impl);
    ProbeCapsule probe = MakeProbeCapsule(capsule);
    return Touching(*impl, probe.shape, MakeBtTransform(probe.center, probe.rotation),
                    impl->Resolve(filter)) > 0;
}

bool PhysicsWorld::ComputeCapsulePushOut(const CapsuleVolume& capsule, Vector3& pushOut,
                                         const QueryFilter& filter) {
    pushOut = Vector3(0);
    if (!ValidCapsule(capsule)) return false;
    Prepare(*this, *impl);
    detail::QuerySeen seen = impl->Resolve(filter);
    // Overrides the filter after it is resolved: triggers and dynamic bodies never push the
    // capsule, even if the caller's filter includes them.
    seen.triggers = false;
    seen.solidOnly = true;
    ProbeCapsule probe = MakeProbeCapsule(capsule);
    btCollisionObject object;
    object.setCollisionShape(&probe.shape);
    // One contact at a time: in a corner the deepest wall goes first, then the next is measured
    // from where the first left the capsule. A little extra keeps it from grazing again.
    constexpr int kRounds = 6;
    constexpr float kClearance = 1e-3f;
    bool overlapped = false;
    for (int round = 0; round < kRounds; ++round) {
        // The probe is placed at the position reached so far, so each round measures only what
        // overlap remains.
        object.setWorldTransform(MakeBtTransform(probe.center + pushOut, probe.rotation));
        // Needs to be new in each round, because it remembers the greatest depth it has seen.
        DeepestContact deepest(*impl, object, seen);
        impl->world.contactTest(&object, deepest);
        // Ends when the capsule is free, or when the contact has no usable direction to push in.
        if (deepest.depth <= 0 || deepest.normal.length2() < 1e-12f) break;
        overlapped = true;
        // A capsule 0.2 deep in a wall with normal (1,0,0) moves by 0.201 along x.
        pushOut += glm::normalize(FromBt(deepest.normal)) * (deepest.depth + kClearance);
    }
    // True means that an overlap was found, even if the rounds ran out before the capsule was
    // free.
    return overlapped;
}

} // namespace engine
