/*
 * Empties the driver's seat in two ways: EmptyDriverSeat turns the driver model into a loose body
 * beside the door, and RemoveDriver destroys it. Both first look in the seat and fall back on the
 * last known `driver`, then clear that reference, so a repeated call on an empty seat does
 * nothing.
 */
#include "game/vehicles/VehicleComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/TimedRemoval.h"
#include <vector>

namespace game {

namespace {
constexpr float kThrowArrest = 15;
constexpr float kThrowForce = 10, kThrowRadius = 5, kThrowUpwards = -1;

// The driver model in the seat. The hero at the wheel is no model to throw or take away: he
// leaves by his own way out, and taking his object would end the game's hero.
engine::Transform* SeatedDriver(const engine::Ref<engine::Transform>& seat) {
    engine::Transform* first = seat && seat->ChildCount() > 0 ? seat->GetChild(0) : nullptr;
    return first && !first->GetGameObject().CompareTag("Player") ? first : nullptr;
}
} // namespace

engine::Transform* VehicleComponent::Root() const {
    return &GetTransform().Root();
}

void VehicleComponent::EmptyDriverSeat() {
    if (engine::Transform* seated = SeatedDriver(sitPoint)) driver = seated;
    engine::Transform* thrown = driver.Get();
    if (!thrown) return;
    // Moved to the door before the push, so the force from the vehicle's position drives him
    // outwards.
    if (handleTrigger) thrown->SetPositionAndRotation(handleTrigger->Position(), handleTrigger->Rotation());
    engine::Log::Info("vehicle {}: the driver is thrown out", Root()->GetGameObject().Name());
    arrestRaised.Raise(kThrowArrest);
    engine::GameObject& body = thrown->GetGameObject();
    const engine::Vector3 from = GetTransform().Position();
    for (engine::Rigidbody* rb : body.GetComponentsInChildren<engine::Rigidbody>(true)) {
        // A kinematic body would not respond to the push, so this comes first. VelocityChange
        // makes the push independent of each body's mass.
        rb->SetKinematic(false);
        rb->SetUseGravity(true);
        rb->AddExplosionForce(kThrowForce, from, kThrowRadius, kThrowUpwards,
                              engine::ForceMode::VelocityChange);
    }
    for (engine::Collider* c : body.GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(true);
    // Detached so that he outlives the vehicle, which Die destroys soon after emptying the seat.
    thrown->SetParent(nullptr, true);
    body.AddComponent<TimedRemoval>().seconds = thrownDriverSeconds;
    driver = nullptr;
}

void VehicleComponent::RemoveDriver() {
    if (engine::Transform* seated = SeatedDriver(sitPoint)) driver = seated;
    engine::Transform* removed = driver.Get();
    if (!removed) return;
    engine::Destroy(removed->GetGameObject());
    // Detached at once, so the seat's first child is no longer him if a new driver is put in
    // straight away.
    removed->SetParent(nullptr, true);
    driver = nullptr;
}

} // namespace game
