#pragma once
// Which colliders a physics query sees: a layer mask, what it does with triggers, and the body or
// collider of the caster itself, which it passes through. Defaults suit most callers, so a
// call names only what differs: Physics::Raycast(ray, hit, 50, {.layerMask = ground}).
#include "engine/physics/Layers.h"

namespace engine {

class Collider;
class Rigidbody;

// Whether a query sees trigger colliders: the world's default, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct QueryFilter {
    int layerMask = LayerMask::DefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    // Every part of this body is passed through (a character casting from inside its capsule).
    const Rigidbody* ignoreBody = nullptr;
    // This one collider is passed through (a static caster, or one part of a body).
    const Collider* ignoreCollider = nullptr;
};

} // namespace engine
