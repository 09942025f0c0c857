/*
 * Builds the climbing clips out of lists of joint angles. The cycles on the face start from one
 * hanging pose and name just the joints that differ, so a change to that pose shifts them
 * together. Key times are phases from 0 to 1, which the length given to the build call stretches
 * into seconds. Up and down describe half a cycle and get the other half by mirroring, and left is
 * the mirror of right. The pull-up over the edge leaves the hanging pose after its first key and
 * is the one clip that does not loop.
 */
#include "content/characters/ClimbClips.h"
#include "content/characters/PoseClips.h"

namespace content {

using poses::Bend;
using poses::Key;
using poses::kHipsHeight;
using poses::Part;

namespace {

// The face is a hand's breadth in front of the body: hands on it above the head, a knee
// raised with that foot on it, the head tipped back to look up.
std::vector<Bend> Hang(const std::vector<Bend>& changes = {}) {
    // A change replaces the base's entry for that joint, so it must hold the full angle and not an
    // offset: -160 for the right upper arm in the upward reach is 10 degrees past the -150 here.
    // Negative x lifts an arm or thigh forward, and positive x on a lower leg folds the knee.
    return poses::With(
        {
            {"RightUpperArm", {-150, 0, 12}},
            {"RightLowerArm", {-25, 0, 0}},
            {"LeftUpperArm", {-128, 0, -14}},
            {"LeftLowerArm", {-45, 0, 0}},
            {"LeftUpperLeg", {-55, 0, -6}},
            {"LeftLowerLeg", {75, 0, 0}},
            {"LeftFoot", {-15, 0, 0}},
            {"RightUpperLeg", {-20, 0, 6}},
            {"RightLowerLeg", {40, 0, 0}},
            {"RightFoot", {-10, 0, 0}},
            {"Spine", {8, 0, 0}},
            {"Head", {-18, 0, 0}},
        },
        changes);
}

engine::AnimationClip& Idle() {
    // Breathing is just a chest tipped back 3 degrees and hips 0.01 lower at half time; the loop
    // leads back to the first key.
    return poses::Build("ClimbIdle", 2.2f, true, Part::WholeBody,
                        {{0, Hang()}, {0.5f, Hang({{"Chest", {-3, 0, 0}}}), {0, kHipsHeight - 0.01f, 0}}});
}

// Reach with the right hand while the left leg pushes, then the same on the other side.
engine::AnimationClip& Up() {
    // The reaching arm is nearly straight here, with the elbow at -10, so that the next key has
    // something to pull in.
    const Key reach{0, Hang({{"RightUpperArm", {-160, 0, 10}}, {"RightLowerArm", {-10, 0, 0}}})};
    // The right elbow folds from -10 to -65 while the left knee opens from 75 to 30, which is what
    // the 0.04 rise of the hips stands for. The left arm and right knee already lift, ready to
    // lead the mirrored half.
    const Key pull{0.25f,
                   Hang({{"RightUpperArm", {-125, 0, 12}},
                         {"RightLowerArm", {-65, 0, 0}},
                         {"LeftUpperArm", {-145, 0, -12}},
                         {"LeftLowerArm", {-30, 0, 0}},
                         {"LeftUpperLeg", {-25, 0, -6}},
                         {"LeftLowerLeg", {30, 0, 0}},
                         {"RightUpperLeg", {-45, 0, 6}},
                         {"RightLowerLeg", {80, 0, 0}},
                         {"Spine", {4, 0, 0}}}),
                   {0, kHipsHeight + 0.04f, 0}};
    // The keys at 0 and 0.25 come again with sides swapped in the second half, so keys given here
    // must stay below 0.5.
    return poses::Build("ClimbUp", 0.9f, true, Part::WholeBody, poses::WithMirroredHalf({reach, pull}));
}

// A foot feels for the next hold below while the hands come down one after the other.
engine::AnimationClip& Down() {
    // Laid over both keys last, so it wins over the hanging pose's upward look: the head goes from
    // -18 to 15. Both bends turn about x alone, so mirroring leaves them as they are.
    const std::vector<Bend> lookDown = {{"Head", {15, 0, 0}}, {"Spine", {12, 0, 0}}};
    // The right leg hangs almost straight to find the hold while the folded left one, its knee at
    // 85, carries the body. The hips drop by 0.04 to match.
    const Key step{0,
                   poses::With(Hang({{"RightUpperLeg", {-8, 0, 8}},
                                     {"RightLowerLeg", {12, 0, 0}},
                                     {"RightFoot", {10, 0, 0}},
                                     {"LeftUpperLeg", {-65, 0, -6}},
                                     {"LeftLowerLeg", {85, 0, 0}},
                                     {"LeftUpperArm", {-110, 0, -14}},
                                     {"LeftLowerArm", {-70, 0, 0}}}),
                               lookDown),
                   {0, kHipsHeight - 0.04f, 0}};
    // Both upper arms pass the same height here, so neither hand leads when the sides swap.
    const Key shift{0.25f, poses::With(Hang({{"RightUpperArm", {-135, 0, 12}},
                                             {"RightLowerArm", {-50, 0, 0}},
                                             {"LeftUpperArm", {-135, 0, -12}},
                                             {"LeftLowerArm", {-45, 0, 0}},
                                             {"LeftUpperLeg", {-35, 0, -6}},
                                             {"LeftLowerLeg", {50, 0, 0}}}),
                                       lookDown)};
    return poses::Build("ClimbDown", 1.0f, true, Part::WholeBody, poses::WithMirroredHalf({step, shift}));
}

// To the right: the right hand and foot reach out, the left ones follow.
std::vector<Key> RightKeys() {
    // The z angles do the sideways work: 45 on the right arm and 22 on the right leg open that
    // side, and the head turns 25 degrees the way the body goes.
    const std::vector<Bend> spread = Hang({{"RightUpperArm", {-125, 0, 45}},
                                           {"RightLowerArm", {-20, 0, 0}},
                                           {"LeftUpperArm", {-135, 0, -8}},
                                           {"RightUpperLeg", {-30, 0, 22}},
                                           {"RightLowerLeg", {45, 0, 0}},
                                           {"LeftUpperLeg", {-35, 0, -2}},
                                           {"LeftLowerLeg", {50, 0, 0}},
                                           {"Head", {-12, 25, 0}}});
    // The left arm's z changes from -8 to 10 and the left leg's from -2 to 8, which swings them
    // across after the right side.
    const std::vector<Bend> gather = Hang({{"RightUpperArm", {-140, 0, 18}},
                                           {"RightLowerArm", {-35, 0, 0}},
                                           {"LeftUpperArm", {-140, 0, 10}},
                                           {"LeftLowerArm", {-40, 0, 0}},
                                           {"RightUpperLeg", {-40, 0, 8}},
                                           {"RightLowerLeg", {60, 0, 0}},
                                           {"LeftUpperLeg", {-40, 0, 8}},
                                           {"LeftLowerLeg", {60, 0, 0}},
                                           {"Head", {-12, 10, 0}}});
    // First and last keys are equal, so the loop closes without a jump. The hips stay right of
    // centre, swaying between 0.04 and 0.08.
    return {{0, spread, {0.04f, kHipsHeight, 0}},
            {0.5f, gather, {0.08f, kHipsHeight + 0.02f, 0}},
            {1, spread, {0.04f, kHipsHeight, 0}}};
}

engine::AnimationClip& Right() {
    return poses::Build("ClimbRight", 1.0f, true, Part::WholeBody, RightKeys());
}

engine::AnimationClip& Left() {
    // Mirroring the same keys keeps both directions equal in timing and reach; an edit to the
    // right-hand keys changes this clip too.
    std::vector<Key> keys;
    for (const Key& k : RightKeys())
        keys.push_back(poses::Mirror(k));
    return poses::Build("ClimbLeft", 1.0f, true, Part::WholeBody, keys);
}

// Over the top edge: hanging, the arms pull the chest up to the edge, press down with a knee
// onto the roof, then the body steps over and stands. The kit lifts the body for the first
// three fifths and moves it over the roof for the rest.
engine::AnimationClip& Over() {
    // The left arm rises to -148, level with the right one's -150, as both hands now hold the
    // edge.
    const Key hang{0, Hang({{"LeftUpperArm", {-148, 0, -12}}, {"LeftLowerArm", {-25, 0, 0}}})};
    // From here on the keys are complete poses, not changes to the hang. The upper arms come down
    // to -60 and the elbows fold to -110, which brings the chest up to the hands.
    const Key pull{0.3f,
                   {{"RightUpperArm", {-60, 0, 20}},
                    {"RightLowerArm", {-110, 0, 0}},
                    {"LeftUpperArm", {-60, 0, -20}},
                    {"LeftLowerArm", {-110, 0, 0}},
                    {"LeftUpperLeg", {-30, 0, -4}},
                    {"LeftLowerLeg", {60, 0, 0}},
                    {"RightUpperLeg", {-10, 0, 4}},
                    {"RightLowerLeg", {30, 0, 0}},
                    {"Spine", {15, 0, 0}},
                    {"Head", {-10, 0, 0}}}};
    // Set at 0.55, just before the kit's lift ends at 0.6, so the knee is up by the time the body
    // starts to move over the roof.
    const Key press{0.55f,
                    {{"RightUpperArm", {-20, 0, 15}},
                     {"RightLowerArm", {-20, 0, 0}},
                     {"LeftUpperArm", {-20, 0, -15}},
                     {"LeftLowerArm", {-20, 0, 0}},
                     {"LeftUpperLeg", {-95, 0, -4}},
                     {"LeftLowerLeg", {120, 0, 0}},
                     {"LeftFoot", {-20, 0, 0}},
                     {"RightUpperLeg", {-10, 0, 4}},
                     {"RightLowerLeg", {25, 0, 0}},
                     {"Spine", {35, 0, 0}},
                     {"Chest", {8, 0, 0}},
                     {"Head", {-15, 0, 0}}},
                    {0, kHipsHeight - 0.05f, 0}};
    // The right leg now swings through, its thigh at -70, while the hips stay 0.08 low until the
    // last key straightens the body.
    const Key step{0.8f,
                   {{"RightUpperArm", {-30, 0, 12}},
                    {"RightLowerArm", {-30, 0, 0}},
                    {"LeftUpperArm", {-30, 0, -12}},
                    {"LeftLowerArm", {-30, 0, 0}},
                    {"LeftUpperLeg", {-40, 0, -4}},
                    {"LeftLowerLeg", {55, 0, 0}},
                    {"RightUpperLeg", {-70, 0, 4}},
                    {"RightLowerLeg", {100, 0, 0}},
                    {"Spine", {20, 0, 0}}},
                   {0, kHipsHeight - 0.08f, 0}};
    const Key stand{1,
                    {{"LeftUpperArm", {0, 0, -7}},
                     {"RightUpperArm", {0, 0, 7}},
                     {"LeftLowerArm", {-10, 0, 0}},
                     {"RightLowerArm", {-10, 0, 0}},
                     {"LeftUpperLeg", {0, 0, -3}},
                     {"RightUpperLeg", {0, 0, 3}}}};
    return poses::Build("ClimbOver", 1.0f, false, Part::WholeBody, {hang, pull, press, step, stand});
}

} // namespace

// The struct holds plain pointers and owns no clip. A field added to it stays null until it gets a
// line here.
ClimbClips MakeClimbClips() {
    ClimbClips c;
    c.idle = &Idle();
    c.up = &Up();
    c.down = &Down();
    c.left = &Left();
    c.right = &Right();
    c.over = &Over();
    return c;
}

} // namespace content
