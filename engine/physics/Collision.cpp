/*
 * Looks up the object or transform behind a collision or ray hit at the moment of the call,
 * returning null when the references it relies on no longer resolve.
 */
#include "engine/physics/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

GameObject* Collision::GetGameObject() const {
    Collider* c = collider.Get();
    return c ? &c->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
    // The body wins over the collider, so touching a child shape of a compound yields the
    // transform that moves the whole.
    if (Rigidbody* rb = rigidbody.Get()) return &rb->GetTransform();
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

GameObject* RaycastHit::GetGameObject() const {
    Collider* c = collider.Get();
    return c ? &c->GetGameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    if (Rigidbody* rb = rigidbody.Get()) return &rb->GetTransform();
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

GameObject* RaycastHit::RootObject() const {
    Transform* t = GetTransform();
    return t ? &t->GetGameObject() : nullptr;
}

} // namespace engine
