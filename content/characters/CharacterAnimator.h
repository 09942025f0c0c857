#pragma once
// The animator controller every character plays, one per engine: the kit's parameters, a
// whole-body base layer (the standing idle with the menu's poses, locomotion by speed, jumps,
// falls, landings, death, the double jump, the glide and the climb) and the kit's upper-body layer,
// masked from the spine up (fists, melee weapon, firearms by weapon kind, throws, flinches and
// the grapple), so the arms act while the legs run.
#include <string_view>

namespace engine {
class AnimatorController;
class Avatar;
} // namespace engine

namespace content {

engine::AnimatorController& CharacterController();
// The skeleton every character shares.
engine::Avatar& HumanoidAvatar();

// Names beside the kit's (kits/character/motor/CharacterAnimation.h) that the menu, the
// traversal abilities and the melee combos use.
namespace charanim {
inline constexpr std::string_view kIdle = "Idle"; // base layer, standing still
inline constexpr std::string_view kPose = "Pose"; // int: which of the idle's poses (0 to 4)
inline constexpr int kPoseCount = 5;
inline constexpr std::string_view kIsJumping = "IsJumping";
inline constexpr std::string_view kIsGliding = "IsGliding";
inline constexpr std::string_view kIsGrappling = "IsGrappling";
inline constexpr std::string_view kJumpDouble = "JumpDouble";
inline constexpr std::string_view kStartGlide = "Start Glide";
inline constexpr std::string_view kPrepHook = "Prep Hook"; // upper body, as are the two below
inline constexpr std::string_view kExitPrep = "ExitPrep";
inline constexpr std::string_view kThrowHook = "Throw Hook";
inline constexpr std::string_view kSwing1 = "Swing1"; // melee weapon strikes, upper body
inline constexpr std::string_view kSwing2 = "Swing2";
// Events of the jumps and the hook throw.
inline constexpr std::string_view kEndJump = "EndJump";
inline constexpr std::string_view kShootHook = "ShootHook";
inline constexpr std::string_view kPullHook = "PullHook";
} // namespace charanim

} // namespace content
