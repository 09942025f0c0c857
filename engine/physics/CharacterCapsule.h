#pragma once
// A walking capsule: each physics step it moves its object by the requested velocity, falls under
// gravity, climbs steps, keeps off slopes steeper than its limit, slides along walls and is
// pushed out of geometry it finds itself inside. It needs an upright CapsuleCollider on its
// object. A Rigidbody on the object is kinematic while the capsule is enabled (it pushes dynamic
// bodies and reports the capsule's velocity); disabling the capsule gives the body back as it
// was, moving at the capsule's velocity, so the game can fly or swing it by the body itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"

namespace engine {

class CapsuleCollider;
class Collider;
class Rigidbody;
struct CapsuleVolume;

// Which sides a move touched something on (bits).
namespace capsuleflags {
inline constexpr int None = 0;
inline constexpr int Sides = 1;
inline constexpr int Above = 2;
inline constexpr int Below = 4;
} // namespace capsuleflags

class CharacterCapsule : public Component {
public:
    float slopeLimit = 45;   // degrees from level; steeper surfaces are walls
    float stepOffset = 0.3f; // highest ledge walked onto without a jump
    float skinWidth = 0.02f; // gap kept between the capsule and what it touches
    float gravityScale = 1;  // times the world's gravity
    bool useGravity = true;
    int collisionLayers = LayerMask::DefaultRaycastLayers; // what stops the capsule
    int groundLayers = LayerMask::DefaultRaycastLayers;    // what counts as ground to stand on

    // The velocity to walk at: its horizontal part each step, until changed. The vertical
    // speed is the capsule's own (gravity, jumps).
    void SetMoveVelocity(const Vector3& v) { moveVelocity = v; }
    Vector3 MoveVelocity() const { return moveVelocity; }
    // Sets the vertical speed: a jump when positive; it leaves the ground at the next step.
    void SetVerticalSpeed(float speed);
    float VerticalSpeed() const { return verticalSpeed; }
    // How the capsule really moved in the last step.
    Vector3 Velocity() const { return velocity; }

    bool IsGrounded() const { return grounded; }
    Vector3 GroundNormal() const { return groundNormal; } // up when not grounded
    Collider* GroundCollider() const { return groundCollider.Get(); }
    int LastFlags() const { return flags; } // capsuleflags of the last step or Move

    // Moves at once by `motion`, sliding along what it meets (no gravity, no step-up); for
    // scripted moves between steps. Returns capsuleflags.
    int Move(const Vector3& motion);
    // Puts the capsule somewhere without sweeping; it is pushed out of geometry at the next step.
    void Teleport(const Vector3& position);

    // One step of `dt` seconds; the physics world calls it before it steps the bodies.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Shape;
    struct Contact;
    bool FindShape(Shape& s) const;
    CapsuleVolume VolumeAt(const Shape& s, const Vector3& position) const;
    bool Walkable(const Vector3& normal) const;
    bool Sweep(const Shape& s, const Vector3& from, const Vector3& dir, float distance, int mask,
               Contact& hit) const;
    float Bottom(const Shape& s, const Vector3& position) const; // lowest point of the capsule
    bool SurfaceWalkable(const Contact& hit, const Vector3& along, float highest, Vector3* surface) const;
    Vector3 Slide(const Shape& s, Vector3 position, Vector3 motion, bool walking, int& touched, bool& landed);
    Vector3 Walk(const Shape& s, const Vector3& from, const Vector3& motion, bool canStep);
    void ProbeGround(const Shape& s, Vector3& position, float reach);
    void SetBodyVelocity();

    Vector3 moveVelocity{0, 0, 0};
    float verticalSpeed = 0;
    bool jumpPending = false;
    Vector3 velocity{0, 0, 0};
    bool grounded = false;
    Vector3 groundNormal{0, 1, 0};
    Ref<Collider> groundCollider;
    int flags = capsuleflags::None;
    Ref<Rigidbody> body;
    bool bodyWasKinematic = false;
};

} // namespace engine
