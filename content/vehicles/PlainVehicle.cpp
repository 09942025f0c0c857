#include "content/vehicles/PlainVehicle.h"
#include "content/PhysicsLayers.h"
#include "content/vehicles/VehicleClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicle/body/BikeController.h"
#include "kits/vehicle/body/CarController.h"
#include "kits/vehicle/body/VehicleSounds.h"
#include <string>

namespace content {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kGravity = 9.81f;

// How far the springs sit in under the vehicle's own weight.
float Sag(const kits::SuspensionTuning& s) {
    const float omega = kTau * s.frequency;
    return kGravity / (omega * omega);
}

void AddWheels(kits::VehicleController& vehicle, engine::Transform& model, const VehicleTuning& t) {
    const VehicleLayout& l = t.layout;
    const kits::SuspensionTuning& s = t.handling.suspension;
    // The anchor sits so the wheel centre is a radius above the ground once the springs sag.
    const float anchorY = l.wheelRadius + s.restLength - Sag(s);
    struct Place {
        const char* name;
        float x, z;
        bool front;
    };
    const float half = l.track / 2, front = l.axlesAhead + l.wheelbase / 2,
                rear = l.axlesAhead - l.wheelbase / 2;
    const Place car[] = {{"WheelFL", -half, front, true},
                         {"WheelFR", half, front, true},
                         {"WheelRL", -half, rear, false},
                         {"WheelRR", half, rear, false}};
    const Place bike[] = {{"WheelF", 0, front, true}, {"WheelR", 0, rear, false}};
    const std::span<const Place> places = t.bike ? std::span<const Place>(bike) : std::span<const Place>(car);
    for (const Place& p : places) {
        kits::WheelSetup w;
        w.anchor = {p.x, anchorY, p.z};
        w.radius = l.wheelRadius;
        w.steered = p.front;
        w.driven = l.driven == DrivenWheels::All || (l.driven == DrivenWheels::Front) == p.front;
        w.handbrake = !p.front;
        auto& look = engine::GameObject::Create(p.name, &model);
        look.GetTransform().SetLocalPosition({p.x, l.wheelRadius, p.z});
        w.visual = &look.GetTransform();
        vehicle.AddWheel(w);
    }
}

} // namespace

engine::GameObject& BuildPlainVehicle(VehicleType type, const engine::Vector3& position, float yawDegrees) {
    const VehicleTuning& t = TuningFor(type);
    const VehicleLayout& l = t.layout;
    engine::Engine::Get().BeginConstruction();
    auto& root = engine::GameObject::Create(t.name);
    root.SetTag(tags::Vehicle);
    root.GetTransform().SetPositionAndRotation(position, engine::QuatFromEuler({0, yawDegrees, 0}));
    root.AddComponent<engine::BoxCollider>(l.chassisSize, l.chassisCentre);
    if (l.cabinSize.x > 0) {
        auto& cabin = engine::GameObject::Create("Cabin", root);
        cabin.AddComponent<engine::BoxCollider>(l.cabinSize, l.cabinCentre);
    }
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(t.handling.mass);
    body.SetAngularDrag(0.05f);
    auto& model = engine::GameObject::Create("Model", root);

    kits::VehicleController& vehicle =
        t.bike ? static_cast<kits::VehicleController&>(root.AddComponent<kits::BikeController>())
               : root.AddComponent<kits::CarController>();
    vehicle.handling = t.handling;
    vehicle.wheelLayers = WheelLayers();
    vehicle.visual = &model.GetTransform();
    AddWheels(vehicle, model.GetTransform(), t);

    auto& sounds = root.AddComponent<kits::VehicleSounds>();
    sounds.engineClip = &EngineLoopClip(type);
    sounds.hornClip = &HornClip(type);
    if (!t.bike) {
        sounds.openDoorClip = &DoorOpenClip();
        sounds.closeDoorClip = &DoorCloseClip();
    }
    root.SetLayerRecursive(layers::Vehicle);
    engine::Engine::Get().EndConstruction();
    return root;
}

} // namespace content
