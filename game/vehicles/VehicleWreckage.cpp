#include "game/vehicles/VehicleWreckage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include <vector>

namespace game {

void VehicleWreckage::Awake() {
    // A wreck built shown hides until its vehicle blows up.
    if (!activated) GetGameObject().SetActive(false);
}

void VehicleWreckage::Active(const engine::Vector3& explosionPoint) {
    if (activated) return;
    activated = true;
    engine::Transform& wreck = GetTransform();
    oldParent = wreck.Parent();
    // Off the vehicle before its parts wake, so their bodies are their own and stay when it goes.
    wreck.SetParent(nullptr, true);
    GetGameObject().SetActive(true);
    const engine::Vector3 centre{explosionPoint.x, wreck.Position().y, explosionPoint.z};
    for (engine::Rigidbody* part : GetGameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        part->AddExplosionForce(explosionImpulse, centre, explosionRadius, 0,
                                engine::ForceMode::VelocityChange);
        part->SetAngularVelocity(engine::Vector3(0));
        part->AddTorque(spin, engine::ForceMode::VelocityChange);
        part->GetTransform().SetParent(&wreck, true);
    }
    StartRoutine(Clear());
}

engine::Routine VehicleWreckage::Clear() {
    co_await engine::WaitForSeconds{clearAfter};
    engine::Destroy(GetGameObject());
}

} // namespace game
