/*
 * Turns the tuning of a vehicle type into colliders, a rigid body, a controller, wheels and sounds
 * on one root object. AssembleVehicle does this for a root it is given and calls AddWheels once
 * the model is known; BuildPlainVehicle makes, places and tags a fresh root and assembles it
 * without a look. Lengthwise positions in the tuning count from the body's middle, so originAhead
 * is subtracted to make them relative to the root.
 */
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
    // At rest the spring force equals the weight, and stiffness is mass times omega squared, so
    // the mass cancels out. At 1.5 Hz omega is about 9.42 and the sag about 0.11 m. The frequency
    // must be above zero.
    const float omega = kTau * s.frequency;
    return kGravity / (omega * omega);
}

void AddWheels(kits::VehicleController& vehicle, engine::Transform* model, const VehicleTuning& t,
               const VehicleLookParts& look) {
    const VehicleLayout& l = t.layout;
    const kits::SuspensionTuning& s = t.handling.suspension;
    // The anchor sits so the wheel centre is a radius above the ground once the springs sag.
    const float anchorY = l.wheelRadius + s.restLength - Sag(s);
    struct Place {
        const char* name;
        float x, z;
        bool front;
    };
    // With axlesAhead 0.1, wheelbase 2.6 and originAhead 0.1, the axles come out at 1.3 and -1.3
    // from the root.
    const float half = l.track / 2, front = l.axlesAhead + l.wheelbase / 2 - look.originAhead,
                rear = l.axlesAhead - l.wheelbase / 2 - look.originAhead;
    const Place car[] = {{"WheelFL", -half, front, true},
                         {"WheelFR", half, front, true},
                         {"WheelRL", -half, rear, false},
                         {"WheelRR", half, rear, false}};
    const Place bike[] = {{"WheelF", 0, front, true}, {"WheelR", 0, rear, false}};
    // The order of these tables matters: the index also picks the look's wheel, so a look must
    // list its wheels in the same order.
    const std::span<const Place> places = t.bike ? std::span<const Place>(bike) : std::span<const Place>(car);
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        kits::WheelSetup w;
        w.anchor = {p.x, anchorY, p.z};
        w.radius = l.wheelRadius;
        w.steered = p.front;
        // For a layout that is not All, the wheel is driven when "front is driven" and "this wheel
        // is in front" agree: both true for front drive, both false for a rear wheel under rear
        // drive.
        w.driven = l.driven == DrivenWheels::All || (l.driven == DrivenWheels::Front) == p.front;
        w.handbrake = !p.front;
        if (i < look.wheels.size() && look.wheels[i]) {
            w.visual = look.wheels[i];
        } else if (model) {
            auto& empty = engine::GameObject::Create(p.name, model);
            // The empty stands at the wheel centre's resting height, one radius up, and not at the
            // higher suspension anchor.
            empty.GetTransform().SetLocalPosition({p.x, l.wheelRadius, p.z});
            w.visual = &empty.GetTransform();
        }
        vehicle.AddWheel(w);
    }
}

} // namespace

kits::VehicleController& AssembleVehicle(engine::GameObject& root, VehicleType type,
                                         const VehicleLookParts& look) {
    const VehicleTuning& t = TuningFor(type);
    const VehicleLayout& l = t.layout;
    const engine::Vector3 shift{0, 0, -look.originAhead};
    root.AddComponent<engine::BoxCollider>(l.chassisSize, l.chassisCentre + shift);
    // A cabin width of zero means the type has no cabin box.
    if (l.cabinSize.x > 0) {
        auto& cabin = engine::GameObject::Create("Cabin", root);
        cabin.AddComponent<engine::BoxCollider>(l.cabinSize, l.cabinCentre + shift);
    }
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(t.handling.mass);
    body.SetAngularDrag(0.05f);
    engine::Transform* model = look.body;
    if (!model) model = &engine::GameObject::Create("Model", root).GetTransform();

    // The cast gives both branches the base type, since references to the two controllers have no
    // common type of their own.
    kits::VehicleController& vehicle =
        t.bike ? static_cast<kits::VehicleController&>(root.AddComponent<kits::BikeController>())
               : root.AddComponent<kits::CarController>();
    vehicle.handling = t.handling;
    vehicle.wheelLayers = WheelLayers();
    vehicle.visual = model;
    // Passing null when the look brings its own body keeps empty wheel objects out of it; a wheel
    // the look leaves out then has physics but no visual.
    AddWheels(vehicle, look.body ? nullptr : model, t, look);

    auto& sounds = root.AddComponent<kits::VehicleSounds>();
    sounds.engineClip = &EngineLoopClip(type);
    sounds.hornClip = &HornClip(type);
    if (!t.bike) {
        sounds.openDoorClip = &DoorOpenClip();
        sounds.closeDoorClip = &DoorCloseClip();
    }
    return vehicle;
}

engine::GameObject& BuildPlainVehicle(VehicleType type, const engine::Vector3& position, float yawDegrees) {
    engine::Engine::Get().BeginConstruction();
    auto& root = engine::GameObject::Create(TuningFor(type).name);
    root.SetTag(tags::Vehicle);
    root.GetTransform().SetPositionAndRotation(position, engine::QuatFromEuler({0, yawDegrees, 0}));
    AssembleVehicle(root, type);
    // Set after assembly, because the cabin, model and wheel children must exist for the recursive
    // call to reach them.
    root.SetLayerRecursive(layers::Vehicle);
    engine::Engine::Get().EndConstruction();
    return root;
}

} // namespace content
