// Cars driving the city's streets: 1, 20 and 80 saloons on the kit's ray-cast wheels, up and down
// their lanes, one physics step of 0.02 s per iteration (every car's FixedUpdate, then the
// world's step). Beside each of our steps the same fleet of Bullet's own ray-cast vehicles, with
// the same bodies, wheels and rays, takes a step in a bare Bullet world of the same city, so
// `ratio` is our step's time over the bare library's, and the largest of the three runs is the
// one that counts. `allocs_per_step` counts heap allocations of our warm steps (goal: 0);
// `us_per_vehicle` is our cost per vehicle per step.
#include "bench/support/BareVehicleCity.h"
#include "bench/support/SideBySide.h"
#include "content/PhysicsLayers.h"
#include "content/maps/city/City.h"
#include "content/vehicles/PlainVehicle.h"
#include "content/vehicles/VehicleTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/vehicle/body/VehicleController.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr float kCruise = 8; // m/s, forwards and then backwards
constexpr float kReach = 25; // metres either side of the start
constexpr auto kType = content::VehicleType::Saloon;

// The city's ground, streets and buildings as plain boxes, for both worlds.
std::vector<bench::BareBox> CityBoxes(const content::MapDefinition& map) {
    const content::MapGrid& g = map.grid;
    std::vector<bench::BareBox> boxes;
    boxes.push_back({0, -0.5f, 0, g.SpanX() + g.groundMargin, 1, g.SpanZ() + g.groundMargin});
    for (const content::Road& r : map.roads) {
        if (r.along == content::Axis::X)
            boxes.push_back({0, 0.01f, g.LineZ(r.line), g.SpanX(), 0.02f, g.streetWidth});
        else
            boxes.push_back({g.LineX(r.line), 0.01f, 0, g.streetWidth, 0.02f, g.SpanZ()});
    }
    const int lots = map.buildings.lotsPerSide;
    const float lot = g.blockSize / float(lots), middle = float(lots - 1) / 2;
    for (int bx = 0; bx < g.blocksX; ++bx)
        for (int bz = 0; bz < g.blocksZ; ++bz)
            for (int n = 0; n < lots * lots; ++n) {
                const float h = map.buildings.minHeight + float((bx * 7 + bz * 13 + n * 5) % 30);
                boxes.push_back({g.LineX(bx) + g.Pitch() / 2 + (float(n % lots) - middle) * lot, h / 2,
                                 g.LineZ(bz) + g.Pitch() / 2 + (float(n / lots) - middle) * lot,
                                 lot - map.buildings.gap, h, lot - map.buildings.gap});
            }
    return boxes;
}

// Lanes of the streets running along x, both ways, a car every 30 m; no lane crosses another.
std::vector<bench::BareCarStart> Starts(const content::MapDefinition& map, int count) {
    const content::MapGrid& g = map.grid;
    std::vector<bench::BareCarStart> starts;
    for (int slot = 0; int(starts.size()) < count; ++slot) {
        const int lane = slot % 12, along = slot / 12;
        const bool east = lane % 2 == 0;
        const float z = g.LineZ(lane / 2) + (east ? -3.5f : 3.5f);
        const float x = -100.0f + float(along) * 30.0f + (east ? 0.0f : 15.0f);
        starts.push_back({x, 0.02f, z, east ? 90.0f : -90.0f});
    }
    return starts;
}

struct OurCity {
    std::unique_ptr<Engine> engine;
    std::vector<kits::VehicleController*> cars;
    std::vector<Vector3> starts;
    std::vector<float> directions;

