// Queries against a city-sized static world: a 40 × 40 grid of box buildings on a ground
// slab. 10 000 ray casts and 1 000 sphere casts per iteration (the load of a busy frame),
// plus the lock-on box sweep, the spawner's wide overlap, and a step with 200 bodies in
// motion, which also counts heap allocations per step (the goal is zero).
#include "bench/support/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kGrid = 40;
constexpr int kObstacle = 5;    // named "Obstacle", as the game's content names it
constexpr float kBlock = 30.0f; // 20 m buildings with 10 m streets

// The engine owns the world. The rays and probes are drawn once, so each iteration repeats the
// same queries.
struct City {
    std::unique_ptr<Engine> engine;
    std::vector<Ray> rays;
    std::vector<Ray> probes;
};

// Built on the first call and shared by the benchmarks in this program, so whatever one of them
// leaves in the world or its settings is there for the next. The setup cost falls outside the
// timed loops.
City& TheCity() {
    static City city = [] {
        City c;
        EngineConfig cfg;
        cfg.logToStderr = false;
        c.engine = std::make_unique<Engine>(std::move(cfg));
        c.engine->GetScenes().CreateEmptyScene("Bench");
        c.engine->GetSystem<PhysicsWorld>().SetLayerName(kObstacle, "Obstacle");
        auto& ground = GameObject::Create("ground");
        ground.GetTransform().SetPosition({kGrid * kBlock * 0.5f, -0.5f, kGrid * kBlock * 0.5f});
        ground.AddComponent<BoxCollider>(Vector3(kGrid * kBlock, 1, kGrid * kBlock));
        // One seeded generator feeds the heights, then the rays, then the probes. A draw added or
        // removed here shifts all the values after it.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> height(8, 60);
        for (int x = 0; x < kGrid; ++x)
            for (int z = 0; z < kGrid; ++z) {
                auto& b = GameObject::Create("building");
                const float h = height(rng);
                // The centre sits at half the height, so a building of 8 m and one of 60 m both
                // stand on y = 0.
                b.GetTransform().SetPosition({(x + 0.5f) * kBlock, h * 0.5f, (z + 0.5f) * kBlock});
                b.SetLayer(kObstacle);
                b.AddComponent<BoxCollider>(Vector3(20, h, 20));
            }
        std::uniform_real_distribution<float> across(0, kGrid * kBlock);
        std::uniform_real_distribution<float> unit(-1, 1);
        // Both ends are included: 41 street lines, from 0 to 1200 m, for 40 blocks.
        std::uniform_int_distribution<int> street(0, kGrid);
        for (int i = 0; i < 10000; ++i) {
            // Sight lines and shots from the streets, some tilted down to the ground.
            const float s = float(street(rng)) * kBlock, along = across(rng);
            // Odd rays start on a north-south street, 1.5 to 7.5 m up; even ones start on an
            // east-west street at 1.5 m. Street lines are multiples of 30 and the walls stand 5 m
            // to either side, so no ray starts inside a building.
            const Vector3 o = i % 2 ? Vector3(s, 1.5f + 3 * (unit(rng) + 1), along) : Vector3(along, 1.5f, s);
            // The vertical part lies between -0.4 and 0.2, so more rays point down than up.
            c.rays.emplace_back(o, Vector3(unit(rng), unit(rng) * 0.3f - 0.1f, unit(rng)));
        }
        // Probes fall straight down from 2 to 42 m, anywhere in the city. Some start above a roof,
        // some over a street and some inside a building.
        for (int i = 0; i < 1000; ++i)
            c.probes.emplace_back(Vector3(across(rng), 2 + 20 * (unit(rng) + 1), across(rng)),
                                  Vector3(0, -1, 0));
        // One untimed step after the last collider is placed and before the first query.
        c.engine->GetSystem<PhysicsWorld>().Step(0.02f);
        return c;
    }();
    return city;
}

