#pragma once
// What a collision callback receives: the other collider, the contacts and how fast the two
// met. Contact normals point from the other collider towards the receiver.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include <vector>

namespace engine {

class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float separation = 0; // negative while penetrating
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;   // the other collider
    Ref<Rigidbody> rigidbody; // its body, or null for a static collider
    // Velocity of the other side relative to the receiver at the contact, before the step
    // resolved it.
    Vector3 relativeVelocity{0, 0, 0};
    Vector3 impulse{0, 0, 0}; // total impulse the step applied to the receiver
    std::vector<ContactPoint> contacts;

    GameObject* GetGameObject() const;
    // The other body's transform, or the other collider's when it is static.
    Transform* GetTransform() const;
    int ContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[size_t(i)]; }
};

} // namespace engine
