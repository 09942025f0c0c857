/*
 * Builds the look of each vehicle from boxes, cylinders and spheres, together with a hidden fire
 * and a hidden burnt wreck. BuildVehicleModel picks an outline and a paint and hands them to
 * BuildCar or BuildBike, which create the objects under the given parent and record in a
 * VehicleModel the ones that other code moves, lights or switches on. Positions are measured from
 * the ground under the vehicle's middle, with +z to the front, +x to the right and y up. The
 * police car is the saloon in white with its livery added afterwards. Glass and particle materials
 * are looked up by key and shared between vehicles.
 */
#include "content/vehicles/VehicleModels.h"
#include "content/PhysicsLayers.h"
#include "content/characters/SharedParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include <cmath>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color kRim{0.7f, 0.72f, 0.75f, 1};
constexpr Color kTrim{0.12f, 0.12f, 0.13f, 1};
constexpr Color kInterior{0.16f, 0.15f, 0.15f, 1};
constexpr Color kHeadlight{1.0f, 0.96f, 0.82f, 1};
constexpr Color kTailLight{0.9f, 0.08f, 0.06f, 1};
constexpr Color kSirenRed{1.0f, 0.1f, 0.08f, 1};
constexpr Color kSirenBlue{0.1f, 0.3f, 1.0f, 1};
constexpr Color kCharred{0.07f, 0.065f, 0.06f, 1};
constexpr Color kRust{0.24f, 0.12f, 0.06f, 1};

// One material serves all panes, so changing it at run time changes the glass of every vehicle.
engine::Material& Glass() {
    return SharedParts::Get().Find<engine::Material>("Vehicle/Glass", []() -> engine::Material& {
        engine::Material& m = engine::Material::Create("VehicleGlass", Color{0.3f, 0.4f, 0.5f, 0.45f});
        m.renderQueue = 3000; // the driver shows through
        return m;
    });
}

// The key is also the material's name. The shader name matters beyond drawing: AddVehicleDamage
// looks for "Additive" in it to tell flames from smoke.
engine::Material& ParticleMaterial(const char* key, const char* shader) {
    return SharedParts::Get().Find<engine::Material>(
        key, [&]() -> engine::Material& { return engine::Material::Create(key, shader); });
}

// Creates an object with no shape of its own, used as a pivot for parts that turn or as a marker
// for a place.
Transform& Point(const char* name, Transform& parent, const Vector3& at, const Vector3& degrees = {0, 0, 0}) {
    Transform& t = engine::GameObject::Create(name, parent.GetGameObject()).GetTransform();
    t.SetLocalPosition(at);
    if (degrees != Vector3(0)) t.SetLocalEulerAngles(degrees);
    return t;
}

engine::GameObject& Box(Transform& parent, const char* name, const Vector3& at, const Vector3& size,
                        const Color& c, const Vector3& degrees = {0, 0, 0}, bool glowing = false) {
    return AddShape(PrimitiveType::Box, parent, name, at, size, c, degrees, glowing);
}

engine::GameObject& GlassBox(Transform& parent, const char* name, const Vector3& at, const Vector3& size,
                             const Vector3& degrees = {0, 0, 0}) {
    // White is a filler that the shared glass replaces on the next line. This relies on AddShape
    // putting a MeshRenderer on the object it returns.
    engine::GameObject& g = Box(parent, name, at, size, Color::White(), degrees);
    g.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&Glass());
    return g;
}

// A slab from `a` to `b` in the y-z plane (a windscreen, a fork leg), `width` across x.
engine::GameObject& Slab(Transform& parent, const char* name, Vector3 a, Vector3 b, float width,
                         float thickness, const Color& c, bool glass = false) {
    // `a` and `b` must have the same x: the slab is tilted about the x axis only, so a sideways
    // offset would lengthen it without turning it.
    const Vector3 d = b - a;
    const float length = glm::length(d);
    // Turns the box's long y axis to point from `a` to `b`. The saloon's windscreen rises 0.54 and
    // goes back 0.65, which gives a slab 0.845 long tilted by about -50 degrees.
    const Vector3 degrees{glm::degrees(std::atan2(d.z, d.y)), 0, 0};
    const Vector3 size{width, length, thickness};
    return glass ? GlassBox(parent, name, (a + b) * 0.5f, size, degrees)
                 : Box(parent, name, (a + b) * 0.5f, size, c, degrees);
}

