#include "content/vehicles/StreetVehicles.h"
#include "content/maps/MapDefinition.h"
#include "content/vehicles/VehicleTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/AIVehicle.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/vehicle/camera/DrivingCamera.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include <fmt/format.h>

namespace content {

namespace {

// A parking place at the kerb: on street `line` running `along`, in the stretch after crossing
// `block`, `share` of the way down it, on the right (+1) or left (-1) of the centre line seen
// along the street's growing coordinate. A vehicle faces the way traffic on its side runs.
struct Parking {
    Axis along;
    int line, block;
    float share;
    int side;
    VehicleType type;
};

constexpr float kKerbGap = 1.2f; // from the kerb to the vehicle's middle

// Spread over the city, clear of the crossings, each at the kerb of its own direction of
// travel; two stand at either end of the north ring road.
constexpr Parking kParking[] = {
    {Axis::X, 5, 0, 0.66f, -1, VehicleType::SportsCar}, {Axis::X, 5, 4, 0.63f, 1, VehicleType::Van},
    {Axis::X, 3, 0, 0.3f, -1, VehicleType::Saloon},     {Axis::Z, 2, 1, 0.3f, -1, VehicleType::SmallCar},
    {Axis::Z, 1, 1, 0.5f, 1, VehicleType::Scooter},     {Axis::Z, 3, 1, 0.4f, -1, VehicleType::Motorbike},
    {Axis::X, 1, 2, 0.5f, -1, VehicleType::SmallCar},   {Axis::Z, 4, 3, 0.35f, -1, VehicleType::Saloon},
};

struct Pose {
    engine::Vector3 position;
    float yaw;
};

Pose Place(const MapGrid& grid, const Parking& p) {
    const float off = float(p.side) * (grid.streetWidth / 2 - kKerbGap);
    if (p.along == Axis::Z) {
        const float z = grid.LineZ(p.block) + grid.Pitch() * p.share;
        return {{grid.LineX(p.line) + off, 0, z}, p.side > 0 ? 0.0f : 180.0f};
    }
    const float x = grid.LineX(p.block) + grid.Pitch() * p.share;
    // Along x the right of the way to +x lies towards -z.
    return {{x, 0, grid.LineZ(p.line) + off}, p.side > 0 ? -90.0f : 90.0f};
}

void BuildRegistry(engine::GameObject& camera, game::ExtraPlayerControl& player) {
    auto& population = engine::GameObject::Create("AIController").AddComponent<game::AIContoller>();
    population.player = &player.GetTransform();
    population.playerCamera = camera.GetComponent<kits::ThirdPersonCamera>();
    population.vehicleCamera = camera.GetComponent<kits::DrivingCamera>();
    if (!population.playerCamera || !population.vehicleCamera)
        engine::Log::Error("the main camera lacks the follow or the driving camera; the hero cannot drive");
    if (kits::VehicleControlsHub* hub = kits::VehicleControlsHub::Instance())
        hub->drivingCamera = population.vehicleCamera;
}

} // namespace

void BuildStreetVehicles(const MapDefinition& map, engine::GameObject& camera,
                         game::ExtraPlayerControl& player) {
    BuildRegistry(camera, player);
    // Each vehicle is a root of the scene: its parts find the vehicle as their root.
    int n = 0;
    for (const Parking& p : kParking) {
        if (p.line > (p.along == Axis::Z ? map.grid.blocksX : map.grid.blocksZ) ||
            p.block >= (p.along == Axis::Z ? map.grid.blocksZ : map.grid.blocksX))
            continue;
        engine::GameObject* tmpl = engine::Assets::Shared().LoadTemplate(VehicleTemplateAddress(p.type));
        if (!tmpl) continue;
        const Pose pose = Place(map.grid, p);
        engine::GameObject* vehicle =
            engine::Instantiate(*tmpl, pose.position, engine::QuatFromEuler({0, pose.yaw, 0}));
        if (!vehicle) continue;
        vehicle->SetName(fmt::format("Parked{}_{:02}", vehicle->Name(), n++));
        if (auto* status = vehicle->GetComponent<game::AIVehicle>())
            status->SetVehicleStatus(game::VehicleStatus::EmptyOff);
    }
}

} // namespace content