void BM_RayCasts10000(benchmark::State& state) {
    City& c = TheCity();
    PhysicsWorld& w = c.engine->GetSystem<PhysicsWorld>();
    long hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (const Ray& r : c.rays)
            hits += w.Raycast(r, hit, 200.0f);
    }
    // Hits add up over all iterations, so they are divided by iterations times rays. The share
    // should stay the same from run to run, and a change in it means the queries now give other
    // answers.
    state.counters["hit%"] = double(hits) / double(state.iterations() * c.rays.size()) * 100;
}
BENCHMARK(BM_RayCasts10000)->Unit(benchmark::kMillisecond);

void BM_SphereCasts1000(benchmark::State& state) {
    City& c = TheCity();
    PhysicsWorld& w = c.engine->GetSystem<PhysicsWorld>();
    long hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (const Ray& r : c.probes)
            hits += w.SphereCast(r, 0.22f, hit);
    }
    state.counters["hit%"] = double(hits) / double(state.iterations() * c.probes.size()) * 100;
}
BENCHMARK(BM_SphereCasts1000)->Unit(benchmark::kMillisecond);

void BM_LockOnBoxCastAll(benchmark::State& state) {
    City& c = TheCity();
    PhysicsWorld& w = c.engine->GetSystem<PhysicsWorld>();
    // Kept outside the loop so that one vector serves every iteration. The counter below reports
    // its size after the last one.
    std::vector<RaycastHit> hits;
    // The mask is looked up by name in each iteration, so that cost is part of the time. It needs
    // the layer name set in TheCity, and it picks out the buildings, which are put on that layer.
    for (auto _ : state)
        w.BoxCastAll({{600, 2, 600}, {480, 270, 2}}, {0, 0, 1}, hits, 75,
                     {.layerMask = LayerMask::GetMask({"Obstacle"})});
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_LockOnBoxCastAll)->Unit(benchmark::kMicrosecond);

void BM_SpawnerOverlap175(benchmark::State& state) {
    City& c = TheCity();
    PhysicsWorld& w = c.engine->GetSystem<PhysicsWorld>();
    std::vector<Ref<Collider>> found;
    // Centred in the middle of the 1200 m city. With every layer in the mask, the ground is
    // eligible as well as the buildings.
    for (auto _ : state)
        w.OverlapSphere({600, 0, 600}, 175, found, {.layerMask = LayerMask::Everything});
    state.counters["found"] = double(found.size());
}
BENCHMARK(BM_SpawnerOverlap175)->Unit(benchmark::kMicrosecond);

void BM_Step200Bodies(benchmark::State& state) {
    City& c = TheCity();
    PhysicsWorld& w = c.engine->GetSystem<PhysicsWorld>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    // The world is shared, so this setting stays on for benchmarks that run later.
    w.reuseCollisionCallbacks = true; // as the game runs it
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        // Ball 41 starts at x = 30, z = 205. x is a multiple of 30, so each ball starts on a
        // street, and balls on the same street are 200 m apart.
        auto& g = GameObject::Create("ball");
        // Balls rolling and bouncing along the streets.
        g.GetTransform().SetPosition({float(i % kGrid) * kBlock, 1 + 5 * (unit(rng) + 1), float(i) * 5.0f});
        g.AddComponent<SphereCollider>(0.5f);
        auto& rb = g.AddComponent<Rigidbody>();
        // The argument switches the push: with 0 the balls only drop from their starting height,
        // with 1 they also get up to 4 m/s either way along z.
        rb.SetVelocity({0, 0, 4 * unit(rng) * float(state.range(0))});
        bodies.push_back(&rb);
    }
    // Two simulated seconds let the balls fall and the buffers grow before allocations are
    // counted.
    for (int i = 0; i < 100; ++i)
        w.Step(0.02f);
    const long long before = bench::HeapAllocations();
    for (auto _ : state)
        w.Step(0.02f);
    state.counters["allocs/step"] = double(bench::HeapAllocations() - before) / double(state.iterations());
    // The world outlives this function, which the library may call several times per argument.
    // Balls left behind would add 200 bodies to each later run.
    for (Rigidbody* rb : bodies)
        DestroyImmediate(&rb->GetGameObject());
}
BENCHMARK(BM_Step200Bodies)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