// A wheel pivot with its tyre, rim and a spoke that shows it turning.
Transform& Wheel(Transform& parent, const char* name, const Vector3& at, float radius, float width,
                 const Color& rim = kRim) {
    // The pivot itself is left unrotated and the quarter turn about z is put on the cylinders, so
    // the axle is the pivot's own x axis and turning the pivot about x rolls the wheel.
    Transform& w = Point(name, parent, at);
    AddShape(PrimitiveType::Cylinder, w, "Tyre", {0, 0, 0}, {radius * 2, width / 2, radius * 2}, kTyre,
             {0, 0, 90});
    // Stands 0.01 out of the tyre on each side, and the spoke 0.015, so each shows in front of the
    // last instead of flickering in the same plane.
    AddShape(PrimitiveType::Cylinder, w, "Rim", {0, 0, 0},
             {radius * 1.15f, width / 2 + 0.01f, radius * 1.15f}, rim, {0, 0, 90});
    Box(w, "Spoke", {0, 0, 0}, {width + 0.03f, radius * 0.18f, radius * 1.1f}, kTrim);
    return w;
}

// Common start for the fire's two emitters. They loop, and as they play on awake nothing needs to
// start them once the fire is activated.
engine::ParticleSystem& Emitter(engine::GameObject& g, engine::Material& material) {
    auto& ps = g.AddComponent<engine::ParticleSystem>();
    ps.looping = true;
    ps.playOnAwake = true;
    ps.shape = engine::ParticleShape::Cone;
    ps.simulationSpace = engine::ParticleSimulationSpace::World; // the smoke trails a moving wreck
    ps.material = &material;
    return ps;
}

// Flames licking up from the engine and a column of smoke above them; inactive until the
// vehicle burns.
engine::GameObject& Fire(Transform& parent, const Vector3& at, float spread) {
    Transform& fire = Point("Fire", parent, at, {-90, 0, 0}); // emitters throw along +z: up
    auto& flames = Emitter(fire.GetGameObject(), ParticleMaterial("VehicleFlame", "Particle Additive"));
    flames.rateOverTime = 45;
    // Well above what is alive at once: 45 a second for at most 0.7 s is about 32 flames. The
    // smoke's 14 a second for 2.6 s is about 36 of its 60.
    flames.maxParticles = 120;
    flames.shapeAngle = 12;
    flames.shapeRadius = spread;
    flames.startLifetime = {0.35f, 0.7f};
    flames.startSpeed = {1.2f, 2.6f};
    flames.startSize = {0.3f, 0.6f};
    flames.startColor = {1.0f, 0.55f, 0.15f, 0.9f};
    flames.gravityModifier = -0.1f;
    flames.endSizeMultiplier = 0.3f;
    flames.endAlphaMultiplier = 0;
    engine::GameObject& smoke = engine::GameObject::Create("Smoke", fire.GetGameObject());
    // The parent's turn makes local +z point up, so this lifts the smoke half a metre above the
    // flames rather than moving it forward.
    smoke.GetTransform().SetLocalPosition({0, 0, 0.5f});
    auto& puffs = Emitter(smoke, ParticleMaterial("VehicleSmoke", "Particle"));
    puffs.rateOverTime = 14;
    puffs.maxParticles = 60;
    puffs.shapeAngle = 18;
    puffs.shapeRadius = spread;
    puffs.startLifetime = {1.6f, 2.6f};
    puffs.startSpeed = {1.0f, 2.0f};
    puffs.startSize = {0.5f, 0.9f};
    puffs.startColor = {0.14f, 0.13f, 0.12f, 0.7f};
    puffs.gravityModifier = -0.05f;
    puffs.endSizeMultiplier = 3;
    puffs.endAlphaMultiplier = 0;
    fire.GetGameObject().SetActive(false);
    return fire.GetGameObject();
}

Transform& LockOn(Transform& parent, const Vector3& at) {
    Transform& t = Point("LockOnPoint", parent, at);
    t.GetGameObject().SetTag(tags::LockOnPoint);
    return t;
}

