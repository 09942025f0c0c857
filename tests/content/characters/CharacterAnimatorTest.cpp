/*
 * Checks the characters' shared animator controller in two ways: by reading its parameters,
 * layers, states and events, and by playing it on a spawned character. The playing tests set
 * parameters or start a state, run a number of frames, and then look at the current state of each
 * layer, the events heard and how far the bones moved. Layer 0 moves the whole body and layer 1
 * the arms above it, so many checks ask that one changes while the other goes on. Frame counts are
 * tied to the lengths of the clips and fades, and must change with them.
 */
#include "content/characters/CharacterAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "tests/content/characters/ContentTest.h"
#include <algorithm>
#include <cmath>

namespace {

using engine::AnimatorParameterType;
using engine::Transform;
using engine::Vector3;
namespace ka = kits::anim;
namespace ca = content::charanim;

// Sits on the same object as the animator and keeps event names in the order they arrive. Tests
// clear `seen` to start a new count, since nothing else empties it.
class EventLog : public engine::Component, public engine::IAnimationEventReceiver {
public:
    std::vector<std::string> seen;
    void OnAnimationEvent(const engine::AnimationEvent& e) override { seen.push_back(e.functionName); }
    int Count(std::string_view name) const { return int(std::count(seen.begin(), seen.end(), name)); }
};

// The swing of a limb forwards or back: its rotation about the bone's x axis, in degrees.
float Swing(const Transform& bone) {
    // A quaternion and its negative are the same rotation, but only the one with w at or above
    // zero gives an angle within 180 degrees. For 30 degrees x is 0.259 and w is 0.966; negated,
    // the formula below would give -330 and ruin the measured range.
    const engine::Quaternion q = bone.LocalRotation().w < 0 ? -bone.LocalRotation() : bone.LocalRotation();
    return glm::degrees(2 * std::atan2(q.x, q.w));
}

// Spawns a fresh character for each test and keeps pointers to the bones that the measurements
// read. The character is checked before its parts are looked up, because the later lines
// dereference it.
class CharacterAnimatorTest : public testing_support::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        hero = Spawn("Characters/Char00");
        ASSERT_NE(hero, nullptr);
        animator = hero->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        log = &hero->AddComponent<EventLog>();
        leg = Child(*hero, "LeftUpperLeg");
        hand = Child(*hero, "RightHand");
        chest = Child(*hero, "Chest");
    }
    // Runs `frames` frames, reporting the range the left thigh swings through and how far in
    // front of the chest the right hand reaches.
    struct Span {
        float legRange = 0;
        float reach = 0;
    };
    Span Watch(int frames) {
        // The limits start beyond any real value, so the first frame replaces them. At least one
        // frame must run for the result to mean anything.
        float lo = 1e9f, hi = -1e9f, reach = -1e9f;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the sampling, so each sample is the pose that this frame
            // produced and the pose from before the call is not counted.
            Frames(1);
            lo = std::min(lo, Swing(*leg));
            hi = std::max(hi, Swing(*leg));
            // Both points are taken into the character's own space before they are subtracted, so
            // neither where it stands nor which way it faces affects the reach; z is its forward
            // direction.
            const Vector3 local = hero->GetTransform().InverseTransformPoint(hand->Position()) -
                                  hero->GetTransform().InverseTransformPoint(chest->Position());
            reach = std::max(reach, local.z);
        }
        return {hi - lo, reach};
    }
    bool In(int layer, std::string_view state) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    engine::GameObject* hero = nullptr;
    engine::Animator* animator = nullptr;
    EventLog* log = nullptr;
    Transform* leg = nullptr;
    Transform* hand = nullptr;
    Transform* chest = nullptr;
};

