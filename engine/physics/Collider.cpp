/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and edits to its
 * shape, trigger state or material are passed on while it has a proxy. It also supplies the pose
 * and scale that the concrete shapes build their world-space geometry from.
 */
#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone by now through OnDisable; this covers a collider deleted without hooks.
    if (proxy)
        if (Engine* e = Engine::Current())
            if (auto* w = e->FindSystem<PhysicsWorld>()) w->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& m) {
    material = m;
    ShapeChanged();
}

// Without a proxy an edit only changes the fields.
void Collider::ShapeChanged() {
    if (!proxy) return;
    if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) w->Changed(*this);
}

// The search starts at this object and climbs, so the nearest enabled body wins and disabled ones
// are passed over.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const GameObject* g = &GetGameObject(); g; g = g->Parent())
        for (const auto& comp : g->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

// Scale is left out to keep the matrix rigid; shapes multiply their sizes and centre by WorldScale
// themselves.
Matrix4 Collider::PoseMatrix() const {
    const Transform& t = GetTransform();
    return glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

Vector3 Collider::WorldScale() const {
    return GetTransform().LossyScale();
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) w->Remove(*this);
}

void Collider::OnDestroy() {
    if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) w->Destroyed(*this);
}

} // namespace engine
