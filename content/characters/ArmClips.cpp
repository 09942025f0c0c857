/*
 * Builds the upper-body clips: held aims, kicks, reloads, strikes, the grenade throw, a flinch and
 * the grapple. Pose functions return lists of bone angles, Held, Kick, Reload and Strike lay such
 * poses on a timeline, and MakeArmClips combines the two and hands back pointers to the results.
 * Key times are fractions of the clip's length, not seconds. The hit, release and hook times come
 * from clipmoments, which the animator also uses for its events, so a pose and its event move
 * together.
 */
#include "content/characters/CharacterClips.h"
#include "content/characters/PoseClips.h"

namespace content {

using poses::Bend;
using poses::Key;
using poses::Part;
using poses::With;

namespace {

// Arms at rest, as the upper layer hands them back to the base.
std::vector<Bend> Relaxed() {
    // These are the same arm angles as Stance() in the body clips, so an arm move that ends here
    // meets the standing pose without a jump. Change both together. The right side mirrors the
    // left by flipping the sign of z, -7 against 7.
    return {
        {"LeftUpperArm", {0, 0, -7}},
        {"RightUpperArm", {0, 0, 7}},
        {"LeftLowerArm", {-10, 0, 0}},
        {"RightLowerArm", {-10, 0, 0}},
    };
}

// Fists up in front of the face.
std::vector<Bend> Guard() {
    // The punches start from and return to this pose, and it is also the bare-handed aim, so
    // editing it shifts them all.
    return {
        {"LeftUpperArm", {-35, 10, -18}},
        {"LeftLowerArm", {-115, 0, 0}},
        {"RightUpperArm", {-30, -10, 18}},
        {"RightLowerArm", {-120, 0, 0}},
        {"Spine", {6, 0, 0}},
        {"Chest", {4, 0, 0}},
        {"Head", {4, 0, 0}},
    };
}

// A melee weapon raised behind the right shoulder, both hands on the grip.
std::vector<Bend> MeleeReady() {
    return {
        {"RightUpperArm", {-25, 0, 35}}, {"RightLowerArm", {-125, 0, 0}}, {"LeftUpperArm", {-55, 45, -5}},
        {"LeftLowerArm", {-95, 0, 0}},   {"Chest", {0, 12, 0}},           {"Head", {0, -10, 0}},
    };
}

// Both arms out straight, the left hand under the right.
std::vector<Bend> Pistol() {
    return {
        {"RightUpperArm", {-86, -6, 4}}, {"RightLowerArm", {-4, 0, 0}}, {"LeftUpperArm", {-72, 32, 0}},
        {"LeftLowerArm", {-28, 0, 0}},   {"Head", {6, 0, 0}},
    };
}

// The stock at the right shoulder, the left hand forward under the barrel.
std::vector<Bend> LongGun() {
    return {
        {"RightUpperArm", {-45, 0, 30}}, {"RightLowerArm", {-52, -27, 0}}, {"RightHand", {0, 0, 0}},
        {"LeftUpperArm", {-73, 35, 0}},  {"LeftLowerArm", {-5, 0, 0}},     {"Head", {10, 0, 6}},
    };
}

engine::AnimationClip& Held(std::string name, const std::vector<Bend>& pose) {
    // One key is enough because nothing moves, and looping lets the aim last as long as the player
    // holds it.
    return poses::Build(std::move(name), 1, true, Part::UpperBody, {{0, pose}});
}

// The muzzle climbs and settles.
engine::AnimationClip& Kick(std::string name, const std::vector<Bend>& aim, const std::vector<Bend>& kick) {
    // With a length of 0.2, the kick peaks at 0.03 seconds and is back on aim at 0.14. Starting
    // and ending on the aim pose lets the clip join the held aim without a visible step.
    return poses::Build(std::move(name), 0.2f, false, Part::UpperBody,
                        {{0, aim}, {0.15f, With(aim, kick)}, {0.7f, aim}, {1, aim}});
}

// The left hand drops to the belt for a magazine, brings it up to the gun and slaps it in.
engine::AnimationClip& Reload(std::string name, const std::vector<Bend>& lowered,
                              const std::vector<Bend>& grab, const std::vector<Bend>& insert,
                              const std::vector<Bend>& aim) {
    // In a length of 1.5, the gun is down at 0.225 seconds, the hand at the belt at 0.525 and the
    // magazine at the gun at 0.975. The key at 0.75 repeats the insert pose with a small chest
    // dip, which reads as the slap. The grab and insert poses are layered on lowered, so they need
    // to give only the bones that differ.
    return poses::Build(std::move(name), 1.5f, false, Part::UpperBody,
                        {{0, aim},
                         {0.15f, lowered},
                         {0.35f, With(lowered, grab)},
                         {0.65f, With(lowered, insert)},
                         {0.75f, With(lowered, With(insert, {{"Chest", {6, 0, 0}}}))},
                         {1, aim}});
}

engine::AnimationClip& Strike(std::string name, float length, float hitAt, const std::vector<Bend>& from,
                              const std::vector<Bend>& windUp, const std::vector<Bend>& hit) {
    // The wind-up falls halfway to the hit, and the hit pose is held for a further 0.2 of the clip
    // so the blow can be seen. With hitAt at 0.4 the keys sit at 0, 0.2, 0.4, 0.6 and 1. Keep
    // hitAt above 0 and below 0.8, or the keys run into each other or past the end.
    return poses::Build(std::move(name), length, false, Part::UpperBody,
                        {{0, from}, {hitAt * 0.5f, windUp}, {hitAt, hit}, {hitAt + 0.2f, hit}, {1, from}});
}

} // namespace

ArmClips MakeArmClips() {
    ArmClips c;
    // The order is the weapon kind: bare hands 0, melee 1, pistol 2, long gun 3. The animator
    // places aim[i] at kind i, so reordering this list would give weapons the wrong hold.
    c.aim = {&Held("AimHands", Guard()), &Held("AimMelee", MeleeReady()), &Held("AimPistol", Pistol()),
             &Held("AimLongGun", LongGun())};
    // Entry 0 is the pistol and entry 1 the long gun, which the animator puts at kinds 2 and 3.
    // For the pistol the right upper arm goes from -86 to -104 and the left from -72 to -88, so
    // both hands rise together on the grip.
    c.shoot = {
        &Kick("ShootPistol", Pistol(),
              {{"RightUpperArm", {-104, -6, 4}},
               {"RightLowerArm", {-14, 0, 0}},
               {"LeftUpperArm", {-88, 32, 0}}}),
        &Kick("ShootLongGun", LongGun(),
              {{"Chest", {-6, 10, 0}}, {"RightUpperArm", {-64, -10, 22}}, {"LeftUpperArm", {-90, 30, 0}}})};

    // The head bends to 28 so the character looks down at the gun while reloading it.
    const std::vector<Bend> pistolLow = With(
        Pistol(), {{"RightUpperArm", {-40, -15, 8}}, {"RightLowerArm", {-60, 0, 0}}, {"Head", {28, 0, 0}}});
    const std::vector<Bend> longLow = With(
        LongGun(), {{"RightUpperArm", {-35, -10, 22}}, {"RightLowerArm", {-55, 0, 0}}, {"Head", {28, 0, 0}}});
    // Both guns share the belt pose; only the lowered gun and the insert pose differ between the
    // two reloads.
    const std::vector<Bend> toBelt = {{"LeftUpperArm", {12, 0, -14}}, {"LeftLowerArm", {-25, 0, 0}}};
    c.reload = {&Reload("ReloadPistol", pistolLow, toBelt,
                        {{"LeftUpperArm", {-30, 35, -5}}, {"LeftLowerArm", {-75, 0, 0}}}, Pistol()),
                &Reload("ReloadLongGun", longLow, toBelt,
                        {{"LeftUpperArm", {-45, 30, 0}}, {"LeftLowerArm", {-50, 0, 0}}}, LongGun())};

    // A right-hand punch. The chest winds up to 14 and swings through to -24, while the head turns
    // 22 the other way to keep facing the target.
    c.punch[0] = &Strike("Punch1", clipmoments::kPunchLength[0], clipmoments::kPunchHit[0], Guard(),
                         With(Guard(), {{"Chest", {4, 14, 0}}, {"RightUpperArm", {-25, -5, 25}}}),
                         With(Guard(), {{"RightUpperArm", {-88, -5, 4}},
                                        {"RightLowerArm", {-6, 0, 0}},
                                        {"Chest", {4, -24, 0}},
                                        {"Spine", {10, -8, 0}},
                                        {"Head", {4, 22, 0}}}));
    // The left-hand counterpart: x angles are kept and the signs of y and z flipped, so the arm's
    // {-88, -5, 4} becomes {-88, 5, -4}.
    c.punch[1] = &Strike("Punch2", clipmoments::kPunchLength[1], clipmoments::kPunchHit[1], Guard(),
                         With(Guard(), {{"Chest", {4, -14, 0}}, {"LeftUpperArm", {-25, 5, -25}}}),
                         With(Guard(), {{"LeftUpperArm", {-88, 5, -4}},
                                        {"LeftLowerArm", {-6, 0, 0}},
                                        {"Chest", {4, 26, 0}},
                                        {"Spine", {10, 8, 0}},
                                        {"Head", {4, -24, 0}}}));
    // The finishing blow rises instead of going straight. The spine goes from a forward bend of 14
    // to -4 as the right arm lifts to -125 with the elbow still bent.
    c.punch[2] = &Strike("Punch3", clipmoments::kPunchLength[2], clipmoments::kPunchHit[2], Guard(),
                         With(Guard(), {{"Spine", {14, 22, 0}},
                                        {"Chest", {6, 10, 0}},
                                        {"RightUpperArm", {-5, 0, 25}},
                                        {"RightLowerArm", {-95, 0, 0}}}),
                         With(Guard(), {{"Spine", {-4, -18, 0}},
                                        {"Chest", {-10, -22, 0}},
                                        {"RightUpperArm", {-125, 0, 10}},
                                        {"RightLowerArm", {-55, 0, 0}},
                                        {"Head", {-10, 30, 0}}}));

    // A sideways cut: the chest turns from 35 to -40 across the body. The hit pose is written out
    // in full rather than layered on MeleeReady(), because both arms leave the raised grip.
    c.swing[0] = &Strike("Swing1", clipmoments::kSwingLength[0], clipmoments::kSwingHit[0], MeleeReady(),
                         With(MeleeReady(), {{"Chest", {0, 35, 0}}, {"RightUpperArm", {-30, 0, 70}}}),
                         {{"Chest", {6, -40, 0}},
                          {"Spine", {8, -10, 0}},
                          {"RightUpperArm", {-85, -15, 10}},
                          {"RightLowerArm", {-8, 0, 0}},
                          {"LeftUpperArm", {-80, 45, 0}},
                          {"LeftLowerArm", {-12, 0, 0}},
                          {"Head", {0, 30, 0}}});
    // An overhead chop driven by the spine, which goes from -10 to 25 as both arms come down from
    // about -160 to about -65.
    c.swing[1] = &Strike("Swing2", clipmoments::kSwingLength[1], clipmoments::kSwingHit[1], MeleeReady(),
                         {{"RightUpperArm", {-165, 0, 12}},
                          {"RightLowerArm", {-45, 0, 0}},
                          {"LeftUpperArm", {-160, 20, -5}},
                          {"LeftLowerArm", {-50, 0, 0}},
                          {"Spine", {-10, 0, 0}}},
                         {{"RightUpperArm", {-65, -10, 8}},
                          {"RightLowerArm", {-5, 0, 0}},
                          {"LeftUpperArm", {-62, 35, 0}},
                          {"LeftLowerArm", {-10, 0, 0}},
                          {"Spine", {25, 0, 0}},
                          {"Chest", {8, 0, 0}}});

    // Overhand with the left arm; the right keeps its weapon low.
    c.throwGrenade = &poses::Build(
        "Throw", 0.8f, false, Part::UpperBody,
        {{0, Relaxed()},
         {0.35f, With(Relaxed(), {{"LeftUpperArm", {-120, 0, -60}},
                                  {"LeftLowerArm", {-95, 0, 0}},
                                  {"RightUpperArm", {-60, 0, 25}},
                                  {"Chest", {0, -25, 0}},
                                  {"Spine", {-8, 0, 0}}})},
         {clipmoments::kThrowRelease, With(Relaxed(), {{"LeftUpperArm", {-150, 0, -10}},
                                                       {"LeftLowerArm", {-10, 0, 0}},
                                                       {"RightUpperArm", {-20, 0, 20}},
                                                       {"Chest", {0, 25, 0}},
                                                       {"Spine", {15, 0, 0}}})},
         {0.8f, With(Relaxed(),
                     {{"LeftUpperArm", {-55, 20, 0}}, {"LeftLowerArm", {-20, 0, 0}}, {"Spine", {18, 0, 0}}})},
         {1, Relaxed()}});

    // The flinch reaches its peak at 0.09 seconds and takes the remaining 0.36 to ease back to
    // rest, so the blow looks sudden and the recovery slow.
    c.hit = &poses::Build("Hit", 0.45f, false, Part::UpperBody,
                          {{0, Relaxed()},
                           {0.2f,
                            {{"Spine", {-16, 0, 0}},
                             {"Chest", {-12, 0, 8}},
                             {"Head", {-22, 12, 0}},
                             {"LeftUpperArm", {12, 0, -30}},
                             {"RightUpperArm", {12, 0, 30}},
                             {"LeftLowerArm", {-35, 0, 0}},
                             {"RightLowerArm", {-35, 0, 0}}}},
                           {1, Relaxed()}});

    // The grapple: the left hand points where the hook will go, the right holds it back.
    const std::vector<Bend> hookAim = {
        {"LeftUpperArm", {-86, 18, 0}},  {"LeftLowerArm", {-4, 0, 0}}, {"RightUpperArm", {-60, 0, 55}},
        {"RightLowerArm", {-105, 0, 0}}, {"Chest", {0, 20, 0}},        {"Head", {0, -18, 0}},
    };
    // The chest is listed at zero on purpose, to undo the twist of 20 that hookAim holds.
    const std::vector<Bend> hookRelease = {
        {"LeftUpperArm", {-60, 10, -10}}, {"LeftLowerArm", {-20, 0, 0}}, {"RightUpperArm", {-110, 0, 30}},
        {"RightLowerArm", {-60, 0, 0}},   {"Chest", {0, 0, 0}},
    };
    const std::vector<Bend> hookFlung = {
        {"LeftUpperArm", {-30, 0, -15}}, {"LeftLowerArm", {-20, 0, 0}}, {"RightUpperArm", {-150, 0, 10}},
        {"RightLowerArm", {-8, 0, 0}},   {"Chest", {0, -18, 0}},        {"Spine", {10, 0, 0}},
    };
    // Both arms are overhead, as if hanging from the line.
    const std::vector<Bend> hookPull = {
        {"LeftUpperArm", {-150, 5, -8}}, {"LeftLowerArm", {-25, 0, 0}}, {"RightUpperArm", {-155, -5, 8}},
        {"RightLowerArm", {-20, 0, 0}},  {"Head", {-15, 0, 0}},
    };
    // The three grapple clips are a chain: each begins on the pose the one before it ends on.
    // Change a shared pose through its variable, or a seam will show.
    c.prepHook = &poses::Build("PrepHook", 0.4f, false, Part::UpperBody, {{0, Relaxed()}, {1, hookAim}});
    c.exitPrep = &poses::Build("ExitPrep", 0.15f, false, Part::UpperBody, {{0, hookAim}, {1, hookRelease}});
    // The keys need 0 < kShootHook < kPullHook < 1. The hanging pose is repeated at 1, so the arms
    // stay up from the pull to the end of the clip.
    c.throwHook = &poses::Build("ThrowHook", 0.8f, false, Part::UpperBody,
                                {{0, hookRelease},
                                 {clipmoments::kShootHook, hookFlung},
                                 {clipmoments::kPullHook, hookPull},
                                 {1, hookPull}});
    return c;
}

} // namespace content