// A car's outline in metres, heights from the ground and z from the middle. The tables below fill
// it by position, so a field added or moved here shifts their values. Sizes are taken as
// differences, which needs sill < belt < roof and roofBack < roofFront.
struct CarShape {
    float length, width;
    float sill, belt, roof;      // heights: bottom of the body, top of the doors, the roof
    float cabinFront, cabinBack; // z of the windscreen's and the rear window's foot
    float roofFront, roofBack;   // z of the roof's ends
    float wheelRadius, wheelWidth;
    float wheelbase, track;
    float doorFront, doorLength; // z of the door's hinge, its length back from there
    // Only the default colour; BuildCar paints with its own argument, which lets the police car
    // use the saloon's outline in white.
    Color paint;
    // When set, no rear window is built and cabinBack goes unused.
    bool cargo = false;   // a van: the cabin's rear is a painted box, not glass
    bool spoiler = false; // a wing over the boot
};

// Body and wreck are siblings under the parent, so one can be hidden while the other shows. The
// door handle point, lock-on point and fire hang from the parent too, and so stay when the body is
// hidden.
VehicleModel BuildCar(engine::GameObject& parent, const CarShape& s, const Color& paint) {
    VehicleModel m;
    Transform& root = parent.GetTransform();
    Transform& body = engine::GameObject::Create("Body", parent).GetTransform();
    m.body = &body.GetGameObject();
    const float halfL = s.length / 2, halfW = s.width / 2;
    const float cabinW = s.width * 0.86f;
    // Negative x is the left, so the driver sits on the side of DoorLeft and of the DoorHandle
    // point.
    const float seatX = -s.width * 0.22f;
    // A little behind the middle of the door: for the saloon 0.75 - 1.1 * 0.62 = 0.07.
    const float seatZ = s.doorFront - s.doorLength * 0.62f;

    Box(body, "Chassis", {0, (s.sill + s.belt) / 2, 0}, {s.width, s.belt - s.sill, s.length}, paint);
    Box(body, "Underside", {0, s.sill - 0.06f, 0}, {s.width * 0.9f, 0.12f, s.length * 0.9f}, kTrim);
    Box(body, "BumperFront", {0, s.sill + 0.1f, halfL + 0.04f}, {s.width + 0.04f, 0.18f, 0.12f}, kTrim);
    Box(body, "BumperRear", {0, s.sill + 0.1f, -halfL - 0.04f}, {s.width + 0.04f, 0.18f, 0.12f}, kTrim);
    Box(body, "Grille", {0, s.belt - 0.14f, halfL + 0.005f}, {s.width * 0.4f, 0.12f, 0.02f}, kTrim);

    // The greenhouse: glass between the belt line and the roof, a van's behind its cab painted.
    const float glassBack = s.cargo ? s.doorFront - s.doorLength - 0.1f : s.roofBack;
    GlassBox(body, "Cabin", {0, (s.belt + s.roof) / 2, (s.roofFront + glassBack) / 2},
             {cabinW, s.roof - s.belt, s.roofFront - glassBack});
    // With `glass` true the slab ignores the colour passed to it.
    Slab(body, "Windscreen", {0, s.belt, s.cabinFront}, {0, s.roof, s.roofFront}, cabinW, 0.04f, paint, true);
    if (s.cargo) {
        // Starts where the cab's glass ends. In the van that is 1.1 - 0.9 - 0.1 = 0.1, so the
        // glass runs from z 1.45 to 0.1 and the painted box from 0.1 to -2.45.
        Box(body, "Cargo", {0, (s.belt + s.roof) / 2, (glassBack + s.roofBack) / 2},
            {s.width, s.roof - s.belt, glassBack - s.roofBack}, paint);
    } else {
        Slab(body, "RearWindow", {0, s.belt, s.cabinBack}, {0, s.roof, s.roofBack}, cabinW, 0.04f, paint,
             true);
    }
    // Centred half its thickness above the roof height, so its underside meets the glass and its
    // top is at roof + 0.05. PoliceLivery builds on that top.
    Box(body, "Roof", {0, s.roof + 0.025f, (s.roofFront + s.roofBack) / 2},
        {s.cargo ? s.width : cabinW + 0.02f, 0.05f, s.roofFront - s.roofBack + 0.04f}, paint);
    if (s.spoiler) {
        // The wing's underside is about 0.2 above the belt, which is the height of the posts
        // standing on it.
        Box(body, "Spoiler", {0, s.belt + 0.22f, -halfL + 0.18f}, {s.width * 0.9f, 0.04f, 0.28f}, kTrim,
            {-6, 0, 0});
        for (float x : {-0.5f, 0.5f})
            Box(body, x < 0 ? "SpoilerPostL" : "SpoilerPostR",
                {x * s.width * 0.6f, s.belt + 0.1f, -halfL + 0.2f}, {0.05f, 0.2f, 0.08f}, kTrim);
    }

    // Seats and the steering wheel, seen through the glass.
    for (float x : {seatX, -seatX}) {
        const bool driver = x < 0;
        Box(body, driver ? "DriverSeat" : "PassengerSeat", {x, s.sill + 0.1f, seatZ}, {0.5f, 0.16f, 0.5f},
            kInterior);
        Box(body, driver ? "DriverBackrest" : "PassengerBackrest", {x, s.sill + 0.45f, seatZ - 0.27f},
            {0.5f, 0.6f, 0.12f}, kInterior, {-10, 0, 0});
    }
    // Just above the cushion, whose top is at sill + 0.18.
    m.seat = &Point("Seat", body, {seatX, s.sill + 0.2f, seatZ});
    Transform& column = Point("SteeringColumn", body, {seatX, s.belt - 0.02f, seatZ + 0.42f}, {-55, 0, 0});
    // A separate pivot inside the tilted column: it starts with no rotation, so it can be spun
    // about its own y axis without disturbing the column's tilt.
    Transform& steering = Point("SteeringWheel", column, {0, 0, 0});
    AddShape(PrimitiveType::Cylinder, steering, "Rim", {0, 0, 0}, {0.36f, 0.015f, 0.36f}, kTrim);
    Box(steering, "Spoke", {0, 0.02f, 0}, {0.34f, 0.02f, 0.05f}, kRim);
    m.steering = &steering;

    // Lamps.
    const float lampX = halfW - 0.24f;
    for (float x : {-lampX, lampX}) {
        // The left lamp goes in before the right one, here and in the tail lights.
        m.headlights.emplace_back(&Box(body, x < 0 ? "HeadlightL" : "HeadlightR",
                                       {x, s.belt - 0.13f, halfL + 0.01f}, {0.3f, 0.12f, 0.04f}, kHeadlight,
                                       {}, true));
        m.tailLights.emplace_back(&Box(body, x < 0 ? "TailLightL" : "TailLightR",
                                       {x, s.belt - 0.13f, -halfL - 0.01f}, {0.28f, 0.1f, 0.04f}, kTailLight,
                                       {}, true));
    }

    // Wheels, in the kit's order, standing on the ground.
    const float r = s.wheelRadius, wx = s.track / 2, wz = s.wheelbase / 2;
    m.wheelRadius = r;
    m.wheelWidth = s.wheelWidth;
    // Front left, front right, rear left, rear right, with the pivots at the wheel's radius so the
    // tyres touch y = 0. The saloon's tyres reach 0.83 + 0.11 = 0.94 from the middle, 0.03 beyond
    // its side.
    m.wheels = {&Wheel(body, "WheelFL", {-wx, r, wz}, r, s.wheelWidth),
                &Wheel(body, "WheelFR", {wx, r, wz}, r, s.wheelWidth),
                &Wheel(body, "WheelRL", {-wx, r, -wz}, r, s.wheelWidth),
                &Wheel(body, "WheelRR", {wx, r, -wz}, r, s.wheelWidth)};

    // Doors hinge at their front edge, a hair outside the body's side.
    const float doorFront = s.doorFront;
    // Leaves a gap of 0.03 at the sill, where the pivot is raised by as much, and another at the
    // belt. The saloon's doors come out 0.5 high.
    const float doorHeight = s.belt - s.sill - 0.06f;
    for (float side : {-1.0f, 1.0f}) {
        Transform& door = Point(side < 0 ? "DoorLeft" : "DoorRight", body,
                                {side * (halfW + 0.015f), s.sill + 0.03f, doorFront});
        // The panel lies wholly behind the pivot, so turning the door about y swings it from its
        // front edge. Being 0.03 thick and centred 0.015 out, its inner face is flush with the
        // body's side.
        Box(door, "Panel", {0, doorHeight / 2, -s.doorLength / 2}, {0.03f, doorHeight, s.doorLength}, paint);
        Box(door, "Handle", {side * 0.02f, doorHeight * 0.8f, -s.doorLength * 0.82f}, {0.03f, 0.04f, 0.14f},
            kTrim);
        (side < 0 ? m.doorLeft : m.doorRight) = &door;
    }
    // A spot on the ground 0.55 out from the left side, turned so that its +z faces the vehicle.
    // It hangs from the root and not from the door, so it stays put when the door swings.
    m.doorHandle =
        &Point("DoorHandle", root, {-(halfW + 0.55f), 0, doorFront - s.doorLength * 0.7f}, {0, 90, 0});

    m.cameraViews = {&Point("BonnetView", body, {0, s.belt + 0.22f, s.cabinFront + 0.2f})};
    m.lockOnPoint = &LockOn(root, {0, (s.belt + s.roof) / 2, 0});
    // Over the bonnet, 0.7 behind the nose at belt height, with flames and smoke starting within a
    // quarter of the car's width from there.
    m.fire = &Fire(root, {0, s.belt, halfL - 0.7f}, s.width * 0.25f);

    // The wreck: the same outline burnt black, in pieces that fly apart.
    Transform& wreck = engine::GameObject::Create("Wreck", parent).GetTransform();
    // Each direct child of the wreck becomes one loose piece in AddVehicleDamage, so hull and
    // frame share this pivot in order to fly as one.
    Transform& shell = Point("WreckShell", wreck, {0, (s.sill + s.belt) / 2, 0});
    Box(shell, "Hull", {0, 0, 0}, {s.width, s.belt - s.sill, s.length}, kCharred);
    // The y is relative to the shell's middle. Together with the height, which is 0.1 short, it
    // puts the frame's foot exactly on the belt and its top 0.1 below the old roof.
    Box(shell, "Frame", {0, (s.roof - s.sill) / 2 - 0.05f, (s.roofFront + s.roofBack) / 2},
        {cabinW, s.roof - s.belt - 0.1f, s.roofFront - s.roofBack}, kRust);
    Box(wreck, "WreckBonnet", {0.1f, s.belt + 0.03f, halfL - 0.6f}, {s.width * 0.9f, 0.05f, 1.0f}, kRust,
        {4, 8, 0});
    Box(wreck, "WreckDoor", {-(halfW + 0.02f), (s.sill + s.belt) / 2, doorFront - s.doorLength / 2},
        {0.04f, doorHeight, s.doorLength}, kCharred);
    const char* wreckWheels[] = {"WreckWheelFL", "WreckWheelFR", "WreckWheelRL", "WreckWheelRR"};
    // Odd indices are on the right and the first two in front, which matches the order of the
    // names above.
    for (int i = 0; i < 4; ++i)
        Wheel(wreck, wreckWheels[i], {i % 2 ? wx : -wx, r, i < 2 ? wz : -wz}, r, s.wheelWidth, kRust);
    m.wreck = &wreck.GetGameObject();
    // Hidden until the vehicle is wrecked; AddVehicleDamage still reaches it through the model.
    m.wreck->SetActive(false);

    // The nominal outline. Bumpers reach 0.1 further at each end, and the roof panel and the tyres
    // also stand slightly outside it.
    m.size = {s.width, s.roof, s.length};
    return m;
}

