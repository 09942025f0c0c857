#pragma once
// One result of a ray, sphere or box cast.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class GameObject;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;     // along the cast; 0 for a shape that overlapped at the start
    int triangleIndex = -1; // mesh colliders only
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;

    explicit operator bool() const { return bool(collider); }
    // The collider's own object.
    GameObject* GetGameObject() const;
    // The body's transform when the collider belongs to one, else the collider's.
    Transform* GetTransform() const;
    // The object of that transform: the body's object, or the collider's.
    GameObject* RootObject() const;
};

} // namespace engine
