#pragma once
// Position, rotation and scale of a game object relative to its parent, and the ordered
// list of its children. World values are cached and recomputed when an ancestor moves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include <string_view>

namespace engine {

class Transform : public Component {
public:
    Transform() { receivesCallbacks = false; }

    Transform* Parent() const;
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    Transform& Root();
    [[nodiscard]] bool IsChildOf(const Transform& other) const;

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalScale() const { return localScale; }
    Vector3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(QuatFromEuler(e)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(QuatFromEuler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    void SetForward(const Vector3& f) { SetRotation(QuatLookRotation(f)); }
    void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));
    void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
    void Rotate(const Vector3& eulerDegrees); // about local axes

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

    // Bumped whenever this transform's world pose may have changed; lets systems such as
    // physics notice teleports without comparing poses.
    std::uint32_t Version() const { return version; }
    bool hasChanged = false;

protected:
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    void MarkDirty();
    void Recompute() const;

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};
    mutable Matrix4 world{1.0f};
    mutable Quaternion worldRotation{1, 0, 0, 0};
    mutable bool dirty = true;
    std::uint32_t version = 0;
};

} // namespace engine
