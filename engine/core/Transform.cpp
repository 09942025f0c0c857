/*
 * Keeps the object tree and its poses consistent. Local position, rotation and scale are the
 * source of truth; each setter changes them and marks the whole subtree dirty, and world values
 * are rebuilt on the next read, pulling in the parents' values first. Reparenting and reordering
 * move the owning pointers between a parent's child list and the scene's root list.
 */
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include <algorithm>

namespace engine {

namespace {
// The vector that owns `g`, and so defines its sibling order: the parent's children, or the
// scene's roots for an object without a parent.
std::vector<std::unique_ptr<GameObject>>& OwnerList(GameObject& g) {
    if (g.Parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.Parent()->Children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.GetScene()->Roots());
}
} // namespace

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().parent;
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    GameObject* target = newParent ? &newParent->GetGameObject() : nullptr;
    // Setting the same parent again changes nothing, sibling position included.
    if (target == self.parent) return;
    // Walks up from the new parent. Starting at the target itself also refuses parenting an object
    // to itself; a cycle would make the upward and downward walks here endless.
    for (GameObject* a = target; a; a = a->parent) {
        if (a == &self) {
            Log::Error("cannot parent \"{}\" under its own descendant \"{}\"", self.Name(), target->Name());
            return;
        }
    }
    // The world pose has to be read while the old parent is still linked, since these calls go
    // through it.
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    Scene* scene = self.GetScene();

    // Holds the object between the two lists; erasing its entry without moving the pointer out
    // first would destroy it.
    std::unique_ptr<GameObject> owned;
    if (self.parent) {
        auto& list = self.parent->children;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &self; });
        owned = std::move(*it);
        list.erase(it);
    } else {
        owned = scene->Release(self);
    }
    self.parent = target;
    if (target) {
        self.scene = nullptr;
        target->children.push_back(std::move(owned));
    } else {
        scene->Adopt(std::move(owned));
    }

    if (worldPositionStays) {
        if (Transform* p = Parent()) {
            // Expresses the saved pose in the new parent's space. With world scale 6 under a
            // parent scale of 2, the local scale becomes 3; an axis where the parent's scale is 0
            // gets 0 instead of a division by zero.
            localPosition = p->InverseTransformPoint(wp);
            localRotation = glm::normalize(glm::inverse(p->Rotation()) * wr);
            const Vector3 ps = p->LossyScale();
            localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                 ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition = wp;
            localRotation = wr;
            localScale = ws;
        }
    }
    // Needed even when the local values are kept, because the same local values under another
    // parent give another world pose.
    MarkDirty();

    self.UpdateActiveInHierarchy();
}

int Transform::ChildCount() const {
    return int(GetGameObject().children.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = GetGameObject().children;
    if (index < 0 || index >= int(c.size())) return nullptr;
    return &c[size_t(index)]->GetTransform();
}

int Transform::SiblingIndex() const {
    GameObject& self = GetGameObject();
    const auto& list = OwnerList(self);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return int(i);
    return 0;
}

// `index` is the final position, counted after removal: moving B to 3 in A B C D leaves A C D,
// then inserts at 3 to give A C D B. Out-of-range values are clamped. The pose is unaffected, so
// nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    GameObject& self = GetGameObject();
    auto& list = OwnerList(self);
    const int from = SiblingIndex();
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (from == index) return;
    auto owned = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(int(OwnerList(GetGameObject()).size()) - 1);
}

// Descends one level per name, looking at direct children only, so a bare name does not reach
// grandchildren. The first child with a matching name is taken without backtracking to a later
// namesake. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : at->GetGameObject().children)
            if (c->Name() == part) {
                next = &c->GetTransform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::Root() {
    return GetGameObject().Root().GetTransform();
}

// True for the transform itself as well as for its ancestors.
bool Transform::IsChildOf(const Transform& other) const {
    for (const GameObject* g = &GetGameObject(); g; g = g->parent)
        if (g == &other.GetGameObject()) return true;
    return false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale = s;
    MarkDirty();
}

// Visits the whole subtree even where it is already dirty, so each descendant gets its version
// bump and hook. `dirty` is set before descending, so a child's hook that reads its world pose
// makes this one recompute first. Hooks run children before parent.
void Transform::MarkDirty() {
    ++version;
    hasChanged = true;
    dirty = true;
    for (const auto& c : GetGameObject().children)
        c->GetTransform().MarkDirty();
    OnTransformChanged();
}

// Climbs through dirty ancestors by way of LocalToWorld() and stops at the first clean one. The
// product scales first, then rotates, then translates. Rotation is kept as its own quaternion
// product because the matrix also carries scale.
void Transform::Recompute() const {
    if (!dirty) return;
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4(1.0f), localScale);
    if (const Transform* p = Parent()) {
        world = p->LocalToWorld() * local;
        worldRotation = glm::normalize(p->Rotation() * localRotation);
    } else {
        world = local;
        worldRotation = localRotation;
    }
    dirty = false;
}

const Matrix4& Transform::LocalToWorld() const {
    Recompute();
    return world;
}

Vector3 Transform::Position() const {
    // Column 3 of the column-major matrix is the translation.
    return Vector3(LocalToWorld()[3]);
}

Quaternion Transform::Rotation() const {
    Recompute();
    return worldRotation;
}

// Multiplies local scales axis by axis up the chain and ignores rotations between levels, so it is
// approximate when a rotated child sits under a non-uniform scale.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = Parent(); p; p = p->Parent())
        s *= p->localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    if (const Transform* parent = Parent())
        localPosition = parent->InverseTransformPoint(p);
    else
        localPosition = p;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    if (const Transform* parent = Parent())
        localRotation = glm::normalize(glm::inverse(parent->Rotation()) * q);
    else
        localRotation = glm::normalize(q);
    MarkDirty();
}

// Each call marks the subtree dirty, so the version rises by two and the change hooks run twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 d = target - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (glm::dot(d, d) > 1e-12f) SetRotation(QuatLookRotation(d, up));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(localRotation * QuatFromEuler(eulerDegrees));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorld() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The inverse is computed on every call, so converting many points is cheaper with one
    // WorldToLocal() matrix.
    return Vector3(glm::inverse(LocalToWorld()) * Vector4(p, 1.0f));
}

} // namespace engine
