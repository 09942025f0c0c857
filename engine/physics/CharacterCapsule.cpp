#include "engine/physics/CharacterCapsule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsInternals.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const Vector3 kUp(0, 1, 0);
constexpr int kSlideRounds = 4;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0, v.z};
}

PhysicsWorld& World() {
    return PhysicsWorld::Get();
}
} // namespace

// The capsule's inner segment relative to the object's position, and its radius.
struct CharacterCapsule::Shape {
    const CapsuleCollider* collider = nullptr;
    Vector3 low{0, 0, 0}, high{0, 0, 0};
    float radius = 0;
};

struct CharacterCapsule::Contact {
    float distance = 0;
    Vector3 normal{0, 1, 0};
    Vector3 point{0, 0, 0};
    Collider* collider = nullptr;
};

bool CharacterCapsule::FindShape(Shape& s) const {
    const auto* c = GetComponent<CapsuleCollider>();
    if (!c || !c->IsActiveAndEnabled() || c->IsTrigger()) return false;
    Vector3 a, b;
    c->WorldSegment(a, b);
    const Vector3 at = GetTransform().Position();
    s.collider = c;
    s.low = a - at;
    s.high = b - at;
    s.radius = c->WorldRadius();
    return s.radius > 0;
}

float CharacterCapsule::Bottom(const Shape& s, const Vector3& position) const {
    return position.y + std::min(s.low.y, s.high.y) - s.radius;
}

CapsuleVolume CharacterCapsule::VolumeAt(const Shape& s, const Vector3& position) const {
    return {position + s.low, position + s.high, s.radius};
}

bool CharacterCapsule::Walkable(const Vector3& normal) const {
    return glm::dot(normal, kUp) >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
}

void CharacterCapsule::SetVerticalSpeed(float speed) {
    verticalSpeed = speed;
    jumpPending = speed > 0;
}

bool CharacterCapsule::Sweep(const Shape& s, const Vector3& from, const Vector3& dir, float distance,
                             int mask, Contact& hit) const {
    PhysicsWorld::Impl& w = World().Internals();
    detail::QuerySeen seen;
    seen.mask = mask;
    seen.body = body.Get();
    seen.collider = s.collider;
    detail::SweepResult r;
    if (!w.SweepInto(VolumeAt(s, from), dir, distance, seen, r)) return false;
    hit = {r.distance, r.normal, r.point, r.collider};
    return true;
}

// A contact on an edge has a slanted normal though the surface beyond it may be level: the
// ground right under the contact, a little further in, tells.
bool CharacterCapsule::SurfaceWalkable(const Contact& contact, const Vector3& along, float highest,
                                       Vector3* surface) const {
    const Vector3& normal = contact.normal;
    if (Walkable(normal)) {
        if (surface) *surface = normal;
        return true;
    }
    // An edge higher than a step is a wall, whatever lies on top of it.
    if (glm::dot(normal, kUp) <= 0 || contact.point.y > highest) return false;
    Vector3 in = Flat(along);
    if (glm::length(in) < 1e-6f) in = -Flat(normal);
    if (glm::length(in) < 1e-6f) return false;
    in = glm::normalize(in);
    RaycastHit hit;
    QueryFilter filter{.layerMask = collisionLayers,
                       .triggers = QueryTriggerInteraction::Ignore,
                       .ignoreBody = body.Get(),
                       .ignoreCollider = GetComponent<CapsuleCollider>()};
    if (!World().Raycast(Ray(contact.point + kUp * 0.05f + in * 0.02f, -kUp), hit, 0.1f, filter))
        return false;
    if (!Walkable(hit.normal)) return false;
    if (surface) *surface = hit.normal;
    return true;
}

