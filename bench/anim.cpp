// 200 animators posing a 15-bone humanoid: a walk and a run blended by speed on the base
// layer, with foot events, and an aiming upper body on a masked layer. Reports the cost per
// animator per frame, heap allocations per warm frame (the goal is zero) and the ratio to the
// same poses sampled and written by hand with glm.
#include "bench/support/BenchGait.h"
#include "bench/support/HeapCounter.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using namespace engine;

// Builds one crowd and measures it twice. MakeCrowd sets up the engine, the scene, the shared
// controller and the skeletons, caches the clips and track indices, and warms everything up.
// BM_Animators200 then times whole engine frames, and only afterwards lets HandPose write to the
// same bone transforms through Sample. That order matters, because the hand pass overwrites the
// bones and must stay out of the allocation count.
constexpr int kAnimators = 200;

struct BoneSpec {
    const char* name;
    const char* parent;
};
// A parent must be listed before its children: MakeCrowd looks for it only among the bones already
// made, and a bone whose parent comes later would hang from the root instead.
constexpr BoneSpec kBones[] = {
    {"Hips", nullptr},
    {"Spine", "Hips"},
    {"Chest", "Spine"},
    {"Neck", "Chest"},
    {"Head", "Neck"},
    {"LeftUpperArm", "Chest"},
    {"LeftLowerArm", "LeftUpperArm"},
    {"LeftHand", "LeftLowerArm"},
    {"RightUpperArm", "Chest"},
    {"RightLowerArm", "RightUpperArm"},
    {"RightHand", "RightLowerArm"},
    {"LeftUpperLeg", "Hips"},
    {"LeftLowerLeg", "LeftUpperLeg"},
    {"RightUpperLeg", "Hips"},
    {"RightLowerLeg", "RightUpperLeg"},
};
constexpr int kBoneCount = int(std::size(kBones));

class FootCounter : public Component, public IAnimationEventReceiver {
public:
    long long steps = 0;
    void OnAnimationEvent(const AnimationEvent&) override { ++steps; }
};

// MakeCrowd finds the clips by position, so the blend tree must stay the first state, walk its
// first child, run its second, and the aim the first state of layer 1. With thresholds 0 and 1,
// Speed is itself the weight of the run, which HandPose relies on.
AnimatorController& BodyController() {
    AnimatorController& c = AnimatorController::Create("Humanoid");
    c.AddParameter("Speed", AnimatorParameterType::Float);
    c.AddBlendTree("Locomotion", "Speed")
        .AddBlendChild(0, bench::GaitClip("Walk", 1.0f, 25))
        .AddBlendChild(1, bench::GaitClip("Run", 0.6f, 50))
        .AddEvent(0.0f, "FootL")
        .AddEvent(0.5f, "FootR");
    AnimatorControllerLayer& upper = c.AddLayer("Upper Body");
    upper.mask.AddWithDescendants("Chest");
    upper.AddState("Aim", AnimationClip::Builder("Aim", 2)
                              .EulerRotation("Chest", {{0, {0, -20, 0}}, {1, {2, -22, 0}}})
                              .EulerRotation("RightUpperArm", {{0, {-80, 0, 0}}, {1, {-82, 0, 0}}})
                              .EulerRotation("RightLowerArm", {{0, {-10, 0, 0}}})
                              .EulerRotation("LeftUpperArm", {{0, {-70, 30, 0}}})
                              .EulerRotation("LeftLowerArm", {{0, {-40, 0, 0}}})
                              .EulerRotation("Head", {{0, {0, 20, 0}}, {1, {-2, 22, 0}}})
                              .Loop()
                              .Build());
    return c;
}

struct Rig {
    Transform* bones[kBoneCount] = {};
    float speed = 0;
    float time = 0; // normalised time of the locomotion, for the hand-written pass
};

// The raw pointers own nothing and are for use only while the engine and the clips are alive.
struct Crowd {
    std::unique_ptr<Engine> engine;
    std::vector<Rig> rigs;
    std::vector<FootCounter*> feet;
    const AnimationClip* walk = nullptr;
    const AnimationClip* run = nullptr;
    const AnimationClip* aim = nullptr;
    int gaitTrack[kBoneCount] = {}; // walk and run key the same bones in the same order
    // Negative where the aim has no track for the bone; HandPose then falls back to the gait.
    int aimTrack[kBoneCount] = {};
};

Crowd MakeCrowd() {
    Crowd crowd;
    EngineConfig cfg;
    cfg.logToStderr = false;
    crowd.engine = std::make_unique<Engine>(std::move(cfg));
    crowd.engine->GetScenes().CreateEmptyScene("Bench");
    AnimatorController& c = BodyController();
    const auto& kids = c.States()[0].blendTree.children;
    crowd.walk = kids[0].clip.Get();
    crowd.run = kids[1].clip.Get();
    crowd.aim = c.Layer(1).States()[0].motion.Get();
    for (int b = 0; b < kBoneCount; ++b) {
        // Looked up by name once here, so the timed hand pass does no string searches.
        crowd.gaitTrack[b] = crowd.walk->TrackIndex(kBones[b].name);
        crowd.aimTrack[b] = crowd.aim->TrackIndex(kBones[b].name);
    }
    for (int i = 0; i < kAnimators; ++i) {
        GameObject& root = GameObject::Create("Character");
        // Rows of 20, two units apart: character 47 stands at x 14, z 4.
        root.GetTransform().SetPosition({float(i % 20) * 2, 0, float(i / 20) * 2});
        Rig rig;
        for (int b = 0; b < kBoneCount; ++b) {
            // Stays the root for a bone without a parent, such as the hips.
            Transform* parent = &root.GetTransform();
            for (int p = 0; p < b; ++p)
                if (kBones[b].parent && std::string_view(kBones[p].name) == kBones[b].parent)
                    parent = rig.bones[p];
            rig.bones[b] = &GameObject::Create(kBones[b].name, parent).GetTransform();
        }
        crowd.feet.push_back(&root.AddComponent<FootCounter>());
        Animator& a = root.AddComponent<Animator>();
        a.controller = &c;
        // Ten speeds from 0.05 to 0.95, so both gaits always carry some weight; character 37 gets
        // 0.75.
        rig.speed = float(i % 10) / 10 + 0.05f;
        a.SetFloat("Speed", rig.speed);
        crowd.rigs.push_back(rig);
    }
    // Warm-up, so that first-use work falls before the timing and the allocation baseline.
    crowd.engine->RunFrames(120);
    return crowd;
}

