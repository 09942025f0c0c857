// Navigation in a city grid: the mesh build of 20 × 20 blocks, and one frame of a crowd of
// 200 pedestrians walking to random destinations (new ones as they arrive).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kGrid = 20;
// Metres from one block to the next. The city runs from 0 to 20 * 30 = 600 on x and z, and with 20
// m buildings the streets between them are 10 m wide.
constexpr float kBlock = 30.0f;

std::unique_ptr<Engine> MakeCity() {
    EngineConfig cfg;
    cfg.logToStderr = false;
    auto e = std::make_unique<Engine>(std::move(cfg));
    e->GetScenes().CreateEmptyScene("Bench");
    auto& ground = GameObject::Create("ground");
    // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0, the height used for
    // street points and destinations.
    ground.GetTransform().SetPosition({kGrid * kBlock * 0.5f, -0.5f, kGrid * kBlock * 0.5f});
    ground.AddComponent<BoxCollider>(Vector3(kGrid * kBlock, 1, kGrid * kBlock))
        .SetNavArea(navareas::Pavement);
    for (int x = 0; x < kGrid; ++x)
        for (int z = 0; z < kGrid; ++z) {
            auto& b = GameObject::Create("building");
            // A 20 m cube centred at y = 10 stands on the ground. The first one covers 5 to 25 on
            // x and z, so a street lies around each multiple of 30.
            b.GetTransform().SetPosition({(x + 0.5f) * kBlock, 10, (z + 0.5f) * kBlock});
            b.AddComponent<BoxCollider>(Vector3(20, 20, 20));
        }
    return e;
}

Vector3 StreetPoint(std::mt19937& rng) {
    std::uniform_int_distribution<int> block(0, kGrid - 1);
    std::uniform_real_distribution<float> along(0, kGrid * kBlock);
    // For block 3, x is 92.5: inside the street from 85 to 95 and 2.5 m short of the wall.
    return {float(block(rng)) * kBlock + 2.5f, 0, along(rng)}; // on a north-south street
}

// A point up to 40 m further along the same street.
Vector3 Near(const Vector3& p, std::mt19937& rng) {
    // The step is signed, so walkers head both ways. Clamping z to 1..599 keeps destinations on
    // the slab.
    std::uniform_real_distribution<float> step(-40, 40);
    return {p.x, 0, std::clamp(p.z + step(rng), 1.0f, kGrid * kBlock - 1)};
}

void BM_BuildCityNavMesh(benchmark::State& state) {
    auto e = MakeCity();
    auto& nav = e->GetSystem<NavigationWorld>();
    for (auto _ : state)
        nav.Build();
    state.counters["tiles"] = double(nav.TileCount());
}
BENCHMARK(BM_BuildCityNavMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Crowd200(benchmark::State& state) {
    auto e = MakeCity();
    auto& nav = e->GetSystem<NavigationWorld>();
    nav.Build();
    // A fixed seed gives each run the same starts and first destinations.
    std::mt19937 rng(3);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        auto& g = GameObject::Create("pedestrian");
        g.GetTransform().SetPosition(StreetPoint(rng));
        auto& a = g.AddComponent<NavMeshAgent>();
        a.speed = 1.5f;
        a.radius = 0.35f;
        a.stoppingDistance = 0.5f;
        a.SetDestination(Near(g.GetTransform().Position(), rng));
        agents.push_back(&a);
    }
    // Half a second of simulated walking passes before timing starts.
    for (int i = 0; i < 30; ++i)
        nav.Update(1.0f / 60);
    long arrivals = 0;
    for (auto _ : state) {
        // Only navigation is stepped, not a whole engine frame, so the time is that of the agents
        // and their new destinations.
        nav.Update(1.0f / 60);
        // An agent counts as arrived within 0.5 + 0.1 = 0.6 m, and its distance is read only once
        // its path is no longer pending.
        for (NavMeshAgent* a : agents)
            if (!a->PathPending() && a->RemainingDistance() <= a->stoppingDistance + 0.1f) {
                a->SetDestination(Near(a->GetTransform().Position(), rng));
                ++arrivals;
            }
    }
    state.counters["arrivals"] = double(arrivals);
}
BENCHMARK(BM_Crowd200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
