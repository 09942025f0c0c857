// Kit characters walking a city: 1, 50 and 200 of them, each a capsule with the character
// controller and an animator posing a 16-bone body through a Locomotion blend tree, on a
// 600 m floor among 20 × 20 blocks. One iteration is one headless 60 Hz frame of the whole
// engine with one fixed step. Beside it the same crowd of Bullet's own kinematic character
// controllers takes a step in a bare Bullet world of the same city, so `ratio` is our frame
// over the bare capsules' step; `us_per_character` is our frame's cost per character and
// `allocs_per_frame` the heap allocations of our warm frames (goal: 0).
#include "bench/support/BareCapsuleCity.h"
#include "bench/support/BenchGait.h"
#include "bench/support/SideBySide.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/character/HealthController.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "kits/character/motor/CharacterController.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kGrid = 20;
constexpr float kBlock = 30.0f; // 20 m buildings, 10 m streets
constexpr float kDt = 1.0f / 60;
constexpr float kSpeed = 3.0f; // what the bare walkers are given: about a kit walk-to-run

// Where the i-th walker starts and which way it walks: along the street lines, both ways.
Vector3 Start(int i) {
    const float street = float(i % (kGrid + 1)) * kBlock;
    const float along = 20.0f + float((i * 37) % 500);
    return i % 2 ? Vector3(along, 0.02f, street) : Vector3(street, 0.02f, along);
}
Vector2 Stick(int i) {
    const float sign = (i / 2) % 2 ? 1.0f : -1.0f;
    // Input 0.7: past the run threshold, about 3 m/s.
    return i % 2 ? Vector2(sign * 0.7f, 0) : Vector2(0, sign * 0.7f);
}

AnimatorController& BodyController() {
    AnimatorController& c = AnimatorController::Create("BenchBody");
    c.AddParameter(std::string(kits::anim::kSpeed), AnimatorParameterType::Float);
    c.AddParameter(std::string(kits::anim::kInputMagnitude), AnimatorParameterType::Float);
    c.AddParameter(std::string(kits::anim::kIsGrounded), AnimatorParameterType::Bool);
    c.AddParameter(std::string(kits::anim::kVerticalVelocity), AnimatorParameterType::Float);
    c.AddBlendTree(std::string(kits::anim::kLocomotion), std::string(kits::anim::kSpeed))
        .AddBlendChild(0, bench::GaitClip("Idle", 2, 2))
        .AddBlendChild(2.2f, bench::GaitClip("Walk", 1, 25))
        .AddBlendChild(6, bench::GaitClip("Run", 0.6f, 50));
    return c;
}

void BuildBody(Transform& root) {
    struct Bone {
        const char* name;
        int parent;
    };
    constexpr Bone kBody[] = {
        {"Hips", -1},         {"Spine", 0},         {"Chest", 1},          {"Head", 2},
        {"LeftUpperArm", 2},  {"LeftLowerArm", 4},  {"LeftHand", 5},       {"RightUpperArm", 2},
        {"RightLowerArm", 7}, {"RightHand", 8},     {"LeftUpperLeg", 0},   {"LeftLowerLeg", 10},
        {"LeftFoot", 11},     {"RightUpperLeg", 0}, {"RightLowerLeg", 13}, {"RightFoot", 14}};
    static_assert(std::size(kBody) == std::size(kits::anim::kBones));
    Transform* made[std::size(kBody)] = {};
    for (size_t b = 0; b < std::size(kBody); ++b) {
        Transform* parent = kBody[b].parent < 0 ? &root : made[kBody[b].parent];
        made[b] = &GameObject::Create(kBody[b].name, parent).GetTransform();
        made[b]->SetLocalPosition({0, kBody[b].parent < 0 ? 1.0f : 0.2f, 0});
    }
}

struct KitCity {
    std::unique_ptr<Engine> engine;
    std::vector<kits::CharacterController*> walkers;

    explicit KitCity(int count) {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.logToStderr = false;
        engine = std::make_unique<Engine>(std::move(cfg));
        engine->GetTime().fixedDeltaTime = kDt;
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
        AnimatorController& body = BodyController();
        for (int i = 0; i < count; ++i) {
            auto& g = GameObject::Create("walker");
            g.GetTransform().SetPosition(Start(i));
            g.AddComponent<CapsuleCollider>(0.4f, 1.8f, Vector3(0, 0.9f, 0));
            g.AddComponent<Rigidbody>().SetMass(70);
            g.AddComponent<CharacterCapsule>();
            g.AddComponent<kits::HealthController>();
            BuildBody(GameObject::Create("Model", g).GetTransform());
            g.AddComponent<Animator>().controller = &body;
            auto& c = g.AddComponent<kits::CharacterController>();
            c.input.move = Stick(i);
            walkers.push_back(&c);
        }
        World().reuseCollisionCallbacks = true;
    }
    PhysicsWorld& World() { return engine->GetSystem<PhysicsWorld>(); }
    void Frame(int frame) {
        // Turn back now and then so they stay on the streets.
        if (frame % 300 == 0)
            for (kits::CharacterController* c : walkers)
                c->input.move = -c->input.move;
        engine->Frame();
    }
};

std::unique_ptr<bench::BareCapsuleCity> BareCity(int count) {
    std::vector<bench::BareWalker> walkers;
    for (int i = 0; i < count; ++i) {
        const Vector3 s = Start(i);
        const Vector2 h = glm::normalize(Stick(i));
        walkers.push_back({s.x, s.y, s.z, h.x, h.y});
    }
    return std::make_unique<bench::BareCapsuleCity>(bench::CityLayout{kGrid, kBlock, 20}, walkers, kSpeed,
                                                    kDt, 0.35f);
}

void BM_KitCharacters(benchmark::State& state) {
    const int count = int(state.range(0));
    KitCity ours(count);
    const auto bare = BareCity(count);
    int frame = 1;
    // Warm: every walker started, up to speed, its animator bound and blending.
    for (int i = 0; i < 120; ++i, ++frame) {
        ours.Frame(frame);
        bare->Step(frame);
    }
    bench::RunSideBySide(
        state, frame, count, "us_per_character", [&](int f) { ours.Frame(f); },
        [&](int f) { bare->Step(f); });
    int grounded = 0;
    double speed = 0;
    for (const kits::CharacterController* c : ours.walkers) {
        grounded += c->IsGrounded();
        speed += glm::length(Vector3(c->Velocity().x, 0, c->Velocity().z));
    }
    state.counters["grounded%"] = 100.0 * grounded / count;
    state.counters["mean_speed"] = speed / count;
}
BENCHMARK(BM_KitCharacters)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
