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

engine::Transform* FirstChild(const engine::Ref<engine::Transform>& seat) {
    return seat && seat->ChildCount() > 0 ? seat->GetChild(0) : nullptr;
}
} // namespace

engine::Transform* VehicleComponent::Root() const {
    return &GetTransform().Root();
}

void VehicleComponent::EmptyDriverSeat() {
    if (engine::Transform* seated = FirstChild(sitPoint)) driver = seated;
    engine::Transform* thrown = driver.Get();
    if (!thrown) return;
    if (handleTrigger) thrown->SetPositionAndRotation(handleTrigger->Position(), handleTrigger->Rotation());
    engine::Log::Info("vehicle {}: the driver is thrown out", Root()->GetGameObject().Name());
    arrestRaised.Raise(kThrowArrest);
    engine::GameObject& body = thrown->GetGameObject();
    const engine::Vector3 from = GetTransform().Position();
    for (engine::Rigidbody* rb : body.GetComponentsInChildren<engine::Rigidbody>(true)) {
        rb->SetKinematic(false);
        rb->SetUseGravity(true);
        rb->AddExplosionForce(kThrowForce, from, kThrowRadius, kThrowUpwards,
                              engine::ForceMode::VelocityChange);
    }
    for (engine::Collider* c : body.GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(true);
    thrown->SetParent(nullptr, true);
    body.AddComponent<TimedRemoval>().seconds = thrownDriverSeconds;
    driver = nullptr;
}

void VehicleComponent::RemoveDriver() {
    if (engine::Transform* seated = FirstChild(sitPoint)) driver = seated;
    engine::Transform* removed = driver.Get();
    if (!removed) return;
    engine::Destroy(removed->GetGameObject());
    removed->SetParent(nullptr, true);
    driver = nullptr;
}

} // namespace game
