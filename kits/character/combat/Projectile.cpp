/*
 * Moves a shot one fixed step at a time until it hits something or uses up its range, then ends it
 * through Finish. Launch resets the flight state, FixedUpdate sweeps the coming step before
 * moving, and Finish deals the damage, schedules the return and reports the result. The fields
 * describing the shot need to be set before Launch, since it reads speed for the body's velocity.
 */
#include "kits/character/combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/character/combat/Explosion.h"
#include "kits/character/combat/HitReceiver.h"

namespace kits {

void Projectile::Launch(const engine::Vector3& from, const engine::Vector3& dir) {
    // A shot launched again before its return ran must not be handed back in mid-flight.
    StopRoutine(returning);
    returning = {};
    const float len = glm::length(dir);
    direction = len > 1e-6f ? dir / len : GetTransform().Forward();
    travelled = 0;
    inFlight = true;
    GetTransform().SetPositionAndRotation(from, engine::QuatLookRotation(direction));
    if (auto* body = GetComponent<engine::Rigidbody>(); body && !body->IsKinematic()) {
        body->SetUseGravity(false);
        body->SetVelocity(direction * speed);
        body->SetAngularVelocity(engine::Vector3(0));
    }
}

void Projectile::FixedUpdate() {
    if (!inFlight) return;
    auto* body = GetComponent<engine::Rigidbody>();
    // A shot steered on its body (a homing one) sweeps the way it now flies.
    if (body && !body->IsKinematic()) {
        const engine::Vector3 v = body->Velocity();
        if (const float len = glm::length(v); len > 1e-3f) direction = v / len;
    }
    const engine::Vector3 from = GetTransform().Position();
    // The last step is cut to the remaining range. At speed 120 and a 0.02 s step it covers 2.4,
    // but with 59 of 60 travelled only 1.
    const float step = std::min(speed * engine::Time::DeltaTime(), std::max(0.0f, range - travelled));
    engine::RaycastHit hit;
    if (Sweep(from, step, hit)) {
        ProjectileHit result;
        result.target = hit.GetGameObject();
        result.point = hit.point;
        result.normal = hit.normal;
        travelled += hit.distance;
        // Moved to the contact first, so onFinished sees the shot where it stopped.
        GetTransform().SetPosition(from + direction * hit.distance);
        Finish(std::move(result), hit.GetGameObject(), hit.rigidbody.Get());
        return;
    }
    travelled += step;
    const engine::Vector3 next = from + direction * step;
    // A dynamic body covers the step itself; anything else is placed at the step's end.
    if (!body || body->IsKinematic() || travelled >= range) GetTransform().SetPosition(next);
    if (travelled >= range) {
        ProjectileHit result;
        result.point = next;
        result.normal = -direction;
        Finish(std::move(result), nullptr, nullptr);
    }
}

bool Projectile::Sweep(const engine::Vector3& from, float distance, engine::RaycastHit& hit) {
    if (!(distance > 0)) return false;
    const engine::QueryFilter filter{.layerMask = hitLayers,
                                     .triggers = engine::QueryTriggerInteraction::Ignore};
    const engine::Ray ray(from, direction);
    engine::PhysicsWorld& world = engine::Physics::World();
    if (radius > 0)
        world.SphereCastAll(ray, radius, sweepHits, distance, filter);
    else
        world.RaycastAll(ray, sweepHits, distance, filter);
    engine::Transform* shooter = owner.Get();
    // The first acceptable hit is taken, so this relies on the query listing hits from near to
    // far. Colliders of the shooter, or of the projectile itself, are passed over and the search
    // goes on behind them.
    for (const engine::RaycastHit& h : sweepHits) {
        engine::GameObject* g = h.GetGameObject();
        if (!g) continue;
        const engine::Transform& t = g->GetTransform();
        if ((shooter && t.IsChildOf(*shooter)) || t.IsChildOf(GetTransform())) continue;
        hit = h;
        return true;
    }
    return false;
}

void Projectile::Finish(ProjectileHit result, engine::GameObject* target, engine::Rigidbody* body) {
    inFlight = false;
    if (auto* own = GetComponent<engine::Rigidbody>(); own && !own->IsKinematic())
        own->SetVelocity(engine::Vector3(0));
    // Only a real hit has effects: a shot that runs out of range neither explodes nor carries an
    // impact effect.
    if (target) {
        result.impactEffect = impactEffect;
        if (explosionRadius > 0) {
            result.damagedSomething = Explode(result.point, explosionRadius, damage.damageValue,
                                              explosionForce, damage.sender.Get(), hitLayers) > 0;
        } else {
            if (body && !body->IsKinematic())
                body->AddForceAtPosition(direction * impactForce, result.point, engine::ForceMode::Impulse);
            if (HitReceiver r = FindHitReceiver(*target)) {
                Damage hit = damage;
                hit.hitPosition = result.point;
                hit.force = direction * impactForce;
                r.Deliver(hit, nullptr);
                result.damagedSomething = true;
            }
        }
    }
    // Started before onFinished is called, so a callback that launches the shot again stops this
    // return.
    if (IsActiveAndEnabled()) returning = StartRoutine(ReturnAtEndOfFrame());
    if (onFinished) onFinished(*this, result);
}

engine::Routine Projectile::ReturnAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // Cleared first, so a Launch made inside returnToSource does not try to stop the routine it is
    // running in.
    returning = {};
    if (returnToSource)
        returnToSource(*this);
    else
        engine::Destroy(GetGameObject());
}

} // namespace kits