TEST_F(CharacterAnimatorTest, TheControllerCarriesTheKitsNamesAndTheMenusPoses) {
    const engine::AnimatorController& c = content::CharacterController();
    EXPECT_EQ(&c, &content::CharacterController()) << "one controller for every character";
    struct Param {
        std::string_view name;
        AnimatorParameterType type;
        // Held as a number for all three types, so a flag that starts true is 1: the character
        // begins grounded.
        float defaultValue;
    };
    const Param params[] = {
        {ka::kSpeed, AnimatorParameterType::Float, 0},
        {ka::kInputMagnitude, AnimatorParameterType::Float, 0},
        {ka::kIsGrounded, AnimatorParameterType::Bool, 1},
        {ka::kVerticalVelocity, AnimatorParameterType::Float, 0},
        {ka::kIsStrafing, AnimatorParameterType::Bool, 0},
        {ka::kIsAiming, AnimatorParameterType::Bool, 0},
        {ka::kIsDead, AnimatorParameterType::Bool, 0},
        {ka::kWeaponKind, AnimatorParameterType::Int, 0},
        {ca::kPose, AnimatorParameterType::Int, 0},
        {ca::kIsJumping, AnimatorParameterType::Bool, 0},
        {ca::kIsGliding, AnimatorParameterType::Bool, 0},
        {ca::kIsGrappling, AnimatorParameterType::Bool, 0},
    };
    for (const Param& p : params) {
        const engine::AnimatorParameter* found = c.FindParameter(p.name);
        ASSERT_NE(found, nullptr) << p.name;
        EXPECT_EQ(found->type, p.type) << p.name;
        EXPECT_EQ(found->defaultValue, p.defaultValue) << p.name;
    }

    // Each state with the events it raises, on the layer it belongs to.
    struct State {
        int layer;
        std::string_view name;
        std::vector<std::string_view> events;
    };
    // The events are compared in order and in number, so a stride must raise exactly two footsteps
    // and the hook throw must shoot before it pulls.
    const State states[] = {
        {0, ca::kIdle, {}},
        {0, ka::kLocomotion, {ka::kFootstep, ka::kFootstep}},
        {0, ka::kJump, {ca::kEndJump}},
        {0, ka::kFall, {}},
        {0, ka::kLand, {}},
        {0, ka::kDie, {}},
        {0, ca::kJumpDouble, {ca::kEndJump}},
        {0, ca::kStartGlide, {}},
        {1, ka::kUpperEmpty, {}},
        {1, ka::kPunch1, {ka::kStrikeHit}},
        {1, ka::kPunch2, {ka::kStrikeHit}},
        {1, ka::kPunch3, {ka::kStrikeHit}},
        {1, ca::kSwing1, {ka::kStrikeHit}},
        {1, ca::kSwing2, {ka::kStrikeHit}},
        {1, ka::kAim, {}},
        {1, ka::kShoot, {}},
        {1, ka::kReload, {ka::kReloadEnd}},
        {1, ka::kThrow, {ka::kThrowRelease}},
        {1, ka::kHit, {}},
        {1, ca::kPrepHook, {}},
        {1, ca::kExitPrep, {}},
        {1, ca::kThrowHook, {ca::kShootHook, ca::kPullHook}},
    };
    // Exactly two, because the check further down finds the other layer as 1 minus this one.
    ASSERT_EQ(c.LayerCount(), 2);
    EXPECT_EQ(c.LayerIndex(ka::kUpperLayer), 1);
    // The upper layer is masked to the spine and what hangs from it, which lets a punch or an aim
    // play while the legs keep their stride.
    EXPECT_EQ(c.Layer(1).mask.hierarchies, std::vector<std::string>{"Spine"});
    for (const State& s : states) {
        const engine::AnimatorState* found = c.Layer(s.layer).FindState(s.name);
        ASSERT_NE(found, nullptr) << s.name;
        std::vector<std::string_view> events;
        for (const auto& e : found->events)
            events.push_back(e.functionName);
        EXPECT_EQ(events, s.events) << s.name;
        // Other tests start states by name without giving a layer, which is clear only while a
        // name belongs to a single layer.
        EXPECT_EQ(c.Layer(1 - s.layer).FindState(s.name), nullptr) << s.name << " on both layers";
    }
    EXPECT_EQ(c.Layer(1).DefaultState()->name, ka::kUpperEmpty);

    // The menu plays "Idle" and picks one of its poses by "Pose".
    const engine::AnimatorState* idle = c.FindState(ca::kIdle);
    EXPECT_EQ(c.DefaultState(), idle);
    EXPECT_EQ(idle->blendTree.parameter, ca::kPose);
    EXPECT_EQ(idle->blendTree.children.size(), size_t(ca::kPoseCount));
    const engine::AnimatorState* move = c.FindState(ka::kLocomotion);
    EXPECT_EQ(move->blendTree.parameter, ka::kSpeed);
    std::vector<float> thresholds;
    for (const auto& child : move->blendTree.children)
        thresholds.push_back(child.threshold);
    // The stride test sets speeds of 2 and 6, so it plays the walk and the run exactly on their
    // thresholds and not a blend of the two.
    EXPECT_EQ(thresholds, (std::vector<float>{0, 2, 6}));
}