// The same poses by hand: find the keys, slerp, blend walk and run, lay the aim over the
// upper body, write the transforms.
template <class K> auto Sample(const std::vector<K>& keys, float t, float length) {
    // The keys must not be empty. A single key is a constant pose.
    if (keys.size() == 1) return keys[0].value;
    size_t i = 0;
    // Finds the last key at or before t; a t ahead of the first key stays on key 0, and the clamp
    // below then yields that key's value.
    while (i + 1 < keys.size() && keys[i + 1].time <= t)
        ++i;
    const K& a = keys[i];
    const K& b = i + 1 < keys.size() ? keys[i + 1] : keys[0];
    // Past the last key the span wraps round to the first. In a loop of length 2 keyed at 0 and 1,
    // t = 1.5 gives a span of 2 - 1 + 0 = 1 and u = 0.5. A last key at the very end with a first
    // key at 0 gives span 0, hence the guard on the division.
    const float span = i + 1 < keys.size() ? b.time - a.time : length - a.time + b.time;
    const float u = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 0.0f;
    if constexpr (std::is_same_v<K, RotationKey>)
        return glm::slerp(a.value, b.value, u);
    else
        return glm::mix(a.value, b.value, u);
}

void HandPose(Crowd& crowd, float dt) {
    const AnimationClip& walk = *crowd.walk;
    const AnimationClip& run = *crowd.run;
    const AnimationClip& aim = *crowd.aim;
    for (Rig& rig : crowd.rigs) {
        // The stride length blends like the pose: lengths 1.0 and 0.6 at speed 0.25 give 0.9. Both
        // clips are then sampled at one shared phase, which keeps their steps aligned.
        const float length = walk.Length() + (run.Length() - walk.Length()) * rig.speed;
        rig.time += dt / length;
        const float phase = rig.time - std::floor(rig.time);
        // Speed is fixed per rig, so time multiplied by length is the elapsed seconds. Using the
        // wrapped phase instead would restart the aim on every stride.
        const float aimTime = std::fmod(rig.time * length, aim.Length());
        for (int b = 0; b < kBoneCount; ++b) {
            // The aim owns the chest and everything under it.
            if (const int at = crowd.aimTrack[b]; at >= 0) {
                rig.bones[b]->SetLocalRotation(
                    Sample(aim.Tracks()[size_t(at)].rotations, aimTime, aim.Length()));
                continue;
            }
            const int gt = crowd.gaitTrack[b];
            if (gt < 0) continue;
            const BoneTrack& w = walk.Tracks()[size_t(gt)];
            const BoneTrack& r = run.Tracks()[size_t(gt)];
            // Only the walk's keys are checked; the run must have keys wherever the walk does, or
            // Sample would read an empty list.
            if (!w.rotations.empty())
                rig.bones[b]->SetLocalRotation(
                    glm::slerp(Sample(w.rotations, phase * walk.Length(), walk.Length()),
                               Sample(r.rotations, phase * run.Length(), run.Length()), rig.speed));
            if (!w.positions.empty())
                rig.bones[b]->SetLocalPosition(
                    glm::mix(Sample(w.positions, phase * walk.Length(), walk.Length()),
                             Sample(r.positions, phase * run.Length(), run.Length()), rig.speed));
        }
    }
}

void BM_Animators200(benchmark::State& state) {
    Crowd crowd = MakeCrowd();
    using Clock = std::chrono::steady_clock;
    // Read after MakeCrowd, so building and warming the crowd are not counted.
    const long long before = bench::HeapAllocations();
    long long frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        crowd.engine->Frame();
        ++frames;
    }
    // Timed with its own clock because the ratio below needs the seconds per frame as a value.
    const double animated = std::chrono::duration<double>(Clock::now() - start).count() / double(frames);
    const long long allocs = bench::HeapAllocations() - before;

    // The benchmark picks the frame count, so the hand pass is capped; both sides are averages per
    // frame and stay comparable.
    const int handFrames = int(std::min<long long>(frames, 600));
    const auto handStart = Clock::now();
    for (int f = 0; f < handFrames; ++f)
        HandPose(crowd, 1.0f / 60);
    const double hand = std::chrono::duration<double>(Clock::now() - handStart).count() / double(handFrames);

    // The counters are not reset after the warm-up, so this total includes steps from those 120
    // frames.
    long long steps = 0;
    for (FootCounter* f : crowd.feet)
        steps += f->steps;
    state.counters["us_per_animator"] = animated / kAnimators * 1e6;
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    // Above 1 means the engine is slower. Its side is the whole engine frame, not just the
    // animators.
    state.counters["ratio"] = animated / hand;
    state.counters["foot_events"] = double(steps);
}
BENCHMARK(BM_Animators200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
