/*
 * Builds a person from primitive shapes hung on a tree of empty bone objects. BuildHumanoid goes
 * from the armature through hips, spine and chest to the head, then passes the chest to Arm and
 * the hips to Leg. The helpers create a bone first and hang pieces on it afterwards. Bones below
 * the armature get a position but no scale, while pieces carry size and colour, so a stretched
 * piece does not distort the limbs further down. Offsets are local to the parent bone and written
 * for height 1.
 */
#include "content/characters/HumanoidBody.h"
#include "content/characters/PoseClips.h"
#include "content/characters/SharedParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include <string>

namespace content {

namespace {

using engine::PrimitiveType;
using engine::Vector3;

// The name goes in exactly as given because animation tracks address bones by name; PoseClips, for
// one, writes a track for "Hips". The position is relative to the parent, so moving a bone moves
// everything below it.
engine::Transform& Bone(const char* name, engine::Transform& parent, const Vector3& at) {
    engine::Transform& t = engine::GameObject::Create(name, parent.GetGameObject()).GetTransform();
    t.SetLocalPosition(at);
    return t;
}

// One visible piece on a bone; pieces are named apart from the bones so nothing binds to them.
engine::GameObject& Piece(PrimitiveType type, engine::Transform& bone, const std::string& name,
                          const Vector3& at, const Vector3& size, const engine::Color& color,
                          const Vector3& degrees = {0, 0, 0}) {
    // The bone's name comes first: "Sleeve" on "LeftUpperArm" becomes "LeftUpperArmSleeve", which
    // also keeps the left and right pieces distinct.
    return AddShape(type, bone, bone.GetGameObject().Name() + name, at, size, color, degrees);
}

constexpr engine::Color kEyes{0.08f, 0.07f, 0.07f, 1};

// The neck, face and ears are the same for every look apart from the skin colour; the switch at
// the end then adds what sits on top. All pieces hang directly on the head bone, so they turn with
// it as one.
void Head(engine::Transform& head, const CharacterLook& look) {
    Piece(PrimitiveType::Cylinder, head, "Neck", {0, 0.03f, 0}, {0.085f, 0.05f, 0.085f}, look.skin);
    Piece(PrimitiveType::Sphere, head, "Skull", {0, 0.15f, 0.005f}, {0.22f, 0.26f, 0.24f}, look.skin);
    Piece(PrimitiveType::Sphere, head, "Nose", {0, 0.13f, 0.115f}, {0.035f, 0.045f, 0.04f}, look.skin);
    // The body faces +z with +x on its right, so -1 is the left side.
    for (float side : {-1.0f, 1.0f}) {
        Piece(PrimitiveType::Sphere, head, side < 0 ? "LeftEye" : "RightEye", {side * 0.045f, 0.165f, 0.1f},
              {0.032f, 0.036f, 0.025f}, kEyes);
        Piece(PrimitiveType::Sphere, head, side < 0 ? "LeftEar" : "RightEar", {side * 0.105f, 0.145f, 0},
              {0.03f, 0.06f, 0.045f}, look.skin);
    }
    // ShortHair, LongHair, Cap and Fedora put this under whatever else they add. Beanie and
    // HardHat leave it out, so look.hair has no effect with those two.
    auto hair = [&] {
        Piece(PrimitiveType::Sphere, head, "Hair", {0, 0.2f, -0.012f}, {0.225f, 0.17f, 0.245f}, look.hair);
    };
    // There is no default case: a new Headwear value leaves the head bald until it gets a case
    // here.
    switch (look.headwear) {
    case Headwear::ShortHair:
        hair();
        break;
    case Headwear::LongHair:
        hair();
        Piece(PrimitiveType::Capsule, head, "Ponytail", {0, 0.1f, -0.12f}, {0.09f, 0.1f, 0.07f}, look.hair,
              {-20, 0, 0});
        Piece(PrimitiveType::Sphere, head, "HairSides", {0, 0.12f, -0.03f}, {0.23f, 0.16f, 0.2f}, look.hair);
        break;
    case Headwear::Cap:
        hair();
        Piece(PrimitiveType::Sphere, head, "Cap", {0, 0.215f, -0.005f}, {0.23f, 0.15f, 0.25f}, look.hat);
        Piece(PrimitiveType::Box, head, "CapPeak", {0, 0.22f, 0.14f}, {0.17f, 0.015f, 0.11f}, look.hat,
              {-8, 0, 0});
        break;
    case Headwear::Beanie:
        Piece(PrimitiveType::Sphere, head, "Beanie", {0, 0.225f, -0.008f}, {0.235f, 0.2f, 0.255f}, look.hat);
        Piece(PrimitiveType::Cylinder, head, "BeanieFold", {0, 0.19f, -0.006f}, {0.24f, 0.03f, 0.26f},
              look.hat);
        Piece(PrimitiveType::Sphere, head, "Bobble", {0, 0.33f, -0.01f}, {0.06f, 0.06f, 0.06f}, look.hat);
        break;
    case Headwear::HardHat:
        Piece(PrimitiveType::Sphere, head, "HardHat", {0, 0.23f, 0}, {0.245f, 0.18f, 0.265f}, look.hat);
        Piece(PrimitiveType::Cylinder, head, "HardHatBrim", {0, 0.2f, 0.015f}, {0.3f, 0.008f, 0.33f},
              look.hat);
        break;
    case Headwear::Fedora:
        hair();
        Piece(PrimitiveType::Cylinder, head, "HatCrown", {0, 0.29f, 0}, {0.21f, 0.048f, 0.23f}, look.hat);
        // The band takes the tie's colour even when look.tie is false, so tieColor matters for
        // every fedora.
        Piece(PrimitiveType::Cylinder, head, "HatBand", {0, 0.26f, 0}, {0.205f, 0.015f, 0.225f},
              look.tieColor);
        Piece(PrimitiveType::Cylinder, head, "HatBrim", {0, 0.245f, 0}, {0.36f, 0.008f, 0.38f}, look.hat);
        break;
    }
}

// Hangs shoulder, elbow, hand and grip below each other and returns the grip, not the hand. The
// sign of x picks the side, and build moves the shoulder out along with the torso: 0.19 at build
// 1.2 gives 0.228. The elbow lies 0.28 below the shoulder and the hand another 0.25, so the hand
// is 0.53 down with the arm straight.
engine::Transform& Arm(const char* side, float x, engine::Transform& chest, const CharacterLook& look) {
    const std::string s = side;
    engine::Transform& upper = Bone((s + "UpperArm").c_str(), chest, {x * look.build, 0.2f, 0});
    Piece(PrimitiveType::Sphere, upper, "Shoulder", {0, -0.01f, 0}, {0.14f, 0.14f, 0.14f}, look.jacket);
    Piece(PrimitiveType::Capsule, upper, "Sleeve", {0, -0.14f, 0}, {0.115f, 0.15f, 0.115f}, look.jacket);
    engine::Transform& lower = Bone((s + "LowerArm").c_str(), upper, {0, -0.28f, 0});
    // Only the forearm changes colour; the upper sleeve keeps the jacket's, so short sleeves end
    // at the elbow.
    Piece(PrimitiveType::Capsule, lower, "Forearm", {0, -0.125f, 0}, {0.1f, 0.14f, 0.1f},
          look.shortSleeves ? look.skin : look.jacket);
    engine::Transform& hand = Bone((s + "Hand").c_str(), lower, {0, -0.25f, 0});
    Piece(PrimitiveType::Sphere, hand, "Fist", {0, -0.05f, 0.005f}, {0.095f, 0.115f, 0.095f}, look.skin);
    // The grip must stay a direct child of the hand: BuildHumanoid takes its parent to find the
    // bone the rope belongs to.
    return Bone((s + "Arm").c_str(), hand, {0, -0.07f, 0.01f});
}

// The drops have to agree with poses::kHipsHeight: 0.05 + 0.43 + 0.42 = 0.9, which from hips at
// 0.98 leaves the foot bone 0.08 above the ground and the shoe's centre at 0.04. Lengthening a leg
// without raising the hips sinks the shoes. Unlike the arms, x is not multiplied by build, so a
// broad body keeps the same stance.
void Leg(const char* side, float x, engine::Transform& hips, const CharacterLook& look) {
    const std::string s = side;
    engine::Transform& upper = Bone((s + "UpperLeg").c_str(), hips, {x, -0.05f, 0});
    Piece(PrimitiveType::Capsule, upper, "Thigh", {0, -0.2f, 0}, {0.18f, 0.24f, 0.18f}, look.trousers);
    engine::Transform& lower = Bone((s + "LowerLeg").c_str(), upper, {0, -0.43f, 0});
    Piece(PrimitiveType::Capsule, lower, "Shin", {0, -0.2f, 0}, {0.14f, 0.23f, 0.14f}, look.trousers);
    engine::Transform& foot = Bone((s + "Foot").c_str(), lower, {0, -0.42f, 0});
    Piece(PrimitiveType::Box, foot, "Shoe", {0, -0.04f, 0.05f}, {0.12f, 0.085f, 0.26f}, look.shoes);
}

} // namespace

// The returned pointers refer to objects created under root and own nothing, so they are good only
// while that hierarchy lives.
HumanoidParts BuildHumanoid(engine::GameObject& root, const CharacterLook& look, float height) {
    HumanoidParts parts;
    engine::Transform& armature = engine::GameObject::Create("Armature", root).GetTransform();
    // Scaling the armature instead of each part grows the body from the feet, which stay at the
    // root's origin. With height 1.1 the hips rise from 0.98 to 1.078, and the root's own scale is
    // left alone.
    armature.SetLocalScale(Vector3(height));
    parts.armature = &armature;

    // This is also the default hips position of a pose key, so an unbent whole-body clip leaves
    // the hips where they are built.
    engine::Transform& hips = Bone("Hips", armature, {0, poses::kHipsHeight, 0});
    Piece(PrimitiveType::Box, hips, "Pelvis", {0, -0.03f, 0}, {0.34f * look.build, 0.18f, 0.22f},
          look.trousers);
    Piece(PrimitiveType::Box, hips, "Belt", {0, 0.055f, 0}, {0.345f * look.build, 0.035f, 0.225f},
          {0.12f, 0.1f, 0.08f, 1});
    // The trunk stacks up from the hips: spine at 0.98 + 0.09 = 1.07, chest at 1.27 and head at
    // 1.52, before the height scale. Build widens the trunk's pieces but changes neither these
    // heights nor their depth.
    engine::Transform& spine = Bone("Spine", hips, {0, 0.09f, 0});
    Piece(PrimitiveType::Capsule, spine, "Belly", {0, 0.09f, 0}, {0.32f * look.build, 0.13f, 0.21f},
          look.jacket);
    engine::Transform& chest = Bone("Chest", spine, {0, 0.2f, 0});
    Piece(PrimitiveType::Capsule, chest, "Torso", {0, 0.1f, 0}, {0.4f * look.build, 0.155f, 0.24f},
          look.jacket);
    Piece(PrimitiveType::Box, chest, "ShirtFront", {0, 0.1f, 0.11f}, {0.11f * look.build, 0.24f, 0.03f},
          look.shirt);
    // Centred at z 0.126 against the shirt's 0.11, so the thin tie shows in front of it.
    if (look.tie)
        Piece(PrimitiveType::Box, chest, "Tie", {0, 0.09f, 0.126f}, {0.035f, 0.19f, 0.008f}, look.tieColor);
    engine::Transform& head = Bone("Head", chest, {0, 0.25f, 0});
    Head(head, look);

    parts.leftArm = &Arm("Left", -0.19f, chest, look);
    parts.rightArm = &Arm("Right", 0.19f, chest, look);
    Leg("Left", -0.095f, hips, look);
    Leg("Right", 0.095f, hips, look);

    // The rope hangs from the throwing hand; the grapple shows it only while attached.
    engine::GameObject& rope =
        engine::GameObject::Create("GrapplingHook", parts.rightArm->Parent()->GetGameObject());
    // The rope's parent is the hand bone, one level above the grip, so the rope is a sibling of
    // whatever the grip holds.
    auto& line = rope.AddComponent<engine::LineRenderer>();
    // Two points make one straight stretch, a start and an end.
    line.SetPositionCount(2);
    line.startWidth = line.endWidth = 0.03f;
    line.startColor = line.endColor = engine::Color{0.2f, 0.16f, 0.1f, 1};
    // Paint returns a material shared by everything of this colour, so it must not be altered for
    // the rope alone.
    line.SetSharedMaterial(&SharedParts::Paint({0.2f, 0.16f, 0.1f, 1}));
    // The whole object is switched off, not just the line, so showing the rope means activating
    // its GameObject.
    rope.SetActive(false);
    parts.rope = &line;
    return parts;
}

} // namespace content