TEST_F(CharacterAnimatorTest, TheLegsStrideWiderAsSpeedRisesAndFeetLandOnlyWhenMoving) {
    Frames(5);
    EXPECT_TRUE(In(0, ca::kIdle));
    // The range is small but not zero, as the idle pose may sway a little.
    EXPECT_LT(Watch(120).legRange, 5) << "standing still";
    EXPECT_EQ(log->Count(ka::kFootstep), 0);

    animator->SetFloat(ka::kSpeed, 2);
    // The fade from idle has to finish before measuring. The log is cleared after it, so steps
    // taken during the fade do not count.
    Frames(20);
    EXPECT_TRUE(In(0, ka::kLocomotion));
    log->seen.clear();
    // A walking stride is 57 frames with one footstep for each foot, so 114 frames give the four
    // events expected below. A different length could catch one too many or too few.
    const float walk = Watch(114).legRange; // two walking strides
    EXPECT_GT(walk, 35);
    EXPECT_EQ(log->Count(ka::kFootstep), 4) << "each foot twice";

    animator->SetFloat(ka::kSpeed, 6);
    Frames(20);
    // Compared with the measured walk rather than a fixed angle, so the clips can be tuned as long
    // as the run stays at least 10 degrees wider.
    EXPECT_GT(Watch(60).legRange, walk + 10) << "a run strides wider than a walk";

    animator->SetFloat(ka::kSpeed, 0);
    Frames(30);
    EXPECT_TRUE(In(0, ca::kIdle));
    log->seen.clear();
    Frames(120);
    EXPECT_EQ(log->Count(ka::kFootstep), 0);
}

TEST_F(CharacterAnimatorTest, APunchThrowsTheArmWhileTheLegsKeepRunning) {
    animator->SetFloat(ka::kSpeed, 6);
    Frames(40);
    // A whole stride is watched so that the furthest natural arm swing is included. The punch has
    // to beat this baseline, or the running arms alone could pass for it.
    const float runningReach = Watch(41).reach; // one stride
    EXPECT_LT(runningReach, 0.45f);

    log->seen.clear();
    animator->CrossFadeInFixedTime(ka::kPunch1, 0.05f);
    // Long enough to include the strike event and short enough that the punch is still the current
    // state.
    const Span punch = Watch(27); // to just past the hit frame
    EXPECT_TRUE(In(1, ka::kPunch1));
    EXPECT_GT(punch.reach, runningReach + 0.15f) << "the fist reaches out in front";
    EXPECT_GT(punch.legRange, 40) << "the legs keep running under it";
    EXPECT_TRUE(In(0, ka::kLocomotion));
    EXPECT_EQ(log->Count(ka::kStrikeHit), 1);

    Frames(30);
    EXPECT_TRUE(In(1, ka::kUpperEmpty)) << "the arms go back to the stride";
    // Still one: fading out must not raise the hit again, as that would land a second blow.
    EXPECT_EQ(log->Count(ka::kStrikeHit), 1);
}

