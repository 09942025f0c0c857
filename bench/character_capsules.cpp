// Walking capsules in a city grid: 1, 50 and 200 characters walking the streets of 20 × 20
// blocks, one physics step of 0.02 s per iteration. Beside each of our steps the same crowd of
// Bullet's own kinematic character controllers takes a step in a bare Bullet world of the same
// city, so `ratio` is our step's time over the bare library's. `allocs_per_frame` counts heap
// allocations of our warm steps (goal: 0); `us_per_character` is our cost per character.
#include "bench/support/BareCapsuleCity.h"
#include "bench/support/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kGrid = 20;
constexpr float kBlock = 30.0f; // 20 m buildings, 10 m streets
constexpr float kDt = 0.02f;
constexpr float kSpeed = 3.0f;

// Where the i-th walker starts and which way it walks: along the street lines, both ways.
Vector3 Start(int i) {
    const float street = float(i % (kGrid + 1)) * kBlock;
    const float along = 20.0f + float((i * 37) % 500);
    return i % 2 ? Vector3(along, 0.02f, street) : Vector3(street, 0.02f, along);
}
Vector3 Heading(int i) {
    const float sign = (i / 2) % 2 ? 1.0f : -1.0f;
    return i % 2 ? Vector3(sign, 0, 0) : Vector3(0, 0, sign);
}

struct OurCity {
    std::unique_ptr<Engine> engine;
    std::vector<CharacterCapsule*> walkers;

    explicit OurCity(int count) {
        EngineConfig cfg;
        cfg.logToStderr = false;
        engine = std::make_unique<Engine>(std::move(cfg));
        engine->GetScenes().CreateEmptyScene("Bench");
        auto& ground = GameObject::Create("ground");
        ground.GetTransform().SetPosition({kGrid * kBlock * 0.5f, -0.5f, kGrid * kBlock * 0.5f});
        ground.AddComponent<BoxCollider>(Vector3(kGrid * kBlock + 40, 1, kGrid * kBlock + 40));
        for (int x = 0; x < kGrid; ++x)
            for (int z = 0; z < kGrid; ++z) {
                auto& b = GameObject::Create("building");
                b.GetTransform().SetPosition({(x + 0.5f) * kBlock, 10, (z + 0.5f) * kBlock});
                b.AddComponent<BoxCollider>(Vector3(20, 20, 20));
            }
        for (int i = 0; i < count; ++i) {
            auto& g = GameObject::Create("walker");
            g.GetTransform().SetPosition(Start(i));
            g.AddComponent<CapsuleCollider>(0.4f, 1.8f, Vector3(0, 0.9f, 0));
            g.AddComponent<Rigidbody>().SetMass(70);
            auto& c = g.AddComponent<CharacterCapsule>();
            c.SetMoveVelocity(Heading(i) * kSpeed);
            walkers.push_back(&c);
        }
        World().reuseCollisionCallbacks = true;
    }
    PhysicsWorld& World() { return engine->GetSystem<PhysicsWorld>(); }
    void Step(int frame) {
        // Turn back now and then so they stay on the streets.
        if (frame % 300 == 0)
            for (CharacterCapsule* c : walkers)
                c->SetMoveVelocity(-c->MoveVelocity());
        World().Step(kDt);
    }
};

std::unique_ptr<bench::BareCapsuleCity> BareCity(int count) {
    std::vector<bench::BareWalker> walkers;
    for (int i = 0; i < count; ++i) {
        const Vector3 s = Start(i), h = Heading(i);
        walkers.push_back({s.x, s.y, s.z, h.x, h.z});
    }
    return std::make_unique<bench::BareCapsuleCity>(bench::CityLayout{kGrid, kBlock, 20}, walkers, kSpeed,
                                                    kDt, 0.3f);
}

void BM_WalkingCapsules(benchmark::State& state) {
    const int count = int(state.range(0));
    OurCity ours(count);
    const auto bare = BareCity(count);
    int frame = 1;
    for (int i = 0; i < 50; ++i, ++frame) {
        ours.Step(frame);
        bare->Step(frame);
    }
    bench::RunSideBySide(
        state, frame, count, "us_per_character", [&](int f) { ours.Step(f); }, [&](int f) { bare->Step(f); });
    int grounded = 0;
    for (CharacterCapsule* c : ours.walkers)
        grounded += c->IsGrounded();
    state.counters["grounded%"] = 100.0 * grounded / count;
}
BENCHMARK(BM_WalkingCapsules)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
