#pragma once
// Base of the joints that hold a rigid body to another (or to the world): the ragdoll's limbs,
// a vehicle's doors. The joint sits on the object of its body; its anchor and axis are in that
// object's space. Where the other body holds the anchor is taken when the joint is first made,
// from the two poses at that moment. Settings are read when the joint is made: disable and
// enable it to change them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
namespace detail {
struct JointProxy;
}

enum class JointKind { Fixed, Hinge, ConeTwist };

class Joint : public Component {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody; // null: held to the world
    Vector3 anchor{0, 0, 0};      // local point both bodies share
    Vector3 axis{1, 0, 0};        // local hinge axis, or the twist axis of a cone
    bool enableCollision = false; // whether the two bodies still collide with each other

    virtual JointKind Kind() const = 0;
    // Whether the joint holds now: both bodies are in the world and the connected one, when
    // one was given, still exists.
    bool IsHolding() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    detail::JointProxy* Proxy() const { return proxy; }

private:
    friend class PhysicsWorld;
    detail::JointProxy* proxy = nullptr;
};

} // namespace engine