// Walks one character through a chain of situations in which each step starts from the state the
// last one left. Reordering or removing a step can therefore change what later ones see.
TEST_F(CharacterAnimatorTest, TheBodyFollowsTheGroundTheWeaponAndDeath) {
    struct Step {
        const char* what;
        std::vector<std::pair<std::string_view, float>> set;
        int frames;
        std::string_view base, upper;
    };
    // A step lists only the parameters it changes and the rest persist. The speed of 3 set at the
    // ledge is why the landing goes on to locomotion, and the weapon kind set with the pistol
    // still holds for "aim again". Landings get only 8 or 10 frames, to catch the land state
    // before it passes on. In "shot dead" aiming stays set, so the empty arms show that death
    // overrides a raised weapon.
    const Step steps[] = {
        {"take off", {{ka::kIsGrounded, 0}, {ka::kVerticalVelocity, 5}}, 20, ka::kJump, ka::kUpperEmpty},
        {"past the top", {{ka::kVerticalVelocity, -3}}, 30, ka::kFall, ka::kUpperEmpty},
        {"touch down", {{ka::kIsGrounded, 1}, {ka::kVerticalVelocity, 0}}, 8, ka::kLand, ka::kUpperEmpty},
        {"settle", {}, 40, ca::kIdle, ka::kUpperEmpty},
        {"walk off a ledge",
         {{ka::kSpeed, 3}, {ka::kIsGrounded, 0}, {ka::kVerticalVelocity, -4}},
         30,
         ka::kFall,
         ka::kUpperEmpty},
        {"land running",
         {{ka::kIsGrounded, 1}, {ka::kVerticalVelocity, 0}},
         40,
         ka::kLocomotion,
         ka::kUpperEmpty},
        {"raise the pistol", {{ka::kIsAiming, 1}, {ka::kWeaponKind, 2}}, 20, ka::kLocomotion, ka::kAim},
        {"lower it", {{ka::kIsAiming, 0}}, 20, ka::kLocomotion, ka::kUpperEmpty},
        {"aim again", {{ka::kIsAiming, 1}}, 20, ka::kLocomotion, ka::kAim},
        {"shot dead", {{ka::kIsDead, 1}}, 20, ka::kDie, ka::kUpperEmpty},
        {"revived", {{ka::kIsDead, 0}, {ka::kIsAiming, 0}, {ka::kSpeed, 0}}, 30, ca::kIdle, ka::kUpperEmpty},
        {"glide", {{ca::kIsGliding, 1}, {ka::kIsGrounded, 0}}, 30, ca::kStartGlide, ka::kUpperEmpty},
        {"glide ends on the ground",
         {{ca::kIsGliding, 0}, {ka::kIsGrounded, 1}},
         10,
         ka::kLand,
         ka::kUpperEmpty},
    };
    Frames(5);
    for (const Step& s : steps) {
        for (auto [name, value] : s.set) {
            // The table stores all values as floats, so the controller's declared type picks the
            // setter: a weapon kind of 2 becomes the integer 2, and any flag other than 0 becomes
            // true. An unknown name stops the test here instead of being set to no effect.
            const auto* p = content::CharacterController().FindParameter(name);
            ASSERT_NE(p, nullptr) << name;
            if (p->type == AnimatorParameterType::Float)
                animator->SetFloat(name, value);
            else if (p->type == AnimatorParameterType::Int)
                animator->SetInteger(name, int(value));
            else
                animator->SetBool(name, value != 0);
        }
        Frames(s.frames);
        EXPECT_TRUE(In(0, s.base)) << s.what << ": the body should play " << s.base;
        // Both layers are checked after each step, so a change meant for the body that disturbs
        // the arms is caught too, and the other way round.
        EXPECT_TRUE(In(1, s.upper)) << s.what << ": the arms should play " << s.upper;
    }
}

// While aiming stays set, a finished action returns to the aim state; with it cleared, the same
// kind of action ends in the empty one.
TEST_F(CharacterAnimatorTest, ShotsAndReloadsHandBackToTheRaisedWeapon) {
    animator->SetInteger(ka::kWeaponKind, 3);
    animator->SetBool(ka::kIsAiming, true);
    Frames(20);
    ASSERT_TRUE(In(1, ka::kAim));
    // Played directly and not faded in, so the shot is already the current state one frame later.
    animator->Play(ka::kShoot, -1, 0);
    Frames(1);
    EXPECT_TRUE(In(1, ka::kShoot));
    Frames(20);
    EXPECT_TRUE(In(1, ka::kAim)) << "a shot is one kick";

    log->seen.clear();
    animator->CrossFadeInFixedTime(ka::kReload, 0.1f);
    Frames(100); // 1.5 s and the fade back
    EXPECT_EQ(log->Count(ka::kReloadEnd), 1);
    EXPECT_TRUE(In(1, ka::kAim));

    // Cleared together with the start of the throw, so when it ends there is no raised weapon to
    // return to.
    animator->SetBool(ka::kIsAiming, false);
    log->seen.clear();
    animator->CrossFadeInFixedTime(ka::kThrow, 0.1f);
    Frames(70); // the fade in, 0.8 s and the fade out
    // The count was reset just before the throw, and exactly one release is expected, since a
    // second would let go of another object.
    EXPECT_EQ(log->Count(ka::kThrowRelease), 1);
    EXPECT_TRUE(In(1, ka::kUpperEmpty));
}

} // namespace
