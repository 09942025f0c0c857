#pragma once
// A body moved by the physics world. Dynamic bodies are pushed by gravity, forces and
// contacts and write their pose back to the transform after each step; kinematic bodies
// follow their transform and push dynamic ones. Moving the transform of any body teleports it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct BodyProxy;
}
class PhysicsWorld;

enum class ForceMode {
    Force,          // mass × acceleration, over one step
    Acceleration,   // over one step, whatever the mass
    Impulse,        // an instant change of momentum
    VelocityChange, // an instant change of velocity, whatever the mass
};

namespace constraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
} // namespace constraints

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float m);
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool on);
    // Bits of `constraints`, in world axes.
    int Constraints() const { return constraintBits; }
    void SetConstraints(int bits);
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float w);

    // The centre of mass in the object's local space: the volume-weighted centre of the
    // body's colliders unless set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const; // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`, full strength at the position and nothing beyond
    // `radius` (0: no fall-off). The push starts `upwardsModifier` below the position, which
    // lifts what it hits. Distances are measured to the nearest point of the body's colliders.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Pose of the body (the transform's pose once the world has synced).
    Vector3 Position() const;
    Quaternion Rotation() const;
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class CharacterCapsule;
    void Changed();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraintBits = constraints::None;
    float maxAngularVelocity = 7.0f;
    bool customCenterOfMass = false;
    Vector3 centerOfMass{0, 0, 0};
    // Held while the body is outside the world.
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};
    detail::BodyProxy* proxy = nullptr;
};

} // namespace engine