Vector3 CharacterCapsule::Slide(const Shape& s, Vector3 position, Vector3 motion, bool walking, int& touched,
                                bool& landed) {
    Vector3 previousPlane(0);
    for (int round = 0; round < kSlideRounds; ++round) {
        const float length = glm::length(motion);
        if (length < 1e-6f) break;
        const Vector3 dir = motion / length;
        Contact hit;
        if (!Sweep(s, position, dir, length + skinWidth, collisionLayers, hit)) {
            position += motion;
            break;
        }
        const Vector3 normal = hit.normal;
        const float travel = std::clamp(hit.distance - skinWidth, 0.0f, length);
        position += dir * travel;
        motion = dir * (length - travel);
        // Walking, an edge is a wall whatever lies on top of it: the lift over steps decides
        // what may be climbed. Falling, an edge with level ground on it is ground.
        const bool floor =
            walking ? Walkable(normal) : SurfaceWalkable(hit, dir, Bottom(s, position) + stepOffset, nullptr);
        touched |= normal.y < -0.1f ? capsuleflags::Above : floor ? capsuleflags::Below : capsuleflags::Sides;
        if (!walking && dir.y < 0 && floor) {
            landed = true; // standing: gravity does not slide it down a slope it may stand on
            break;
        }
        if (!walking && dir.y > 0 && normal.y < -0.1f) break; // head against a ceiling
        Vector3 plane = normal;
        // Walking never climbs a wall or a slope too steep to stand on.
        if (walking && !floor && glm::length(Flat(normal)) > 1e-4f) plane = glm::normalize(Flat(normal));
        motion -= plane * glm::dot(motion, plane);
        // Between two surfaces the only way on is along their crease.
        if (round > 0 && glm::dot(motion, previousPlane) < -1e-6f) {
            const Vector3 crease = glm::cross(previousPlane, plane);
            const float c = glm::length(crease);
            motion = c > 1e-4f ? crease / c * glm::dot(motion, crease / c) : Vector3(0);
        }
        previousPlane = plane;
    }
    return position;
}

Vector3 CharacterCapsule::Walk(const Shape& s, const Vector3& from, const Vector3& motion, bool canStep) {
    int touched = 0;
    bool landed = false;
    const Vector3 level = Slide(s, from, motion, true, touched, landed);
    // Only something in the way is worth trying to step onto.
    if (!canStep || stepOffset <= 0 || !(touched & capsuleflags::Sides)) {
        flags |= touched;
        return level;
    }
    float lift = stepOffset;
    Contact hit;
    if (Sweep(s, from, kUp, stepOffset + skinWidth, collisionLayers, hit))
        lift = std::max(0.0f, hit.distance - skinWidth);
    int lifted = 0;
    Vector3 at = Slide(s, from + kUp * lift, motion, true, lifted, landed);
    // Back down onto the step, or the floor it came from.
    if (Sweep(s, at, -kUp, lift + skinWidth, collisionLayers, hit)) {
        // Lifted onto something too steep to stand on, or an edge above a step: stay level.
        if (!SurfaceWalkable(hit, motion, Bottom(s, from) + stepOffset + skinWidth, nullptr)) {
            flags |= touched;
            return level;
        }
        at -= kUp * std::max(0.0f, hit.distance - skinWidth);
    } else {
        at -= kUp * lift;
    }
    // The level walk stands when the lift gained nothing.
    if (glm::length(Flat(at - from)) <= glm::length(Flat(level - from)) + 1e-5f) {
        flags |= touched;
        return level;
    }
    flags |= lifted;
    return at;
}

void CharacterCapsule::ProbeGround(const Shape& s, Vector3& position, float reach) {
    Contact hit;
    Vector3 surface;
    if (Sweep(s, position, -kUp, reach + skinWidth, collisionLayers & groundLayers, hit) &&
        SurfaceWalkable(hit, -Flat(hit.normal), Bottom(s, position) + stepOffset, &surface)) {
        grounded = true;
        groundNormal = surface;
        groundCollider = hit.collider;
        flags |= capsuleflags::Below;
        position -= kUp * std::max(0.0f, hit.distance - skinWidth);
        return;
    }
    grounded = false;
    groundNormal = kUp;
    groundCollider = nullptr;
}

