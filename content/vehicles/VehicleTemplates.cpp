/*
 * Turns a game object into a drivable vehicle and registers one such builder per vehicle type with
 * the assets. BuildVehicle looks up the tuning, builds the look, hands its body and wheels to
 * AssembleVehicle for the physics, then wires the driver's side, the door trigger and the damage
 * parts from the same model. That model links the steps, so it has to exist before the ones that
 * read from it.
 */
#include "content/vehicles/VehicleTemplates.h"
#include "content/PhysicsLayers.h"
#include "content/vehicles/PlainVehicle.h"
#include "content/vehicles/VehicleDamageParts.h"
#include "content/vehicles/VehicleModels.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/VehicleInputRouter.h"

namespace content {

namespace {

VehicleModelType ModelTypeOf(VehicleType type) {
    switch (type) {
    case VehicleType::SmallCar:
        return VehicleModelType::SmallCar;
    case VehicleType::Saloon:
        return VehicleModelType::Saloon;
    case VehicleType::SportsCar:
        return VehicleModelType::SportsCar;
    case VehicleType::Van:
        return VehicleModelType::Van;
    case VehicleType::PoliceCar:
        return VehicleModelType::PoliceCar;
    case VehicleType::Scooter:
        return VehicleModelType::Scooter;
    case VehicleType::Motorbike:
        return VehicleModelType::Motorbike;
    }
    // Reached just for a value outside the enum, since each named type returns above. TuningFor
    // falls back to the Saloon too, so look and physics still match.
    return VehicleModelType::Saloon;
}

// How the chase camera sits behind each kind: far enough to see the street ahead over a van's
// roof, close behind a bike.
kits::CameraViewSetting CameraFor(VehicleType type, const VehicleModel& m) {
    kits::CameraViewSetting views;
    views.cameraViews = m.cameraViews;
    if (TuningFor(type).bike) {
        views.distance = 4.2f;
        views.height = 1.5f;
        views.Angle = 10;
    } else {
        // A longer body pushes the camera back and a taller one lifts it: length 4 and height 1.5
        // give a distance of 5.5 + 1 = 6.5 and a height of 1.7.
        views.distance = 5.5f + m.size.z * 0.25f;
        views.height = m.size.y + 0.2f;
        views.Angle = 12;
    }
    return views;
}

// The volume beside the driver's door in which the hero is in reach of it.
void AddDoorTrigger(engine::GameObject& root, const engine::Transform& handle, bool bike) {
    auto& trigger = engine::GameObject::Create("DoorTrigger", root);
    trigger.SetTag(tags::Vehicle);
    // The handle's local position is reused under the root, so the handle must be placed in the
    // root's own frame. It lies on the ground; raising the centre by 1, half the box's height,
    // stands the box on the ground.
    trigger.GetTransform().SetLocalPosition(handle.LocalPosition() + engine::Vector3(0, 1, 0));
    const engine::Vector3 size = bike ? engine::Vector3{1.6f, 2, 1.8f} : engine::Vector3{1.5f, 2, 2.2f};
    trigger.AddComponent<engine::BoxCollider>(size, engine::Vector3(0), true);
}

} // namespace

std::string VehicleTemplateAddress(VehicleType type) {
    return std::string("Vehicles/") + TuningFor(type).name;
}

void BuildVehicle(engine::GameObject& root, VehicleType type, std::optional<engine::Color> paint) {
    const VehicleTuning& t = TuningFor(type);
    root.SetTag(tags::Vehicle);
    // Ahead of the controller, so each physics step drives on the inputs of that step.
    root.AddComponent<game::VehicleInputRouter>();
    root.AddComponent<game::AIVehicle>();
    const VehicleModel m = BuildVehicleModel(ModelTypeOf(type), root, paint);
    // The model's origin is under the middle of the wheelbase, the tuning's under the middle of
    // the body; axlesAhead is the gap between them, 0.1 for the van.
    AssembleVehicle(
        root, type,
        {.body = &m.body->GetTransform(), .wheels = m.wheels, .originAhead = t.layout.axlesAhead});

    game::VehicleComponent* driverSide = nullptr;
    if (t.bike) {
        driverSide = &root.AddComponent<game::BikeComponents>();
    } else {
        auto& car = root.AddComponent<game::CarComponents>();
        car.door = m.doorLeft;
        driverSide = &car;
    }
    driverSide->handleTrigger = m.doorHandle;
    driverSide->sitPoint = m.seat;
    driverSide->cameraViewSetting = CameraFor(type, m);
    AddDoorTrigger(root, *m.doorHandle, t.bike);
    AddVehicleDamage(root, m);
    // Comes last so that the children made above, the door trigger among them, get the layer too.
    root.SetLayerRecursive(layers::Vehicle);
}

void RegisterVehicleTemplates(engine::Assets& assets) {
    for (VehicleType type : VehicleTypes()) {
        std::vector<std::string> labels{kVehicleLabel};
        if (type != VehicleType::PoliceCar) labels.emplace_back(kTrafficLabel);
        // The type is captured by value because the loop variable is gone once the loop ends. No
        // paint is passed, so a template shows its type's own colour.
        assets.AddTemplate(
            VehicleTemplateAddress(type), [type](engine::GameObject& root) { BuildVehicle(root, type); },
            std::move(labels));
    }
}

} // namespace content
