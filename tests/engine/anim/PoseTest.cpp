#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override { seen.push_back(e.functionName); }
};

// Angle in degrees of a rotation about the local x axis (the only axis these clips turn).
float AngleX(const Quaternion& q) {
    const Quaternion p = q.w < 0 ? -q : q;
    return glm::degrees(2 * std::atan2(p.x, p.w));
}

// A clip holding a bone at one angle about x.
AnimationClip& Still(const char* name, const char* bone, float degrees, float length = 1) {
    return AnimationClip::Builder(name, length).EulerRotation(bone, {{0, {degrees, 0, 0}}}).Loop().Build();
}

// A small body: hips with two legs and a spine up to the chest and one arm.
class PoseTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("A");
        hero = &GameObject::Create("hero");
        GameObject& hips = GameObject::Create("Hips", *hero);
        GameObject& spine = GameObject::Create("Spine", hips);
        GameObject& chest = GameObject::Create("Chest", spine);
        GameObject& arm = GameObject::Create("LeftUpperArm", chest);
        GameObject::Create("LeftLowerArm", arm);
        GameObject& leg = GameObject::Create("LeftUpperLeg", hips);
        leg.GetTransform().SetLocalPosition({-0.1f, -0.05f, 0});
        GameObject::Create("RightUpperLeg", hips);
        log = &hero->AddComponent<EventLog>();
        animator = &hero->AddComponent<Animator>();
        c = &AnimatorController::Create("Body");
        animator->controller = c;
    }
    Transform& Bone(std::string_view name) {
        std::vector<Transform*> all;
        hero->GetComponentsInChildren<Transform>(all, true);
        for (Transform* t : all)
            if (t->GetGameObject().Name() == name) return *t;
        ADD_FAILURE() << "no bone " << name;
        return hero->GetTransform();
    }
    float Angle(std::string_view bone) { return AngleX(Bone(bone).LocalRotation()); }
    // Runs one frame with the clock of the animator stopped, so the pose is read exactly
    // at the normalised time it was put at.
    void Hold() {
        animator->speed = 0;
        Frames(1);
    }

    GameObject* hero = nullptr;
    Animator* animator = nullptr;
    AnimatorController* c = nullptr;
    EventLog* log = nullptr;
};

TEST_F(PoseTest, ASampledPoseMatchesItsKeysAndInterpolatesBetweenThem) {
    // Keys out of order on purpose; the builder sorts them.
    AnimationClip& swing = AnimationClip::Builder("Swing", 1)
                               .EulerRotation("LeftUpperLeg", {{0.5f, {90, 0, 0}}, {0, {0, 0, 0}}})
                               .Position("Hips", {{0, {0, 1, 0}}, {0.5f, {0, 1.2f, 0}}})
                               .Loop()
                               .Build();
    AnimationClip& once = AnimationClip::Builder("Once", 1)
                              .EulerRotation("LeftUpperLeg", {{0, {0, 0, 0}}, {0.5f, {90, 0, 0}}})
                              .Clamp()
                              .Build();
    c->AddState("Swing", swing);
    c->AddState("Once", once);
    EXPECT_TRUE(c->FindState("Swing")->loop);
    EXPECT_FALSE(c->FindState("Once")->loop);

    struct Case {
        const char* state;
        float normalizedTime;
        float angle;
        float hipsHeight;
    };
    // A looping clip runs from its last key back to its first over the end of the pass; a
    // clamped one holds its last key.
    const Case cases[] = {
        {"Swing", 0, 0, 1},         {"Swing", 0.25f, 45, 1.1f}, {"Swing", 0.5f, 90, 1.2f},
        {"Swing", 0.75f, 45, 1.1f}, {"Swing", 1.25f, 45, 1.1f}, {"Once", 0.25f, 45, -1},
        {"Once", 0.75f, 90, -1},    {"Once", 3.0f, 90, -1},
    };
    for (const Case& k : cases) {
        animator->Play(k.state, 0, k.normalizedTime);
        Hold();
        EXPECT_NEAR(Angle("LeftUpperLeg"), k.angle, 1e-3f) << k.state << " at " << k.normalizedTime;
        if (k.hipsHeight >= 0) {
            EXPECT_NEAR(Bone("Hips").LocalPosition().y, k.hipsHeight, 1e-5f);
        }
    }
    // Only keyed channels are written: the leg keeps the position it was built with.
    EXPECT_FLOAT_EQ(Bone("LeftUpperLeg").LocalPosition().x, -0.1f);

    // Played on the clock, the pose follows the state's time.
    animator->speed = 1;
    animator->Play("Swing", 0, 0);
    Frames(15); // a quarter of a second
    EXPECT_NEAR(Angle("LeftUpperLeg"), 45, 0.5f);
}