// Filled by position from the tables below. Only wheels, fork, saddle height and what is placed
// from them follow these values; tank, engine and floorboard sit at fixed places in BuildBike, so
// a very different outline needs those adjusted as well.
struct BikeShape {
    float wheelRadius, wheelWidth, wheelbase;
    float seatHeight;
    float rake; // degrees the fork leans back
    Color paint;
    bool scooter;
};

// Follows the same plan as BuildCar, with two wheels, front first, and no doors: doorLeft and
// doorRight are not assigned. The front wheel is a child of the body and not of the bars, so
// turning the bars does not turn it.
VehicleModel BuildBike(engine::GameObject& parent, const BikeShape& s, const Color& paint) {
    VehicleModel m;
    Transform& root = parent.GetTransform();
    Transform& body = engine::GameObject::Create("Body", parent).GetTransform();
    m.body = &body.GetGameObject();
    const float r = s.wheelRadius, front = s.wheelbase / 2, rear = -s.wheelbase / 2;
    m.wheelRadius = r;
    m.wheelWidth = s.wheelWidth;
    m.wheels = {&Wheel(body, "WheelFront", {0, r, front}, r, s.wheelWidth),
                &Wheel(body, "WheelRear", {0, r, rear}, r, s.wheelWidth)};

    // Bars and fork turn together about the vertical through the front axle, as the wheel does.
    Transform& bars = Point("Handlebars", body, {0, r, front});
    const float rake = glm::radians(s.rake);
    // Chosen so that the crown is 1.02 above the ground whatever the rake or wheel size. For the
    // motorbike 0.7 / cos 26 is 0.78, which puts the crown 0.34 behind the axle.
    const float forkLength = (1.02f - r) / std::cos(rake);
    const Vector3 crown{0, forkLength * std::cos(rake), -forkLength * std::sin(rake)};
    for (float x : {-0.08f, 0.08f})
        Slab(bars, x < 0 ? "ForkL" : "ForkR", {x, 0, 0}, crown + Vector3(x, 0, 0), 0.045f, 0.045f, kRim);
    Box(bars, "Bar", crown + Vector3(0, 0.05f, -0.04f), {0.68f, 0.035f, 0.035f}, kTrim);
    for (float x : {-0.3f, 0.3f})
        Box(bars, x < 0 ? "GripL" : "GripR", crown + Vector3(x, 0.05f, -0.04f), {0.1f, 0.05f, 0.05f},
            kInterior);
    Box(bars, "Mudguard", {0, r + 0.06f, 0.02f}, {s.wheelWidth + 0.04f, 0.03f, r * 1.6f}, paint, {-10, 0, 0});
    // At 82 percent of the way up the fork and a child of the bars, so it turns with them.
    m.headlights.emplace_back(&AddShape(PrimitiveType::Sphere, bars, "Headlight",
                                        crown * 0.82f + Vector3(0, 0, 0.13f), {0.17f, 0.17f, 0.1f},
                                        kHeadlight, {}, true));
    m.steering = &bars;

    if (s.scooter) {
        Box(body, "Floorboard", {0, 0.3f, 0.02f}, {0.36f, 0.06f, 0.6f}, kTrim);
        Slab(body, "Apron", {0, 0.3f, front - 0.22f}, {0, 0.95f, front - 0.38f}, 0.46f, 0.06f, paint);
        Box(body, "Tail", {0, 0.52f, -0.42f}, {0.42f, 0.36f, 0.72f}, paint);
        Box(body, "Saddle", {0, s.seatHeight - 0.05f, -0.35f}, {0.34f, 0.1f, 0.62f}, kInterior);
        Box(body, "Engine", {0.1f, 0.3f, -0.5f}, {0.2f, 0.2f, 0.4f}, kTrim);
    } else {
        // The crown is in the bars' frame, so the bars' position is added to bring it into the
        // body's. For the motorbike the spine starts at y 1.02, z 0.38.
        Slab(body, "Spine", crown + Vector3(0, r, front), {0, 0.62f, -0.2f}, 0.08f, 0.1f, paint);
        Box(body, "Tank", {0, 0.96f, 0.16f}, {0.32f, 0.24f, 0.55f}, paint, {-6, 0, 0});
        Box(body, "Engine", {0, 0.5f, 0.02f}, {0.3f, 0.34f, 0.46f}, kTrim);
        Box(body, "Saddle", {0, s.seatHeight - 0.05f, -0.36f}, {0.3f, 0.1f, 0.6f}, kInterior);
        Box(body, "Tail", {0, s.seatHeight - 0.06f, -0.75f}, {0.22f, 0.12f, 0.3f}, paint, {8, 0, 0});
        for (float x : {-0.09f, 0.09f})
            Slab(body, x < 0 ? "SwingArmL" : "SwingArmR", {x, 0.45f, -0.12f}, {x, r, rear}, 0.04f, 0.06f,
                 kRim);
        // Tilted by 80 degrees, the cylinder lies nearly along the bike with a slight slope.
        AddShape(PrimitiveType::Cylinder, body, "Exhaust", {0.2f, 0.36f, -0.45f}, {0.1f, 0.3f, 0.1f}, kRim,
                 {80, 0, 0});
    }
    Box(body, "RearMudguard", {0, r + 0.07f, rear + 0.05f}, {s.wheelWidth + 0.04f, 0.03f, r * 1.5f}, paint,
        {12, 0, 0});
    // A bike has one headlight and one tail light, so code using these lists cannot count on a
    // left and right pair.
    m.tailLights.emplace_back(&Box(body, "TailLight", {0, s.seatHeight - 0.08f, rear - 0.12f},
                                   {0.14f, 0.07f, 0.04f}, kTailLight, {}, true));

    // Exactly the top of the saddle, which is 0.1 thick and centred 0.05 below seatHeight.
    m.seat = &Point("Seat", body, {0, s.seatHeight, -0.3f});
    m.doorHandle = &Point("DoorHandle", root, {-0.75f, 0, -0.1f}, {0, 90, 0});
    m.cameraViews = {&Point("BarsView", body, {0, s.seatHeight + 0.72f, 0.05f})};
    m.lockOnPoint = &LockOn(root, {0, 0.8f, 0});
    m.fire = &Fire(root, {0, 0.45f, 0}, 0.12f);

    Transform& wreck = engine::GameObject::Create("Wreck", parent).GetTransform();
    // These pieces are direct children of the wreck, so each one comes loose by itself, wheels
    // included.
    Box(wreck, "WreckFrame", {0, 0.6f, -0.1f}, {0.3f, 0.45f, s.wheelbase * 0.8f}, kCharred);
    Box(wreck, "WreckTank", {0.05f, 0.95f, 0.18f}, {0.3f, 0.2f, 0.5f}, kRust, {0, 10, 0});
    Wheel(wreck, "WreckWheelFront", {0, r, front}, r, s.wheelWidth, kRust);
    Wheel(wreck, "WreckWheelRear", {0, r, rear}, r, s.wheelWidth, kRust);
    m.wreck = &wreck.GetGameObject();
    m.wreck->SetActive(false);

    // The width matches the grips, whose ends are 0.35 from the middle. The length runs from tyre
    // to tyre: 1.45 + 2 * 0.32 = 2.09 for the motorbike.
    m.size = {0.7f, s.seatHeight + 0.3f, s.wheelbase + 2 * r};
    return m;
}

