/*
 * Builds the scene that character tests run in: level ground, heroes assembled from engine
 * components, and an optional follow camera. The animator controller and the skeleton are made
 * separately and meet through bone names, as the clips rotate bones that BuildBody creates and the
 * upper layer is masked from "Chest" down. A test derives from the fixture, places a hero, sets
 * its input and then advances frames with Seconds.
 */
#pragma once
// A flat test ground, a kit character on a capsule with a posed 16-bone body, and a camera
// following it: the pieces the motor, camera and input tests drive through the real loop.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "kits/character/HealthController.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "kits/character/motor/CharacterController.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <string>
#include <vector>

namespace character_test {

using namespace engine;

// Heroes get a layer of their own, apart from the ground boxes, which are left on the layer they
// are created with.
inline constexpr int kHeroLayer = 3;

// The kit's names on a small controller: locomotion blended by speed, the airborne and death
// states, and an upper-body layer for aiming and strikes.
inline AnimatorController& KitBodyController() {
    AnimatorController& c = AnimatorController::Create("KitBody");
    c.AddParameter(std::string(kits::anim::kSpeed), AnimatorParameterType::Float);
    c.AddParameter(std::string(kits::anim::kInputMagnitude), AnimatorParameterType::Float);
    c.AddParameter(std::string(kits::anim::kIsGrounded), AnimatorParameterType::Bool);
    c.AddParameter(std::string(kits::anim::kVerticalVelocity), AnimatorParameterType::Float);
    c.AddParameter(std::string(kits::anim::kIsStrafing), AnimatorParameterType::Bool);
    c.AddParameter(std::string(kits::anim::kIsAiming), AnimatorParameterType::Bool);
    c.AddParameter(std::string(kits::anim::kIsDead), AnimatorParameterType::Bool);
    // The legs swing in opposite phase and swap at half the clip's length: Run lasts 0.6 s and
    // swaps at 0.3 s. A swing of zero makes Idle stand still.
    auto gait = [](const char* name, float length, float swing) -> AnimationClip& {
        const float h = length / 2;
        return AnimationClip::Builder(name, length)
            .EulerRotation("LeftUpperLeg", {{0, {swing, 0, 0}}, {h, {-swing, 0, 0}}})
            .EulerRotation("RightUpperLeg", {{0, {-swing, 0, 0}}, {h, {swing, 0, 0}}})
            .Loop()
            .Build();
    };
    // The thresholds are speeds, equal to the walk and run speeds the motor tests expect. At 4.1
    // the blend is (4.1 - 2.2) / 3.8, half walk and half run.
    c.AddBlendTree(std::string(kits::anim::kLocomotion), std::string(kits::anim::kSpeed))
        .AddBlendChild(0, gait("Idle", 2, 0))
        .AddBlendChild(2.2f, gait("Walk", 1, 25))
        .AddBlendChild(6, gait("Run", 0.6f, 50));
    c.SetDefaultState(std::string(kits::anim::kLocomotion));
    // One key holds the knee at a fixed angle, and each state has its own angle so that the poses
    // differ.
    auto pose = [](const char* name, float length, float knee) -> AnimationClip& {
        return AnimationClip::Builder(name, length)
            .EulerRotation("LeftLowerLeg", {{0, {knee, 0, 0}}})
            .Build();
    };
    c.AddState(std::string(kits::anim::kJump), pose("JumpPose", 0.4f, 40));
    // A fall has no set length, so its pose loops; jump, land and death play once.
    c.AddState(std::string(kits::anim::kFall), pose("FallPose", 1, 20)).loop = true;
    c.AddState(std::string(kits::anim::kLand), pose("LandPose", 0.3f, 60));
    c.AddState(std::string(kits::anim::kDie), pose("DiePose", 1.2f, 90));
    AnimatorControllerLayer& upper = c.AddLayer(std::string(kits::anim::kUpperLayer));
    // The mask covers the chest, head and arms, which leaves hips, spine and legs to the base
    // layer while aiming.
    upper.mask.AddWithDescendants("Chest");
    upper.AddState(std::string(kits::anim::kUpperEmpty), 1, true);
    upper
        .AddState(
            std::string(kits::anim::kAim),
            AnimationClip::Builder("AimPose", 1).EulerRotation("RightUpperArm", {{0, {-85, 0, 0}}}).Build())
        .loop = true;
    // The layer rests in a state without a clip until something moves it to the aim.
    upper.SetDefaultState(std::string(kits::anim::kUpperEmpty));
    return c;
}

// The kit's humanoid bones under `root`, parented as a body.
inline void BuildBody(Transform& root) {
    struct Bone {
        std::string_view name, parent;
        Vector3 at;
    };
    // Parents must come before their children, because a parent is looked up among the bones
    // already made. Offsets are local to the parent: a foot ends at 1.0 - 0.05 - 0.45 - 0.45 =
    // 0.05 above the root.
    const Bone bones[] = {
        {"Hips", "", {0, 1.0f, 0}},
        {"Spine", "Hips", {0, 0.15f, 0}},
        {"Chest", "Spine", {0, 0.2f, 0}},
        {"Head", "Chest", {0, 0.35f, 0}},
        {"LeftUpperArm", "Chest", {-0.2f, 0.25f, 0}},
        {"LeftLowerArm", "LeftUpperArm", {0, -0.3f, 0}},
        {"LeftHand", "LeftLowerArm", {0, -0.28f, 0}},
        {"RightUpperArm", "Chest", {0.2f, 0.25f, 0}},
        {"RightLowerArm", "RightUpperArm", {0, -0.3f, 0}},
        {"RightHand", "RightLowerArm", {0, -0.28f, 0}},
        {"LeftUpperLeg", "Hips", {-0.1f, -0.05f, 0}},
        {"LeftLowerLeg", "LeftUpperLeg", {0, -0.45f, 0}},
        {"LeftFoot", "LeftLowerLeg", {0, -0.45f, 0}},
        {"RightUpperLeg", "Hips", {0.1f, -0.05f, 0}},
        {"RightLowerLeg", "RightUpperLeg", {0, -0.45f, 0}},
        {"RightFoot", "RightLowerLeg", {0, -0.45f, 0}},
    };
    std::vector<std::pair<std::string_view, Transform*>> made;
    for (const Bone& b : bones) {
        // A bone whose parent name is not found hangs directly from the root, which is how the
        // hips get there.
        Transform* parent = &root;
        for (auto& [name, t] : made)
            if (name == b.parent) parent = t;
        Transform& t = GameObject::Create(std::string(b.name), parent).GetTransform();
        t.SetLocalPosition(b.at);
        made.emplace_back(b.name, &t);
    }
}

class CharacterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
        Physics::World().SetLayerName(kHeroLayer, "Hero");
        // Centred at -0.5 and 1 high, the box has its top at y 0. It reaches 200 from the origin
        // each way, ample room for long runs.
        Box("ground", {0, -0.5f, 0}, {400, 1, 400});
    }
    GameObject& Box(const char* name, Vector3 centre, Vector3 size) {
        auto& g = GameObject::Create(name);
        g.GetTransform().SetPosition(centre);
        g.AddComponent<BoxCollider>(size);
        return g;
    }
    // A character standing at `feet`, facing +z, with a body and the kit's animator.
    kits::CharacterController& Hero(Vector3 feet, bool withBody = true) {
        auto& g = GameObject::Create("hero");
        g.SetLayer(kHeroLayer);
        g.GetTransform().SetPosition(feet);
        // A height of 1.8 centred at 0.9 puts the capsule's bottom at the object's origin, so the
        // transform's position is the feet.
        g.AddComponent<CapsuleCollider>(0.4f, 1.8f, Vector3(0, 0.9f, 0));
        g.AddComponent<Rigidbody>().SetMass(70);
        g.AddComponent<CharacterCapsule>();
        g.AddComponent<kits::HealthController>();
        if (withBody) {
            auto& model = GameObject::Create("Model", g);
            BuildBody(model.GetTransform());
            // The animator goes on the hero itself and drives the bones in the child model.
            // Without a body both are left out, and a test can attach its own.
            g.AddComponent<Animator>().controller = &KitBodyController();
        }
        // The motor is added last, so the capsule, body, health and animator are already in place
        // when it looks for them.
        return g.AddComponent<kits::CharacterController>();
    }
    // The main camera with the kit's camera following `target`.
    kits::ThirdPersonCamera& FollowCamera(Transform& target) {
        auto& g = GameObject::Create("Main Camera");
        g.SetTag(tags::MainCamera);
        g.AddComponent<Camera>();
        auto& cam = g.AddComponent<kits::ThirdPersonCamera>();
        cam.target = &target;
        return cam;
    }
    // Rounds to the nearest frame: a product just short of a whole number would lose a frame if it
    // were cut off.
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }
    // Lines the log writes from now on, for checks on what a failure reports.
    std::vector<std::string>& CaptureLog() {
        // Each call adds another listener, so call it once in a test or lines are recorded twice.
        E().GetLog().AddListener([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
        return logged;
    }
    // Drops the height, so that vertical motion does not count towards ground speed.
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

    std::vector<std::string> logged;
};

} // namespace character_test
