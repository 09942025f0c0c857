/*
 * Builds one looping humanoid gait clip from a cycle length and a swing angle, so one gait differs
 * from another only in the arguments passed.
 */
#include "bench/support/BenchGait.h"
#include "engine/anim/AnimationClip.h"
#include <vector>

namespace bench {

engine::AnimationClip& GaitClip(const char* name, float length, float swing) {
    using engine::EulerKey;
    // Half a cycle, the offset between the two legs: with a length of 1, the left knee peaks at
    // 0.25 and the right at 0.75.
    const float h = length / 2;
    // Two keys take a limb from one extreme to its opposite; negating the argument gives the other
    // side.
    auto swingX = [&](float from) { return std::vector<EulerKey>{{0, {from, 0, 0}}, {h, {-from, 0, 0}}}; };
    return engine::AnimationClip::Builder(name, length)
        .EulerRotation("LeftUpperLeg", swingX(swing))
        .EulerRotation("RightUpperLeg", swingX(-swing))
        .EulerRotation("LeftLowerLeg", {{0, {0, 0, 0}}, {h / 2, {swing, 0, 0}}, {h, {0, 0, 0}}})
        .EulerRotation("RightLowerLeg", {{h, {0, 0, 0}}, {h * 1.5f, {swing, 0, 0}}, {length, {0, 0, 0}}})
        .EulerRotation("LeftUpperArm", swingX(-swing * 0.6f))
        .EulerRotation("RightUpperArm", swingX(swing * 0.6f))
        .EulerRotation("LeftLowerArm", {{0, {-20, 0, 0}}})
        .EulerRotation("RightLowerArm", {{0, {-20, 0, 0}}})
        .EulerRotation("Spine", {{0, {swing * 0.1f, 0, 0}}, {h / 2, {0, 0, 0}}, {h, {swing * 0.1f, 0, 0}}})
        .Position("Hips", {{0, {0, 1.0f, 0}}, {h / 2, {0, 1.04f, 0}}, {h, {0, 1.0f, 0}}})
        .Loop()
        .Build();
}

} // namespace bench