TEST_F(PoseTest, BadKeysAreLoggedAndDropped) {
    LogCapture capture;
    AnimationClip& clip =
        AnimationClip::Builder("Odd", 0)
            .Rotation("Hips", {{0, Quaternion(0, 0, 0, 0)}, {0.01f, QuatFromEuler({20, 0, 0})}})
            .Position("Hips", {{NAN, {0, 0, 0}}, {5, {0, 2, 0}}})
            .Build();
    EXPECT_TRUE(capture.Contains("clip \"Odd\" has length 0; using one frame"));
    EXPECT_TRUE(capture.Contains("1 rotation keys of \"Hips\" are not finite"));
    EXPECT_TRUE(capture.Contains("1 position keys of \"Hips\" are not finite"));
    EXPECT_TRUE(capture.Contains("keys of \"Hips\" outside its"));
    ASSERT_EQ(clip.Tracks().size(), 1u);
    EXPECT_EQ(clip.Tracks()[0].rotations.size(), 1u);
    EXPECT_FLOAT_EQ(clip.Tracks()[0].positions[0].time, clip.Length());

    c->AddState("Odd", clip);
    Hold();
    EXPECT_NEAR(Angle("Hips"), 20, 1e-3f);
    EXPECT_FLOAT_EQ(Bone("Hips").LocalPosition().y, 2);
}

TEST_F(PoseTest, ACrossFadeBlendsThePosesAndAnInterruptionStartsFromWhereItGot) {
    c->AddState("Low", Still("Low", "LeftUpperLeg", 0));
    c->AddState("High", Still("High", "LeftUpperLeg", 80));
    c->AddState("Back", Still("Back", "LeftUpperLeg", -40));
    Frames(1);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 0, 1e-3f);

    animator->CrossFadeInFixedTime("High", 0.5f);
    Frames(15);
    EXPECT_NEAR(animator->TransitionProgress(), 0.5f, 1e-3f);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 40, 0.01f);

    // Fading to a third state now goes from the halfway pose, not back through the first.
    animator->CrossFadeInFixedTime("Back", 0.5f);
    Frames(1);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 40 - 80.0f / 30, 0.05f);
    Frames(14);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 0, 0.05f);
    Frames(16);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(Angle("LeftUpperLeg"), -40, 1e-3f);
}

TEST_F(PoseTest, ABlendTreeMixesTheTwoClipsAroundItsParameterInStep) {
    c->AddParameter("Speed", AnimatorParameterType::Float);
    AnimationClip& idle = Still("Idle", "LeftUpperLeg", 0, 2);
    AnimationClip& walk = AnimationClip::Builder("Walk", 1)
                              .EulerRotation("LeftUpperLeg", {{0, {0, 0, 0}}, {0.5f, {60, 0, 0}}})
                              .Loop()
                              .Build();
    AnimationClip& run = AnimationClip::Builder("Run", 0.5f)
                             .EulerRotation("LeftUpperLeg", {{0, {0, 0, 0}}, {0.25f, {90, 0, 0}}})
                             .Loop()
                             .Build();
    c->AddBlendTree("Locomotion", "Speed")
        .AddBlendChild(6, run)
        .AddBlendChild(0, idle)
        .AddBlendChild(2, walk)
        .AddEvent(0.25f, "FootL")
        .AddEvent(0.75f, "FootR");

    struct Case {
        float speed;
        float angle;  // at a quarter of the pass: walk 30°, run 45°
        float length; // of one pass
    };
    const Case cases[] = {{-1, 0, 2},        {0, 0, 2},     {1, 15, 1.5f}, {2, 30, 1},
                          {4, 37.5f, 0.75f}, {6, 45, 0.5f}, {9, 45, 0.5f}};
    for (const Case& k : cases) {
        animator->SetFloat("Speed", k.speed);
        animator->Play("Locomotion", 0, 0.25f);
        Hold();
        EXPECT_NEAR(Angle("LeftUpperLeg"), k.angle, 1e-3f) << "speed " << k.speed;
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().length, k.length, 1e-5f) << "speed " << k.speed;
    }

    // On the clock, between walk and run the pass takes the mixed length and each foot's
    // event comes once per pass.
    log->seen.clear();
    animator->speed = 1;
    animator->SetFloat("Speed", 4);
    animator->Play("Locomotion", 0, 0);
    Frames(135); // 2.25 s: three passes of 0.75 s
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 3, 1e-3f);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"FootL", "FootR", "FootL", "FootR", "FootL", "FootR"}));
    animator->SetFloat("Speed", 6); // faster passes from here on; no event is lost or repeated
    Frames(60);
    EXPECT_EQ(log->seen.size(), 10u);
}

