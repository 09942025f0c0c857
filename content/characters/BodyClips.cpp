/*
 * Builds the whole-body clips for standing, moving, jumping, falling, landing, dying, flipping and
 * gliding, which MakeBodyClips gathers for the animator's base layer. A key holds a time as a
 * fraction of the clip, a list of bone angles in degrees and, where needed, a hips position. On
 * upper arms and upper legs a negative x swings the limb forward; knees bend with positive x and
 * elbows with negative x. The walk, run and fall are written for one side only and get their other
 * half by mirroring. Several clips end on a pose that suits the state the animator plays next.
 */
#include "content/characters/CharacterClips.h"
#include "content/characters/PoseClips.h"

namespace content {

using poses::Bend;
using poses::Key;
using poses::kHipsHeight;
using poses::Part;

namespace {

// All five idles share this length, so they stay in step while the pose tree fades from one to
// another.
constexpr float kIdleLength = 2.4f;

// Arms hanging relaxed, feet a little apart.
std::vector<Bend> Stance(const std::vector<Bend>& extra = {}) {
    // Each foot rolls against its leg, 3 against -3, so the soles stay flat although the legs are
    // spread. An idle that widens the stance has to change both, as the hands-on-hips pose does
    // with 6.
    std::vector<Bend> b = {
        {"LeftUpperArm", {0, 0, -7}},   {"RightUpperArm", {0, 0, 7}}, {"LeftLowerArm", {-10, 0, 0}},
        {"RightLowerArm", {-10, 0, 0}}, {"LeftUpperLeg", {0, 0, -3}}, {"RightUpperLeg", {0, 0, 3}},
        {"LeftFoot", {0, 0, 3}},        {"RightFoot", {0, 0, -3}},
    };
    // The extra bends are layered on last, so a caller can change single bones and keep the rest
    // of the stance.
    return poses::With(std::move(b), extra);
}

// The pose is layered on the stance and the breathing on that pose, so breathe needs only the
// bones that move.
engine::AnimationClip& Idle(std::string name, std::vector<Bend> pose, std::vector<Bend> breathe) {
    const std::vector<Bend> in = Stance(pose);
    const std::vector<Bend> out = poses::With(in, breathe);
    // Only the two extremes are given. As the clip loops, the second half returns from the breath
    // at 1.2 seconds to the pose at 0. The hips sink by 0.006 with the breath so the body does not
    // look frozen.
    return poses::Build(std::move(name), kIdleLength, true, Part::WholeBody,
                        {{0, in}, {0.5f, out, {0, kHipsHeight - 0.006f, 0}}});
}

engine::AnimationClip& Wave() {
    // Eight keys 0.3 seconds apart swing the forearm between 30 and -10, giving four waves in a
    // loop. The count must stay even: key 7 is at -10 and wraps round to key 0 at 30, so the
    // rhythm carries on across the loop.
    std::vector<Key> keys;
    for (int i = 0; i < 8; ++i)
        keys.push_back({i / 8.0f, Stance({{"RightUpperArm", {-10, 0, 150}},
                                          {"RightLowerArm", {0, 0, i % 2 ? -10.0f : 30.0f}},
                                          {"Head", {-4, 12, 6}},
                                          {"Chest", {-3, 0, -3}}})});
    return poses::Build("IdleWave", kIdleLength, true, Part::WholeBody, keys);
}

// Heel strike of the left foot, then the left leg under the body with the right swinging through.
engine::AnimationClip& Walk() {
    // The arms counter the legs: with the left leg forward at -24, the left arm is back at 20 and
    // the right arm forward at -22. The hips are lowest here, at 0.945, because the legs are
    // spread.
    const Key strike{0,
                     {{"LeftUpperLeg", {-24, 0, 0}},
                      {"LeftLowerLeg", {4, 0, 0}},
                      {"RightUpperLeg", {18, 0, 0}},
                      {"RightLowerLeg", {22, 0, 0}},
                      {"LeftUpperArm", {20, 0, -6}},
                      {"LeftLowerArm", {-12, 0, 0}},
                      {"RightUpperArm", {-22, 0, 6}},
                      {"RightLowerArm", {-30, 0, 0}},
                      {"Spine", {4, 0, 0}},
                      {"Chest", {0, -5, 0}}},
                     {0, 0.945f, 0}};
    // The hips rise to 0.985 over the nearly straight left leg. The right knee bends to 45 so that
    // the foot clears the ground as it swings through.
    const Key passing{0.25f,
                      {{"LeftUpperLeg", {-2, 0, 0}},
                       {"LeftLowerLeg", {6, 0, 0}},
                       {"LeftFoot", {-4, 0, 0}},
                       {"RightUpperLeg", {-8, 0, 0}},
                       {"RightLowerLeg", {45, 0, 0}},
                       {"RightFoot", {-20, 0, 0}},
                       {"LeftUpperArm", {0, 0, -6}},
                       {"LeftLowerArm", {-15, 0, 0}},
                       {"RightUpperArm", {0, 0, 6}},
                       {"RightLowerArm", {-18, 0, 0}},
                       {"Spine", {4, 0, 0}}},
                      {0, 0.985f, 0}};
    // The two keys cover one step, half the cycle; the mirrored half supplies the other foot. A
    // step therefore takes 0.475 seconds, and source keys must stay below 0.5 to leave room for
    // their mirrored copies.
    return poses::Build("Walk", 0.95f, true, Part::WholeBody, poses::WithMirroredHalf({strike, passing}));
}

// Contact, the stance leg loaded under the body, then the push into the flight.
engine::AnimationClip& Run() {
    // The head tips back by 8 against the spine's 12, so the runner keeps looking ahead.
    const std::vector<Bend> lean = {{"Spine", {12, 0, 0}}, {"Head", {-8, 0, 0}}};
    // This appends the lean instead of merging it, so the run's keys must not list Spine or Head
    // themselves, or that bone would appear twice in one pose.
    auto with = [&](std::vector<Bend> b) {
        b.insert(b.end(), lean.begin(), lean.end());
        return b;
    };
    const Key contact{0,
                      with({{"LeftUpperLeg", {-32, 0, 0}},
                            {"LeftLowerLeg", {15, 0, 0}},
                            {"LeftFoot", {-5, 0, 0}},
                            {"RightUpperLeg", {25, 0, 0}},
                            {"RightLowerLeg", {80, 0, 0}},
                            {"RightFoot", {20, 0, 0}},
                            {"LeftUpperArm", {40, 0, -8}},
                            {"LeftLowerArm", {-75, 0, 0}},
                            {"RightUpperArm", {-50, 0, 8}},
                            {"RightLowerArm", {-100, 0, 0}},
                            {"Chest", {0, -9, 0}}}),
                      {0, 0.91f, 0}};
    // The lowest point of the stride: the hips drop from 0.91 to 0.86 as the left knee takes the
    // weight, while the right heel folds up to 115 to swing through quickly.
    const Key stance{0.15f,
                     with({{"LeftUpperLeg", {0, 0, 0}},
                           {"LeftLowerLeg", {35, 0, 0}},
                           {"LeftFoot", {-20, 0, 0}},
                           {"RightUpperLeg", {-25, 0, 0}},
                           {"RightLowerLeg", {115, 0, 0}},
                           {"RightFoot", {-10, 0, 0}},
                           {"LeftUpperArm", {10, 0, -8}},
                           {"LeftLowerArm", {-85, 0, 0}},
                           {"RightUpperArm", {-15, 0, 8}},
                           {"RightLowerArm", {-90, 0, 0}},
                           {"Chest", {0, -3, 0}}}),
                     {0, 0.86f, 0}};
    // Both feet are off the ground, so the hips are at their highest, 0.97. The left leg trails at
    // 30 and the right reaches forward at -55, ready for the mirrored contact at 0.5.
    const Key flight{0.3f,
                     with({{"LeftUpperLeg", {30, 0, 0}},
                           {"LeftLowerLeg", {35, 0, 0}},
                           {"LeftFoot", {25, 0, 0}},
                           {"RightUpperLeg", {-55, 0, 0}},
                           {"RightLowerLeg", {70, 0, 0}},
                           {"RightFoot", {-5, 0, 0}},
                           {"LeftUpperArm", {-25, 0, -8}},
                           {"LeftLowerArm", {-95, 0, 0}},
                           {"RightUpperArm", {25, 0, 8}},
                           {"RightLowerArm", {-75, 0, 0}},
                           {"Chest", {0, 5, 0}}}),
                     {0, 0.97f, 0}};
    // A step takes 0.34 seconds. Contact falls at 0 and its mirror at 0.5, the same places where
    // the animator raises its footstep events, so moving the contact key would put the sound out
    // of step.
    return poses::Build("Run", 0.68f, true, Part::WholeBody,
                        poses::WithMirroredHalf({contact, stance, flight}));
}

engine::AnimationClip& Jump() {
    // The arms are already swinging forward at the first key, so the jump reads at once with no
    // crouch to delay it.
    const std::vector<Bend> push = {
        {"LeftUpperLeg", {-10, 0, 0}}, {"LeftLowerLeg", {20, 0, 0}},    {"RightUpperLeg", {5, 0, 0}},
        {"RightLowerLeg", {25, 0, 0}}, {"LeftUpperArm", {-70, 0, -12}}, {"RightUpperArm", {-70, 0, 12}},
        {"LeftLowerArm", {-25, 0, 0}}, {"RightLowerArm", {-25, 0, 0}},  {"Spine", {4, 0, 0}},
    };
    const std::vector<Bend> rise = {
        {"LeftUpperLeg", {-55, 0, 0}},
        {"LeftLowerLeg", {85, 0, 0}},
        {"LeftFoot", {15, 0, 0}},
        {"RightUpperLeg", {10, 0, 0}},
        {"RightLowerLeg", {35, 0, 0}},
        {"RightFoot", {20, 0, 0}},
        {"LeftUpperArm", {-140, 0, -25}},
        {"RightUpperArm", {-130, 0, 30}},
        {"LeftLowerArm", {-20, 0, 0}},
        {"RightLowerArm", {-25, 0, 0}},
        {"Head", {-8, 0, 0}},
    };
    // The tuck has both knees bent and the arms lower than in the rise, which prepares the blend
    // into the fall.
    const std::vector<Bend> tuck = {
        {"LeftUpperLeg", {-60, 0, 0}},
        {"LeftLowerLeg", {95, 0, 0}},
        {"LeftFoot", {15, 0, 0}},
        {"RightUpperLeg", {-25, 0, 0}},
        {"RightLowerLeg", {80, 0, 0}},
        {"RightFoot", {15, 0, 0}},
        {"LeftUpperArm", {-95, 0, -35}},
        {"RightUpperArm", {-90, 0, 35}},
        {"LeftLowerArm", {-35, 0, 0}},
        {"RightLowerArm", {-35, 0, 0}},
        {"Spine", {8, 0, 0}},
    };
    // The rise is reached at 0.18 seconds. The tuck comes at the very end, at 0.6, and the
    // animator may cut to the fall or the landing before then.
    return poses::Build("Jump", 0.6f, false, Part::WholeBody, {{0, push}, {0.3f, rise}, {1, tuck}});
}

engine::AnimationClip& Fall() {
    const Key a{0,
                {{"LeftUpperLeg", {-55, 0, -8}},
                 {"LeftLowerLeg", {75, 0, 0}},
                 {"RightUpperLeg", {-15, 0, 8}},
                 {"RightLowerLeg", {40, 0, 0}},
                 {"LeftFoot", {10, 0, 0}},
                 {"RightFoot", {20, 0, 0}},
                 {"LeftUpperArm", {-150, 0, -35}},
                 {"RightUpperArm", {-115, 0, 50}},
                 {"LeftLowerArm", {-25, 0, 0}},
                 {"RightLowerArm", {-40, 0, 0}},
                 {"Spine", {-10, 0, 0}},
                 {"Head", {20, 0, 0}}}};
    // The second key is the first with left and right exchanged, so the looping clip pedals the
    // legs and waves the arms without a seam.
    Key b = poses::Mirror(a, 0.5f);
    return poses::Build("Fall", 0.9f, true, Part::WholeBody, {a, b});
}

engine::AnimationClip& Land() {
    // The feet bend back by 40 to stay near flat under the deeply bent knees, and the head lifts
    // by 20 against the forward lean of the spine and chest.
    const std::vector<Bend> squat = {
        {"LeftUpperLeg", {-55, 0, -5}},  {"LeftLowerLeg", {95, 0, 0}},
        {"LeftFoot", {-40, 0, 5}},       {"RightUpperLeg", {-50, 0, 5}},
        {"RightLowerLeg", {90, 0, 0}},   {"RightFoot", {-40, 0, -5}},
        {"Spine", {22, 0, 0}},           {"Chest", {8, 0, 0}},
        {"Head", {-20, 0, 0}},           {"LeftUpperArm", {-35, 0, -25}},
        {"RightUpperArm", {-35, 0, 25}}, {"LeftLowerArm", {-30, 0, 0}},
        {"RightLowerArm", {-30, 0, 0}},
    };
    // The clip opens already in the squat, because the short blend from the fall provides the way
    // down. The hips give a little more, from 0.70 to 0.68 by 0.08 seconds, then the body rises to
    // the plain stance that the idle starts from.
    return poses::Build("Land", 0.4f, false, Part::WholeBody,
                        {{0, squat, {0, 0.70f, 0}}, {0.2f, squat, {0, 0.68f, 0}}, {1, Stance()}});
}

// Knocked backwards: the knees give, the body goes over onto its back and settles.
engine::AnimationClip& Die() {
    // The blow bends the upper body back while the hips are still nearly upright and have moved
    // only 0.05 backwards; the knees begin to give.
    const Key hit{0.18f,
                  {{"Hips", {-12, 0, 0}},
                   {"Spine", {-15, 0, 0}},
                   {"Chest", {-10, 0, 0}},
                   {"Head", {-25, 0, 0}},
                   {"LeftUpperArm", {-40, 0, -55}},
                   {"RightUpperArm", {-45, 0, 50}},
                   {"LeftLowerArm", {-30, 0, 0}},
                   {"RightLowerArm", {-35, 0, 0}},
                   {"LeftUpperLeg", {-20, 0, 0}},
                   {"LeftLowerLeg", {40, 0, 0}},
                   {"RightUpperLeg", {-10, 0, 0}},
                   {"RightLowerLeg", {30, 0, 0}}},
                  {0, 0.86f, -0.05f}};
    // By 0.6 seconds the hips have tipped to -55 and dropped to 0.48, and they travel backwards as
    // they go, so the body topples rather than spinning on the spot.
    const Key falling{0.5f,
                      {{"Hips", {-55, 0, 0}},
                       {"Spine", {-5, 0, 0}},
                       {"Head", {-15, 0, 0}},
                       {"LeftUpperArm", {-110, 0, -45}},
                       {"RightUpperArm", {-100, 0, 50}},
                       {"LeftLowerArm", {-20, 0, 0}},
                       {"RightLowerArm", {-25, 0, 0}},
                       {"LeftUpperLeg", {-40, 0, -5}},
                       {"LeftLowerLeg", {45, 0, 0}},
                       {"RightUpperLeg", {-25, 0, 5}},
                       {"RightLowerLeg", {30, 0, 0}}},
                      {0, 0.48f, -0.45f}};
    // The hips turn of -88 lays the body on its back. The limbs differ from side to side so that
    // it does not look posed.
    const std::vector<Bend> down = {
        {"Hips", {-88, 0, 0}},           {"Spine", {-2, 0, 0}},           {"Head", {-5, 25, 0}},
        {"LeftUpperArm", {-15, 0, -75}}, {"RightUpperArm", {-10, 0, 80}}, {"LeftLowerArm", {-20, 0, 0}},
        {"RightLowerArm", {-15, 0, 0}},  {"LeftUpperLeg", {-8, 0, -10}},  {"LeftLowerLeg", {15, 0, 0}},
        {"RightUpperLeg", {-20, 0, 8}},  {"RightLowerLeg", {35, 0, 0}},   {"LeftFoot", {25, 0, 0}},
        {"RightFoot", {20, 0, 0}},
    };
    // The hips touch down at 0.13, bounce to 0.17 and come back to 0.13, all in the same pose.
    // That small bump is what shows the weight of the fall.
    return poses::Build("Die", 1.2f, false, Part::WholeBody,
                        {{0, Stance()},
                         hit,
                         falling,
                         {0.75f, down, {0, 0.13f, -0.78f}},
                         {0.85f, down, {0, 0.17f, -0.78f}},
                         {1, down, {0, 0.13f, -0.78f}}});
}

// A tucked front flip round the hips, opening out into a fall.
engine::AnimationClip& JumpDouble() {
    const std::vector<Bend> tucked = {
        {"LeftUpperLeg", {-105, 0, -5}},
        {"LeftLowerLeg", {125, 0, 0}},
        {"RightUpperLeg", {-100, 0, 5}},
        {"RightLowerLeg", {120, 0, 0}},
        {"LeftUpperArm", {-55, 0, -10}},
        {"RightUpperArm", {-55, 0, 10}},
        {"LeftLowerArm", {-70, 0, 0}},
        {"RightLowerArm", {-70, 0, 0}},
        {"Spine", {20, 0, 0}},
        {"Chest", {10, 0, 0}},
        {"Head", {15, 0, 0}},
    };
    std::vector<Key> keys;
    // The flip is cut into quarter turns: the hips stand at 0, 90, 180, 270 and 360 degrees at
    // times 0.05, 0.23, 0.41, 0.59 and 0.77. The steps between are needed because 0 and 360 are
    // the same orientation, so those two keys alone would describe no turn.
    for (int i = 0; i <= 4; ++i) {
        std::vector<Bend> b = tucked;
        // The tucked pose leaves out the hips, so this adds the turn without listing the bone
        // twice.
        b.push_back({"Hips", {90.0f * float(i), 0, 0}});
        keys.push_back({0.05f + 0.18f * float(i), b, {0, kHipsHeight + 0.1f, 0}});
    }
    // The arms-up opening goes in front of the loop's keys to keep the list in time order.
    keys.insert(keys.begin(), Key{0, {{"LeftUpperArm", {-120, 0, -20}}, {"RightUpperArm", {-120, 0, 20}}}});
    // By now the turn has come full circle, so the last key needs no hips angle and just opens the
    // limbs towards the fall.
    keys.push_back({1,
                    {{"LeftUpperLeg", {-30, 0, -5}},
                     {"LeftLowerLeg", {45, 0, 0}},
                     {"RightUpperLeg", {-10, 0, 5}},
                     {"RightLowerLeg", {30, 0, 0}},
                     {"LeftUpperArm", {-40, 0, -60}},
                     {"RightUpperArm", {-40, 0, 60}}}});
    return poses::Build("JumpDouble", 0.7f, false, Part::WholeBody, keys);
}

// Into the glide: the body tips forward, arms spread like wings, legs trailing.
engine::AnimationClip& Glide() {
    // The head bends back by 55 against the hips' 72, so the glider looks where it is going
    // instead of at the ground.
    const std::vector<Bend> spread = {
        {"Hips", {72, 0, 0}},          {"Head", {-55, 0, 0}},         {"Chest", {-6, 0, 0}},
        {"LeftUpperArm", {8, 0, -88}}, {"RightUpperArm", {8, 0, 88}}, {"LeftLowerArm", {0, 0, 5}},
        {"RightLowerArm", {0, 0, -5}}, {"LeftUpperLeg", {6, 0, -10}}, {"RightUpperLeg", {6, 0, 10}},
        {"LeftLowerLeg", {15, 0, 0}},  {"RightLowerLeg", {15, 0, 0}}, {"LeftFoot", {35, 0, 0}},
        {"RightFoot", {35, 0, 0}},
    };
    // The first key keeps the body upright with the arms already half out, so the arms lead and
    // the tilt follows within the half second.
    return poses::Build(
        "Glide", 0.5f, false, Part::WholeBody,
        {{0, {{"LeftUpperArm", {-30, 0, -60}}, {"RightUpperArm", {-30, 0, 60}}}}, {1, spread}});
}

} // namespace

// The array index is the pose number the animator's idle tree selects by, so the order of the
// idles matters. idle[0] also serves as the standing end of the locomotion tree, so a change to it
// shows in both.
BodyClips MakeBodyClips() {
    BodyClips c;
    c.idle[0] = &Idle("Idle", {},
                      {{"Chest", {-2, 0, 0}}, {"LeftUpperArm", {0, 0, -9}}, {"RightUpperArm", {0, 0, 9}}});
    // Only the chest moves with the breath, since swinging the upper arms would pull the hands off
    // the hips.
    c.idle[1] = &Idle("IdleHandsOnHips",
                      {{"LeftUpperArm", {15, 0, -45}},
                       {"LeftLowerArm", {0, 0, 95}},
                       {"RightUpperArm", {15, 0, 45}},
                       {"RightLowerArm", {0, 0, -95}},
                       {"LeftUpperLeg", {0, 0, -6}},
                       {"RightUpperLeg", {0, 0, 6}},
                       {"LeftFoot", {0, 0, 6}},
                       {"RightFoot", {0, 0, -6}},
                       {"Chest", {-4, 0, 0}},
                       {"Head", {-4, 0, 0}}},
                      {{"Chest", {-7, 0, 0}}});
    c.idle[2] = &Idle("IdleArmsCrossed",
                      {{"LeftUpperArm", {-18, 0, -10}},
                       {"LeftLowerArm", {-95, 70, 0}},
                       {"RightUpperArm", {-22, 0, 10}},
                       {"RightLowerArm", {-105, -70, 0}},
                       {"Head", {3, 0, 5}},
                       {"RightUpperLeg", {-4, 0, 5}},
                       {"RightLowerLeg", {8, 0, 0}}},
                      {{"Head", {3, 0, 8}}});
    c.idle[3] = &Wave();
    // Here the breathing part carries the look: the head goes from -30 to 30 and back once a loop,
    // and the chest follows by 6 each way.
    c.idle[4] = &Idle("IdleLookAround",
                      {{"LeftUpperArm", {15, 0, -45}},
                       {"LeftLowerArm", {0, 0, 95}},
                       {"LeftUpperLeg", {-8, 0, -6}},
                       {"LeftLowerLeg", {14, 0, 0}},
                       {"Head", {0, -30, 0}},
                       {"Chest", {0, -6, 0}}},
                      {{"Head", {0, 30, 0}}, {"Chest", {0, 6, 0}}});
    c.walk = &Walk();
    c.run = &Run();
    c.jump = &Jump();
    c.fall = &Fall();
    c.land = &Land();
    c.die = &Die();
    c.jumpDouble = &JumpDouble();
    c.glide = &Glide();
    return c;
}

} // namespace content
