#pragma once
// The humanoid's clips: whole-body moves for the base layer and arm moves for the upper-body
// layer, built once per controller.
#include "engine/anim/AnimationClip.h"
#include <array>

namespace content {

struct BodyClips {
    std::array<engine::AnimationClip*, 5> idle{}; // the menu's poses; 0 is the plain stance
    engine::AnimationClip* walk = nullptr;        // one stride at about 2 m/s
    engine::AnimationClip* run = nullptr;         // one stride at about 6 m/s
    engine::AnimationClip* jump = nullptr;
    engine::AnimationClip* fall = nullptr;
    engine::AnimationClip* land = nullptr;
    engine::AnimationClip* die = nullptr;
    engine::AnimationClip* jumpDouble = nullptr;
    engine::AnimationClip* glide = nullptr;
};

struct ArmClips {
    // By weapon kind: hands, melee, pistol, long gun.
    std::array<engine::AnimationClip*, 4> aim{};
    std::array<engine::AnimationClip*, 2> shoot{};  // pistol, long gun
    std::array<engine::AnimationClip*, 2> reload{}; // pistol, long gun
    std::array<engine::AnimationClip*, 3> punch{};  // right jab, left cross, right uppercut
    std::array<engine::AnimationClip*, 2> swing{};  // a melee weapon: side swing, overhead chop
    engine::AnimationClip* throwGrenade = nullptr;  // left-handed, the right hand keeps its weapon
    engine::AnimationClip* hit = nullptr;
    engine::AnimationClip* prepHook = nullptr;
    engine::AnimationClip* exitPrep = nullptr;
    engine::AnimationClip* throwHook = nullptr;
};

// Lengths of the strikes and the phases of the clips at which their events belong.
namespace clipmoments {
inline constexpr float kPunchLength[3] = {0.5f, 0.5f, 0.65f};
inline constexpr float kSwingLength[2] = {0.6f, 0.7f};
inline constexpr float kPunchHit[3] = {0.45f, 0.45f, 0.5f};
inline constexpr float kSwingHit[2] = {0.5f, 0.55f};
inline constexpr float kThrowRelease = 0.55f;
inline constexpr float kReloadEnd = 0.92f;
inline constexpr float kShootHook = 0.3f;
inline constexpr float kPullHook = 0.55f;
inline constexpr float kEndJump = 0.95f;
} // namespace clipmoments

BodyClips MakeBodyClips();
ArmClips MakeArmClips();

} // namespace content