    OurCity(const std::vector<bench::BareBox>& boxes, const std::vector<bench::BareCarStart>& starts) {
        EngineConfig cfg;
        cfg.logToStderr = false;
        engine = std::make_unique<Engine>(std::move(cfg));
        engine->GetTime().fixedDeltaTime = kDt;
        engine->GetScenes().CreateEmptyScene("Bench");
        content::RegisterPhysicsLayers(World());
        for (const bench::BareBox& b : boxes) {
            auto& g = GameObject::Create("static");
            g.SetLayer(content::layers::Ground);
            g.GetTransform().SetPosition({b.cx, b.cy, b.cz});
            g.AddComponent<BoxCollider>(Vector3(b.sx, b.sy, b.sz));
        }
        for (const bench::BareCarStart& s : starts) {
            GameObject& car = content::BuildPlainVehicle(kType, {s.x, s.y, s.z}, s.yawDegrees);
            cars.push_back(car.GetComponent<kits::VehicleController>());
            this->starts.push_back(car.GetTransform().Position());
            directions.push_back(1);
        }
        World().reuseCollisionCallbacks = true;
        engine->Frame(); // every car started
    }
    PhysicsWorld& World() { return engine->GetSystem<PhysicsWorld>(); }
    void Step() {
        for (size_t k = 0; k < cars.size(); ++k) {
            kits::VehicleController* c = cars[k];
            const Transform& t = c->GetTransform();
            const float along = glm::dot(t.Position() - starts[k], t.Forward());
            if (along > kReach) directions[k] = -1;
            if (along < -kReach) directions[k] = 1;
            const float error = kCruise * directions[k] - c->ForwardSpeed();
            c->input.throttle = std::clamp(error * 0.5f, 0.0f, 1.0f);
            c->input.brake = std::clamp(-error * 0.5f, 0.0f, 1.0f);
            c->FixedUpdate();
        }
        World().Step(kDt);
    }
    float MeanSpeed() const {
        float sum = 0;
        for (const kits::VehicleController* c : cars)
            sum += std::abs(c->ForwardSpeed());
        return sum / float(cars.size());
    }
};

bench::BareCarSpec BareSaloon() {
    const content::VehicleTuning& t = content::TuningFor(kType);
    const content::VehicleLayout& l = t.layout;
    const kits::VehicleHandling& h = t.handling;
    bench::BareCarSpec spec;
    spec.mass = h.mass;
    spec.boxes = {
        {l.chassisCentre.x, l.chassisCentre.y, l.chassisCentre.z, l.chassisSize.x, l.chassisSize.y,
         l.chassisSize.z},
        {l.cabinCentre.x, l.cabinCentre.y, l.cabinCentre.z, l.cabinSize.x, l.cabinSize.y, l.cabinSize.z}};
    spec.centreOfMassDrop = h.stability.centreOfMassDrop;
    const float omega = 6.2831853f * h.suspension.frequency;
    const float wheels = 4;
    spec.stiffness = omega * omega / wheels;
    spec.damping = 2 * h.suspension.dampingRatio * omega / wheels;
    spec.radius = l.wheelRadius;
    spec.restLength = h.suspension.restLength;
    spec.frictionSlip = h.tyres.grip;
    spec.rollInfluence = h.stability.rollInfluence;
    spec.maxDriveForce = h.mass * 5;
    const float anchorY = l.wheelRadius + h.suspension.restLength - 9.81f / (omega * omega);
    const float half = l.track / 2, front = l.axlesAhead + l.wheelbase / 2,
                rear = l.axlesAhead - l.wheelbase / 2;
    spec.wheels = {{-half, anchorY, front, true},
                   {half, anchorY, front, true},
                   {-half, anchorY, rear, false},
                   {half, anchorY, rear, false}};
    return spec;
}

void BM_DrivingVehicles(benchmark::State& state) {
    const int count = int(state.range(0));
    const content::MapDefinition map = content::CityMap();
    const std::vector<bench::BareBox> boxes = CityBoxes(map);
    const std::vector<bench::BareCarStart> starts = Starts(map, count);
    OurCity ours(boxes, starts);
    bench::BareVehicleCity bare(boxes, BareSaloon(), starts, kDt);
    int frame = 1;
    // Warm: settled on their springs, under way, through the first turn-about.
    for (int i = 0; i < 400; ++i, ++frame) {
        ours.Step();
        bare.Step(kCruise, kReach);
    }
    bench::RunSideBySide(
        state, frame, count, "us_per_vehicle", [&](int) { ours.Step(); },
        [&](int) { bare.Step(kCruise, kReach); });
    state.counters["allocs_per_step"] = state.counters["allocs_per_frame"];
    state.counters.erase("allocs_per_frame");
    state.counters["mean_speed"] = ours.MeanSpeed();
    state.counters["bare_mean_speed"] = bare.MeanSpeed();
    int grounded = 0;
    for (const kits::VehicleController* c : ours.cars)
        grounded += c->GroundedWheels();
    state.counters["grounded%"] = 100.0 * grounded / (4.0 * count);
}
BENCHMARK(BM_DrivingVehicles)->Arg(1)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