void CharacterCapsule::Step(float dt) {
    Shape s;
    if (!(dt > 0) || !FindShape(s)) return;
    Transform& t = GetTransform();
    const Vector3 start = t.Position();
    Vector3 position = start;
    flags = capsuleflags::None;

    // Out of whatever came to overlap it: a door that closed on it, a body dropped on it.
    Vector3 push;
    const QueryFilter filter{.layerMask = collisionLayers,
                             .triggers = QueryTriggerInteraction::Ignore,
                             .ignoreBody = body.Get(),
                             .ignoreCollider = s.collider};
    if (World().ComputeCapsulePushOut(VolumeAt(s, position), push, filter)) position += push;

    const bool jumping = jumpPending || verticalSpeed > 0;
    jumpPending = false;
    if (jumping) grounded = false;
    const bool standing = grounded;
    if (standing)
        verticalSpeed = 0;
    else if (useGravity)
        verticalSpeed += World().Gravity().y * gravityScale * dt;

    Vector3 walk = Flat(moveVelocity) * dt;
    const float pace = glm::length(walk);
    if (pace > 0) {
        if (standing) {
            // Along the ground at the same pace: up and down slopes without leaping off them.
            Vector3 along = walk - groundNormal * glm::dot(walk, groundNormal);
            const float l = glm::length(along);
            if (l > 1e-6f) walk = along * (pace / l);
        }
        position = Walk(s, position, walk, standing);
    }

    const float rise = verticalSpeed * dt;
    if (rise != 0) {
        int touched = 0;
        bool landed = false;
        position = Slide(s, position, kUp * rise, false, touched, landed);
        flags |= touched;
        if ((touched & capsuleflags::Above) && verticalSpeed > 0) verticalSpeed = 0;
        if (landed) verticalSpeed = 0;
    }

    // Rising from a jump it is not on the ground; else the ground under it, kept to it down
    // steps and slopes while it was standing.
    if (verticalSpeed > 0) {
        grounded = false;
        groundNormal = kUp;
        groundCollider = nullptr;
    } else {
        ProbeGround(s, position, standing ? stepOffset : skinWidth);
        if (grounded) verticalSpeed = 0;
    }

    velocity = (position - start) / dt;
    t.SetPosition(position);
    SetBodyVelocity();
}

int CharacterCapsule::Move(const Vector3& motion) {
    Shape s;
    if (!FindShape(s)) return capsuleflags::None;
    Transform& t = GetTransform();
    int touched = 0;
    bool landed = false;
    flags = capsuleflags::None;
    t.SetPosition(Slide(s, t.Position(), motion, true, touched, landed));
    flags = touched;
    return flags;
}

void CharacterCapsule::Teleport(const Vector3& position) {
    GetTransform().SetPosition(position);
    grounded = false;
    groundNormal = kUp;
    groundCollider = nullptr;
}

void CharacterCapsule::SetBodyVelocity() {
    Rigidbody* rb = body.Get();
    if (!rb || !rb->proxy || !rb->proxy->body) return;
    // A kinematic body's velocity is what it hands the dynamic bodies it meets.
    rb->proxy->body->setLinearVelocity(ToBt(velocity));
}

void CharacterCapsule::OnEnable() {
    if (!GetComponent<CapsuleCollider>())
        Log::Warning("character capsule on \"{}\" has no capsule collider; it stays where it is",
                     GetGameObject().Name());
    body = GetComponent<Rigidbody>();
    if (Rigidbody* rb = body.Get()) {
        bodyWasKinematic = rb->IsKinematic();
        velocity = rb->Velocity();
        verticalSpeed = velocity.y;
        rb->SetKinematic(true);
    }
    grounded = false;
    World().Add(*this);
}

void CharacterCapsule::OnDisable() {
    if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) w->Remove(*this);
    if (Rigidbody* rb = body.Get()) {
        rb->SetKinematic(bodyWasKinematic);
        if (!bodyWasKinematic) rb->SetVelocity(velocity);
    }
    body = nullptr;
}

} // namespace engine
