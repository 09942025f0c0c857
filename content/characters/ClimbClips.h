#pragma once
// The humanoid's climbing poses for the free climb's states: holding the face, the up, down and
// sideways cycles, and the pull-up over the top edge.
#include "engine/anim/AnimationClip.h"

namespace content {

struct ClimbClips {
    engine::AnimationClip* idle = nullptr; // hanging on the face, breathing
    engine::AnimationClip* up = nullptr;
    engine::AnimationClip* down = nullptr;
    engine::AnimationClip* left = nullptr;
    engine::AnimationClip* right = nullptr;
    engine::AnimationClip* over = nullptr; // as long as the kit's pull-up at its default pace
};

ClimbClips MakeClimbClips();

} // namespace content