// Each type's outline: length, width; sill, belt and roof heights; the glass's foot and the
// roof's ends along z; wheels (radius, width, wheelbase, track); the door's length; paint.
// The tyres stand a little proud of the body's sides.
const CarShape kSmallCar{3.6f,   1.66f, 0.3f, 0.86f, 1.48f, 0.55f, -1.45f, 0.05f,
                         -1.35f, 0.3f,  0.2f, 2.4f,  1.52f, 0.5f,  1.0f,   {0.96f, 0.74f, 0.12f, 1}};
// Serves the police car as well, so changes here alter both. The last two numbers before the paint
// are doorFront and doorLength: the door runs from z 0.75 back to -0.35.
const CarShape kSaloon{4.6f,   1.82f, 0.32f, 0.88f, 1.42f, 0.8f,  -1.1f, 0.15f,
                       -0.75f, 0.33f, 0.22f, 2.8f,  1.66f, 0.75f, 1.1f,  {0.18f, 0.32f, 0.68f, 1}};
// The trailing pair is cargo, then spoiler.
const CarShape kSportsCar{4.4f,  1.92f, 0.22f, 0.7f, 1.25f, 0.55f, -1.15f, -0.15f,
                          -0.8f, 0.34f, 0.27f, 2.6f, 1.71f, 0.5f,  1.2f,   {0.82f, 0.08f, 0.08f, 1},
                          false, true};
