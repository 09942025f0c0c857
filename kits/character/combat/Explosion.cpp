/*
 * Applies one blast in two passes. The overlap query's colliders are first reduced to one entry
 * per receiver and one per rigid body, then damage is delivered to the receivers and the push
 * given to the bodies. Gathering everything before the first hit matters because a delivery can
 * destroy objects, so the Refs are tested again just before use.
 */
#include "kits/character/combat/Explosion.h"
#include "engine/physics/Physics.h"
#include "kits/character/combat/HitReceiver.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace kits {

namespace {
struct Reached {
    HitReceiver receiver;
    engine::Ref<engine::Component> alive; // a receiver's hit may destroy another at once
    float distance;
    engine::Vector3 point;
};
} // namespace

int Explode(const engine::Vector3& center, float radius, int damage, float force, engine::Transform* sender,
            int layers) {
    // Written this way round, the test also turns away a NaN radius, and it keeps the division by
    // radius below valid.
    if (!(radius > 0)) return 0;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Physics::World().OverlapSphere(
        center, radius, colliders,
        {.layerMask = layers, .triggers = engine::QueryTriggerInteraction::Ignore});
    // A receiver made of several colliders is hit once, from its nearest one.
    std::vector<Reached> reached;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    for (const auto& ref : colliders) {
        engine::Collider* c = ref.Get();
        if (!c) continue;
        // Bodies are gathered before the receiver test, so loose props with no receiver are still
        // pushed.
        if (engine::Rigidbody* b = c->AttachedRigidbody())
            if (std::find(bodies.begin(), bodies.end(), engine::Ref<engine::Rigidbody>(b)) == bodies.end())
                bodies.push_back(b);
        HitReceiver r = FindHitReceiver(c->GetGameObject());
        if (!r) continue;
        const engine::Vector3 point = c->ClosestPoint(center);
        const float distance = glm::length(point - center);
        auto it = std::find_if(reached.begin(), reached.end(),
                               [&](const Reached& x) { return x.receiver.component == r.component; });
        if (it == reached.end())
            reached.push_back({r, r.component, distance, point});
        else if (distance < it->distance)
            *it = {r, r.component, distance, point};
    }
    int damaged = 0;
    for (const Reached& x : reached) {
        const float falloff = std::clamp(1 - x.distance / radius, 0.0f, 1.0f);
        // With damage 100 and radius 4, a receiver 1 away has falloff 0.75 and takes 75; near the
        // rim the value rounds to 0 and it is neither hit nor counted.
        const int value = int(std::lround(float(damage) * falloff));
        if (value <= 0 || !x.alive) continue;
        engine::Vector3 away = x.point - center;
        const float len = glm::length(away);
        // A nearest point at the centre gives no direction, so the push goes straight up.
        away = len > 1e-4f ? away / len : engine::Vector3(0, 1, 0);
        Damage hit;
        hit.damageValue = value;
        hit.sender = sender;
        hit.hitPosition = x.point;
        hit.force = away * force * falloff;
        hit.activeRagdoll = force > 0;
        x.receiver.Deliver(hit, nullptr);
        ++damaged;
    }
    if (force > 0)
        for (const auto& b : bodies)
            if (b && !b->IsKinematic())
                b->AddExplosionForce(force, center, radius, 0.5f, engine::ForceMode::Impulse);
    return damaged;
}

} // namespace kits
