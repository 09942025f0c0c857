#pragma once
// The names the kit drives on a character's animator. Content builds each character's
// controller with these parameters, states and events; the motor, combat and ragdoll parts
// set and play them.
#include <string_view>

namespace kits::anim {

// Parameters.
inline constexpr std::string_view kSpeed = "Speed";                       // float, horizontal m/s
inline constexpr std::string_view kInputMagnitude = "InputMagnitude";     // float, 0..1
inline constexpr std::string_view kIsGrounded = "IsGrounded";             // bool
inline constexpr std::string_view kVerticalVelocity = "VerticalVelocity"; // float, m/s
inline constexpr std::string_view kIsStrafing = "IsStrafing";             // bool
inline constexpr std::string_view kIsAiming = "IsAiming";                 // bool
inline constexpr std::string_view kIsDead = "IsDead";                     // bool
inline constexpr std::string_view kWeaponKind = "WeaponKind"; // int: 0 hands, 1 melee, 2 pistol, 3 long gun

// Base layer (whole body) states.
inline constexpr std::string_view kLocomotion = "Locomotion"; // blend tree by Speed: idle, walk, run
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kFall = "Fall";
inline constexpr std::string_view kLand = "Land";
inline constexpr std::string_view kDie = "Die";

// Upper-body layer (masked from the spine up) and its states.
inline constexpr std::string_view kUpperLayer = "UpperBody";
inline constexpr std::string_view kUpperEmpty = "Empty"; // leaves the base pose alone
inline constexpr std::string_view kPunch1 = "Punch1";
inline constexpr std::string_view kPunch2 = "Punch2";
inline constexpr std::string_view kPunch3 = "Punch3";
inline constexpr std::string_view kAim = "Aim";     // weapon raised, held while aiming or firing
inline constexpr std::string_view kShoot = "Shoot"; // one recoil kick
inline constexpr std::string_view kReload = "Reload";
inline constexpr std::string_view kThrow = "Throw";
inline constexpr std::string_view kHit = "Hit";

// Animation events (function names).
inline constexpr std::string_view kFootstep = "Footstep";
inline constexpr std::string_view kStrikeHit = "StrikeHit";
inline constexpr std::string_view kThrowRelease = "ThrowRelease";
inline constexpr std::string_view kReloadEnd = "ReloadEnd";

// Bones of the humanoid body, under the character's model.
inline constexpr std::string_view kBones[] = {
    "Hips",     "Spine",         "Chest",         "Head",      "LeftUpperArm", "LeftLowerArm",
    "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg",
    "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

} // namespace kits::anim