// The roof ends at the same z as cabinBack, which makes the cargo box's rear upright.
const CarShape kVan{5.0f,   2.0f,  0.38f, 1.0f, 2.1f,  1.75f, -2.45f, 1.45f,
                    -2.45f, 0.36f, 0.24f, 3.1f, 1.82f, 1.1f,  0.9f,   {0.9f, 0.9f, 0.88f, 1},
                    true};
constexpr Color kPoliceWhite{0.93f, 0.94f, 0.96f, 1};
constexpr Color kPoliceBlue{0.08f, 0.16f, 0.5f, 1};

const BikeShape kScooter{0.24f, 0.13f, 1.3f, 0.82f, 22, {0.38f, 0.78f, 0.68f, 1}, true};
const BikeShape kMotorbike{0.32f, 0.16f, 1.45f, 0.92f, 26, {0.95f, 0.45f, 0.05f, 1}, false};

// `s` must be the shape that `m` was built from, since the stripes and the light bar are placed
// from its sizes. It fills lightBar and sirenLights, which BuildCar leaves alone.
void PoliceLivery(VehicleModel& m, const CarShape& s) {
    Transform& body = m.body->GetTransform();
    for (float side : {-1.0f, 1.0f})
        Box(body, side < 0 ? "StripeL" : "StripeR", {side * (s.width / 2 + 0.005f), s.sill + 0.32f, 0},
            {0.02f, 0.12f, s.length * 0.96f}, kPoliceBlue);
    // Lies on the roof's top at roof + 0.05 and is 0.01 thick, so the light bar's pivot at roof +
    // 0.06 rests right on it.
    Box(body, "RoofPanel", {0, s.roof + 0.055f, (s.roofFront + s.roofBack) / 2},
        {s.width * 0.7f, 0.01f, (s.roofFront - s.roofBack) * 0.8f}, kTrim);
    Transform& bar = Point("LightBar", body, {0, s.roof + 0.06f, (s.roofFront + s.roofBack) / 2 + 0.1f});
    Box(bar, "Base", {0, 0.04f, 0}, {1.2f, 0.08f, 0.26f}, kTrim);
    m.lightBar = &bar.GetGameObject();
    // Red on the left comes first, blue on the right second.
    m.sirenLights = {&Box(bar, "SirenRed", {-0.32f, 0.12f, 0}, {0.5f, 0.1f, 0.22f}, kSirenRed, {}, true),
                     &Box(bar, "SirenBlue", {0.32f, 0.12f, 0}, {0.5f, 0.1f, 0.22f}, kSirenBlue, {}, true)};
}

} // namespace

