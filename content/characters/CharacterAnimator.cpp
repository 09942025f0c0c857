/*
 * Assembles the character's animator controller. The base layer moves the whole body by speed,
 * ground contact and vertical velocity; an upper layer, masked from the spine up, plays aims,
 * shots, strikes and throws over it. Clips come from the body, climb and arm builders, and events
 * at fixed moments of those clips report footsteps, hits, releases and hook stages. States and
 * parameters are linked by name, so a transition may point to a state that is added later.
 * CharacterController and HumanoidAvatar go through SharedParts.
 */
#include "content/characters/CharacterAnimator.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/ClimbClips.h"
#include "content/characters/DriveAnimations.h"
#include "content/characters/SharedParts.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "kits/character/climb/ClimbAnimation.h"
#include "kits/character/motor/CharacterAnimation.h"
#include <string>

namespace content {

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::AnimatorState;
namespace ka = kits::anim;
namespace ca = charanim;

// The names are string views, and std::string does not convert from those implicitly.
std::string S(std::string_view v) {
    return std::string(v);
}

void AddParameters(engine::AnimatorController& c) {
    using T = AnimatorParameterType;
    c.AddParameter(S(ka::kSpeed), T::Float);
    c.AddParameter(S(ka::kInputMagnitude), T::Float);
    // Starts as true, so a character counts as standing until the first real value is written.
    c.AddParameter(S(ka::kIsGrounded), T::Bool, 1);
    c.AddParameter(S(ka::kVerticalVelocity), T::Float);
    c.AddParameter(S(ka::kIsStrafing), T::Bool);
    c.AddParameter(S(ka::kIsAiming), T::Bool);
    c.AddParameter(S(ka::kIsDead), T::Bool);
    c.AddParameter(S(ka::kWeaponKind), T::Int);
    c.AddParameter(S(ca::kPose), T::Int);
    c.AddParameter(S(ca::kIsJumping), T::Bool);
    c.AddParameter(S(ca::kIsGliding), T::Bool);
    c.AddParameter(S(ca::kIsGrappling), T::Bool);
}

// Leaving the ground: up fast is a jump, down fast a fall (a kerb is neither).
void AddTakeOffs(AnimatorState& s) {
    // The two tests leave a gap: off the ground with a vertical velocity between -2.5 and 1, the
    // character keeps its current state, so stepping off a kerb does not flicker into a fall.
    s.AddTransition(S(ka::kJump))
        .When(S(ka::kIsGrounded), AnimatorConditionMode::IfNot)
        .When(S(ka::kVerticalVelocity), AnimatorConditionMode::Greater, 1)
        .Duration(0.1f);
    s.AddTransition(S(ka::kFall))
        .When(S(ka::kIsGrounded), AnimatorConditionMode::IfNot)
        .When(S(ka::kVerticalVelocity), AnimatorConditionMode::Less, -2.5f)
        .Duration(0.2f);
}

void BuildBaseLayer(engine::AnimatorController& c) {
    const BodyClips clips = MakeBodyClips();

    AnimatorState& idle = c.AddBlendTree(S(ca::kIdle), S(ca::kPose));
    // Children sit at whole numbers, so a whole pose number shows one idle unmixed. kPoseCount
    // must match the five idles that MakeBodyClips fills in.
    for (int i = 0; i < ca::kPoseCount; ++i)
        idle.AddBlendChild(float(i), *clips.idle[size_t(i)]);
    // Walking starts above 0.15 but stops only below 0.1, so a speed hovering around 0.12 keeps
    // whichever state it is in.
    idle.AddTransition(S(ka::kLocomotion))
        .When(S(ka::kSpeed), AnimatorConditionMode::Greater, 0.15f)
        .Duration(0.2f);
    AddTakeOffs(idle);

    AnimatorState& move = c.AddBlendTree(S(ka::kLocomotion), S(ka::kSpeed));
    // The thresholds are speeds: 2 is a pure walk, 6 a pure run, and 4 an even mix of them.
    move.AddBlendChild(0, *clips.idle[0]).AddBlendChild(2, *clips.walk).AddBlendChild(6, *clips.run);
    // The walk and the run both put a foot down at 0 and 0.5 of their cycle, so one pair of events
    // suits any blend of them.
    move.AddEvent(0, S(ka::kFootstep)).AddEvent(0.5f, S(ka::kFootstep));
    move.AddTransition(S(ca::kIdle)).When(S(ka::kSpeed), AnimatorConditionMode::Less, 0.1f).Duration(0.25f);
    AddTakeOffs(move);

    AnimatorState& jump = c.AddState(S(ka::kJump), *clips.jump);
    jump.AddEvent(clipmoments::kEndJump, S(ca::kEndJump));
    // The exit time holds the landing back for 0.15 seconds of the 0.6 second jump, so a grounded
    // flag still set at take-off cannot end the jump at once.
    jump.AddTransition(S(ka::kLand))
        .When(S(ka::kIsGrounded), AnimatorConditionMode::If)
        .ExitTime(0.25f)
        .Duration(0.08f);
    jump.AddTransition(S(ka::kFall))
        .When(S(ka::kIsGrounded), AnimatorConditionMode::IfNot)
        .When(S(ka::kVerticalVelocity), AnimatorConditionMode::Less, -1)
        .Duration(0.3f);

    c.AddState(S(ka::kFall), *clips.fall)
        .AddTransition(S(ka::kLand))
        .When(S(ka::kIsGrounded), AnimatorConditionMode::If)
        .Duration(0.08f);

    AnimatorState& land = c.AddState(S(ka::kLand), *clips.land);
    // This has no exit time, so a quick second jump can break off the landing.
    land.AddTransition(S(ka::kJump))
        .When(S(ka::kIsGrounded), AnimatorConditionMode::IfNot)
        .When(S(ka::kVerticalVelocity), AnimatorConditionMode::Greater, 1)
        .Duration(0.1f);
    // Landing at a run gets back into the stride sooner than landing standing still.
    land.AddTransition(S(ka::kLocomotion))
        .When(S(ka::kSpeed), AnimatorConditionMode::Greater, 1.5f)
        .ExitTime(0.3f)
        .Duration(0.15f);
    // Standing still waits for 0.36 of the clip's 0.4 seconds, against 0.12 for a run.
    land.AddTransition(S(ca::kIdle))
        .When(S(ka::kSpeed), AnimatorConditionMode::Less, 0.15f)
        .ExitTime(0.9f)
        .Duration(0.2f);
    // Catches speeds the two tests above leave out: at 0.8, for example, neither matches and the
    // landing leaves here for locomotion.
    land.AddTransition(S(ka::kLocomotion)).ExitTime(0.9f).Duration(0.2f);

    // Clearing kIsDead is the way back to life, so a respawn has to reset it.
    c.AddState(S(ka::kDie), *clips.die)
        .AddTransition(S(ca::kIdle))
        .When(S(ka::kIsDead), AnimatorConditionMode::IfNot)
        .Duration(0.3f);
    c.AddAnyStateTransition(S(ka::kDie)).When(S(ka::kIsDead), AnimatorConditionMode::If).Duration(0.15f);

    AnimatorState& flip = c.AddState(S(ca::kJumpDouble), *clips.jumpDouble);
    flip.AddEvent(clipmoments::kEndJump, S(ca::kEndJump));
    // A landing may cut the flip short only after 0.28 of its 0.7 seconds; if no ground is met,
    // the flip ends in a fall.
    flip.AddTransition(S(ka::kLand))
        .When(S(ka::kIsGrounded), AnimatorConditionMode::If)
        .ExitTime(0.4f)
        .Duration(0.08f);
    flip.AddTransition(S(ka::kFall)).ExitTime(1).Duration(0.25f);

    AnimatorState& glide = c.AddState(S(ca::kStartGlide), *clips.glide);
    // The narrower test comes first. On the ground with the glide over, both this and the fall
    // below match, and listing the fall first would favour it over the landing.
    glide.AddTransition(S(ka::kLand))
        .When(S(ca::kIsGliding), AnimatorConditionMode::IfNot)
        .When(S(ka::kIsGrounded), AnimatorConditionMode::If)
        .Duration(0.15f);
    glide.AddTransition(S(ka::kFall)).When(S(ca::kIsGliding), AnimatorConditionMode::IfNot).Duration(0.3f);
    // The test for being alive keeps this from competing with the death transition, which also
    // applies from any state.
    c.AddAnyStateTransition(S(ca::kStartGlide))
        .When(S(ca::kIsGliding), AnimatorConditionMode::If)
        .When(S(ka::kIsDead), AnimatorConditionMode::IfNot)
        .Duration(0.25f);

    c.SetDefaultState(S(ca::kIdle));
}

// The free climb's states, which the kit cross-fades itself; should it stop driving them, a
// body no longer climbing falls or stands.
void BuildClimbStates(engine::AnimatorController& c) {
    const ClimbClips clips = MakeClimbClips();
    // The climb adds its own parameters before the trees that read them.
    c.AddParameter(S(ka::kIsClimbing), AnimatorParameterType::Bool);
    c.AddParameter(S(ka::kClimbVertical), AnimatorParameterType::Float);
    c.AddParameter(S(ka::kClimbHorizontal), AnimatorParameterType::Float);
    // The three clips sit at -1, 0 and 1, so the input's sign picks the direction and its size the
    // strength of the move.
    c.AddBlendTree(S(ka::kClimb), S(ka::kClimbVertical))
        .AddBlendChild(-1, *clips.down)
        .AddBlendChild(0, *clips.idle)
        .AddBlendChild(1, *clips.up)
        .AddTransition(S(ka::kFall))
        .When(S(ka::kIsClimbing), AnimatorConditionMode::IfNot)
        .Duration(0.2f);
    c.AddBlendTree(S(ka::kClimbSideways), S(ka::kClimbHorizontal))
        .AddBlendChild(-1, *clips.left)
        .AddBlendChild(0, *clips.idle)
        .AddBlendChild(1, *clips.right)
        .AddTransition(S(ka::kFall))
        .When(S(ka::kIsClimbing), AnimatorConditionMode::IfNot)
        .Duration(0.2f);
    // Climbing over must both finish its clip and see the climb flag cleared, so the character
    // does not stand up halfway over the edge.
    c.AddState(S(ka::kClimbOver), *clips.over)
        .AddTransition(S(ca::kIdle))
        .When(S(ka::kIsClimbing), AnimatorConditionMode::IfNot)
        .ExitTime(1)
        .Duration(0.2f);
}

// A one-shot arm move hands back to the raised weapon while aiming, else to the base.
void ReturnAfter(AnimatorState& s, float exitTime, float fade) {
    // While aiming, both transitions become possible at the same exit time, so the one to the
    // raised weapon has to come before the unconditional one.
    s.AddTransition(S(ka::kAim))
        .When(S(ka::kIsAiming), AnimatorConditionMode::If)
        .ExitTime(exitTime)
        .Duration(fade);
    s.AddTransition(S(ka::kUpperEmpty)).ExitTime(exitTime).Duration(fade);
}

void BuildUpperLayer(engine::AnimatorController& c) {
    const ArmClips clips = MakeArmClips();
    engine::AnimatorControllerLayer& upper = c.AddLayer(S(ka::kUpperLayer));
    // Hips and legs stay outside the mask, which lets the character shoot or reload while running.
    upper.mask.AddWithDescendants("Spine");

    // Aiming needs a living character; without that test a dead one still flagged as aiming would
    // raise its arms again after the death transition had lowered them.
    upper.AddState(S(ka::kUpperEmpty), 1, true)
        .AddTransition(S(ka::kAim))
        .When(S(ka::kIsAiming), AnimatorConditionMode::If)
        .When(S(ka::kIsDead), AnimatorConditionMode::IfNot)
        .Duration(0.15f);
    upper.SetDefaultState(S(ka::kUpperEmpty));
    upper.AddAnyStateTransition(S(ka::kUpperEmpty))
        .When(S(ka::kIsDead), AnimatorConditionMode::If)
        .Duration(0.15f);

    AnimatorState& aim = upper.AddBlendTree(S(ka::kAim), S(ka::kWeaponKind));
    for (int kind = 0; kind < 4; ++kind)
        aim.AddBlendChild(float(kind), *clips.aim[size_t(kind)]);
    aim.AddTransition(S(ka::kUpperEmpty)).When(S(ka::kIsAiming), AnimatorConditionMode::IfNot).Duration(0.2f);

    AnimatorState& shoot = upper.AddBlendTree(S(ka::kShoot), S(ka::kWeaponKind));
    // Only kinds 2 and 3, pistol and long gun, have a shot; the reload tree below uses the same
    // positions.
    shoot.AddBlendChild(2, *clips.shoot[0]).AddBlendChild(3, *clips.shoot[1]);
    shoot.loop = false; // a blend tree loops unless told; a kick and a reload play once
    ReturnAfter(shoot, 1, 0.08f);

    AnimatorState& reload = upper.AddBlendTree(S(ka::kReload), S(ka::kWeaponKind));
    reload.AddBlendChild(2, *clips.reload[0]).AddBlendChild(3, *clips.reload[1]);
    reload.loop = false;
    reload.AddEvent(clipmoments::kReloadEnd, S(ka::kReloadEnd));
    ReturnAfter(reload, 1, 0.15f);

    const std::string_view punches[] = {ka::kPunch1, ka::kPunch2, ka::kPunch3};
    for (size_t i = 0; i < 3; ++i) {
        AnimatorState& p = upper.AddState(S(punches[i]), *clips.punch[i]);
        // The event sits on the same fraction as the clip's hit key, so the strike lands when the
        // fist is fully out.
        p.AddEvent(clipmoments::kPunchHit[i], S(ka::kStrikeHit));
        ReturnAfter(p, 1, 0.15f);
    }
    const std::string_view swings[] = {ca::kSwing1, ca::kSwing2};
    for (size_t i = 0; i < 2; ++i) {
        AnimatorState& s = upper.AddState(S(swings[i]), *clips.swing[i]);
        s.AddEvent(clipmoments::kSwingHit[i], S(ka::kStrikeHit));
        ReturnAfter(s, 1, 0.15f);
    }

    AnimatorState& toss = upper.AddState(S(ka::kThrow), *clips.throwGrenade);
    toss.AddEvent(clipmoments::kThrowRelease, S(ka::kThrowRelease));
    ReturnAfter(toss, 1, 0.2f);

    // Leaves at 0.9, slightly before the end, so the fade overlaps the last of the recovery.
    ReturnAfter(upper.AddState(S(ka::kHit), *clips.hit), 0.9f, 0.15f);

    // Clearing kIsGrappling is what cancels the wind-up; finishing the clip does not leave this
    // state.
    upper.AddState(S(ca::kPrepHook), *clips.prepHook)
        .AddTransition(S(ka::kUpperEmpty))
        .When(S(ca::kIsGrappling), AnimatorConditionMode::IfNot)
        .Duration(0.2f);
    // This state runs straight on into the throw without looking at kIsGrappling; the throw then
    // makes that test itself.
    upper.AddState(S(ca::kExitPrep), *clips.exitPrep)
        .AddTransition(S(ca::kThrowHook))
        .ExitTime(1)
        .Duration(0.1f);
    AnimatorState& hook = upper.AddState(S(ca::kThrowHook), *clips.throwHook);
    hook.AddEvent(clipmoments::kShootHook, S(ca::kShootHook))
        .AddEvent(clipmoments::kPullHook, S(ca::kPullHook));
    // There is no exit time, so the arms can stay on the line for as long as the grapple lasts and
    // drop when it ends.
    hook.AddTransition(S(ka::kUpperEmpty))
        .When(S(ca::kIsGrappling), AnimatorConditionMode::IfNot)
        .Duration(0.2f);
}

} // namespace

engine::AnimatorController& CharacterController() {
    return SharedParts::Get().Find<engine::AnimatorController>(
        "Animation/Character", []() -> engine::AnimatorController& {
            engine::AnimatorController& c = engine::AnimatorController::Create("Character");
            // Parameters come first because the layers' trees and conditions name them, and the
            // base layer comes before the climb, whose exits lead to its fall and idle states.
            AddParameters(c);
            BuildBaseLayer(c);
            BuildClimbStates(c);
            AddDrivingStates(c);
            BuildUpperLayer(c);
            return c;
        });
}

engine::Avatar& HumanoidAvatar() {
    return SharedParts::Get().Find<engine::Avatar>(
        "Animation/Humanoid", []() -> engine::Avatar& { return engine::Avatar::Create("Humanoid"); });
}

} // namespace content