TEST_F(PoseTest, AMaskedUpperLayerMovesTheArmAndLeavesTheLegsToTheBase) {
    c->AddParameter("Aiming", AnimatorParameterType::Bool);
    c->AddState("Run", AnimationClip::Builder("Run", 1)
                           .EulerRotation("LeftUpperLeg", {{0, {40, 0, 0}}})
                           .EulerRotation("LeftUpperArm", {{0, {-30, 0, 0}}})
                           .Loop()
                           .Build());
    AnimatorControllerLayer& upper = c->AddLayer("Upper Body");
    upper.mask.AddWithDescendants("Spine");
    upper.AddState("Empty", 1, true)
        .AddTransition("Aim")
        .When("Aiming", AnimatorConditionMode::If)
        .Duration(0.5f);
    upper
        .AddState("Aim", AnimationClip::Builder("Aim", 1)
                             .EulerRotation("LeftUpperArm", {{0, {90, 0, 0}}})
                             .EulerRotation("LeftUpperLeg", {{0, {10, 0, 0}}}) // outside the mask
                             .Loop()
                             .Build())
        .AddEvent(0.5f, "Breathe")
        .AddTransition("Empty")
        .When("Aiming", AnimatorConditionMode::IfNot)
        .Duration(0.5f);
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Upper Body"), 1);

    Frames(1); // the upper layer starts empty and leaves the whole body to the base
    EXPECT_NEAR(Angle("LeftUpperArm"), -30, 1e-3f);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 40, 1e-3f);

    animator->SetBool("Aiming", true);
    Frames(1); // the transition starts
    Frames(15);
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(1).IsName("Upper Body.Aim"));
    EXPECT_NEAR(animator->TransitionProgress(1), 0.5f, 1e-3f);
    EXPECT_NEAR(Angle("LeftUpperArm"), 30, 0.01f); // halfway from the base's arm to the aim
    Frames(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(Angle("LeftUpperArm"), 90, 1e-3f);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 40, 1e-3f);

    struct Case {
        float weight;
        float arm;
    };
    for (const Case& k : {Case{0.5f, 30}, Case{0, -30}, Case{2, 90}}) {
        animator->SetLayerWeight(1, k.weight);
        Frames(1);
        EXPECT_NEAR(Angle("LeftUpperArm"), k.arm, 0.01f) << "weight " << k.weight;
        EXPECT_NEAR(Angle("LeftUpperLeg"), 40, 1e-3f);
    }
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
    animator->SetLayerWeight(0, 0); // the base always counts fully
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);

    // Events of the upper layer's state come once per pass, alongside the base's.
    log->seen.clear();
    Frames(120);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Breathe", "Breathe"}));

    // Played by name on layer -1, a state of the upper layer is found there.
    animator->SetBool("Aiming", false);
    animator->Play("Empty");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));
    EXPECT_NEAR(Angle("LeftUpperArm"), -30, 1e-3f);
}

TEST_F(PoseTest, BonesAreBoundByNameOnceAndFoundAgainWhenTheBodyChanges) {
    LogCapture capture;
    c->AddState("Pose", AnimationClip::Builder("Pose", 1)
                            .EulerRotation("LeftUpperLeg", {{0, {25, 0, 0}}})
                            .EulerRotation("Tail", {{0, {5, 0, 0}}})
                            .Loop()
                            .Build());
    c->AddState("Rest", Still("Rest", "Spine", 10));
    Frames(3);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 25, 1e-3f);
    EXPECT_EQ(capture.Count("no bone \"Tail\" under it"), 1);

    // A state that leaves a bone alone puts it back to the pose it was bound in.
    animator->Play("Rest");
    Frames(1);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 0, 1e-3f);
    EXPECT_NEAR(Angle("Spine"), 10, 1e-3f);

    // States and clips given to the controller after it was bound are taken in.
    c->AddParameter("Late", AnimatorParameterType::Float, 3);
    AnimatorState& late =
        c->AddBlendTree("Late", "Late").AddBlendChild(0, Still("Late0", "LeftUpperLeg", 50));
    animator->Play("Late");
    Frames(1);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 50, 1e-3f);
    late.AddBlendChild(6, Still("Late6", "LeftUpperLeg", 70));
    Frames(2);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 60, 1e-3f);

    // Bones thrown about while the animator is off (a ragdoll) come back to the rest pose
    // taken when they were first bound, not to where they lay.
    animator->SetEnabled(false);
    Bone("LeftUpperLeg").SetLocalRotation(QuatFromEuler({70, 0, 0}));
    animator->SetEnabled(true);
    animator->Play("Rest");
    Frames(1);
    EXPECT_NEAR(Angle("LeftUpperLeg"), 0, 1e-3f);

    // A new body beside the old one, which is kept inactive: the animator, enabled again,
    // drives the new body's bones and leaves the old ones where they are.
    animator->Play("Pose");
    Frames(1);
    Transform& oldLeg = Bone("LeftUpperLeg");
    oldLeg.Parent()->GetGameObject().SetActive(false);
    GameObject& body = GameObject::Create("Body", *hero);
    GameObject& hips = GameObject::Create("Hips", body);
    GameObject& leg = GameObject::Create("LeftUpperLeg", hips);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(AngleX(leg.GetTransform().LocalRotation()), 25, 1e-3f);
    oldLeg.SetLocalRotation(QuatIdentity());
    Frames(1);
    EXPECT_NEAR(AngleX(oldLeg.LocalRotation()), 0, 1e-3f);

    // A bone destroyed under a playing animator is simply no longer posed.
    DestroyImmediate(&leg);
    Frames(2);
    EXPECT_EQ(capture.Count("no bone \"Tail\" under it"), 1);
}

} // namespace