std::string_view VehicleModelName(VehicleModelType type) {
    switch (type) {
    case VehicleModelType::SmallCar:
        return "SmallCar";
    case VehicleModelType::Saloon:
        return "Saloon";
    case VehicleModelType::SportsCar:
        return "SportsCar";
    case VehicleModelType::Van:
        return "Van";
    case VehicleModelType::PoliceCar:
        return "PoliceCar";
    case VehicleModelType::Scooter:
        return "Scooter";
    case VehicleModelType::Motorbike:
        return "Motorbike";
    }
    // Reached only by a value outside the listed types. The views point at string literals, so
    // they stay valid for the whole run.
    return "Vehicle";
}

// Must agree with the types that BuildVehicleModel sends to BuildBike; a new bike has to be added
// in both places.
bool IsBike(VehicleModelType type) {
    return type == VehicleModelType::Scooter || type == VehicleModelType::Motorbike;
}

// Without a paint the shape's own colour is used. The returned model refers to objects created
// under `parent`.
VehicleModel BuildVehicleModel(VehicleModelType type, engine::GameObject& parent,
                               std::optional<Color> paint) {
    switch (type) {
    case VehicleModelType::SmallCar:
        return BuildCar(parent, kSmallCar, paint.value_or(kSmallCar.paint));
    case VehicleModelType::Saloon:
        return BuildCar(parent, kSaloon, paint.value_or(kSaloon.paint));
    case VehicleModelType::SportsCar:
        return BuildCar(parent, kSportsCar, paint.value_or(kSportsCar.paint));
    case VehicleModelType::Van:
        return BuildCar(parent, kVan, paint.value_or(kVan.paint));
    case VehicleModelType::PoliceCar: {
        // The caller's paint is ignored here: the police car is always white.
        VehicleModel m = BuildCar(parent, kSaloon, kPoliceWhite);
        PoliceLivery(m, kSaloon);
        return m;
    }
    case VehicleModelType::Scooter:
        return BuildBike(parent, kScooter, paint.value_or(kScooter.paint));
    case VehicleModelType::Motorbike:
        return BuildBike(parent, kMotorbike, paint.value_or(kMotorbike.paint));
    }
    // A value outside the listed types adds nothing under the parent and gives an empty model.
    return {};
}

} // namespace content
