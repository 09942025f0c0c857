#pragma once
// A person built from primitives on the kit's bones (kits::anim::kBones), dressed by a look:
// skin, hair or hat, jacket over a shirt, trousers and shoes. The body stands on the root's
// origin facing +z, 1.8 m tall before the height scale.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
} // namespace engine

namespace content {

enum class Headwear { ShortHair, LongHair, Cap, Beanie, HardHat, Fedora };

struct CharacterLook {
    engine::Color skin, hair, jacket, shirt, trousers, shoes, hat;
    Headwear headwear = Headwear::ShortHair;
    bool shortSleeves = false; // bare forearms
    bool tie = false;          // a tie down the shirt
    engine::Color tieColor{0.7f, 0.1f, 0.12f, 1};
    float build = 1; // width of the shoulders and the torso
};

struct HumanoidParts {
    engine::Transform* armature = nullptr; // parent of the hips, scaled by the height
    engine::Transform* leftArm = nullptr;  // grip points in the palms ("LeftArm", "RightArm")
    engine::Transform* rightArm = nullptr;
    engine::LineRenderer* rope = nullptr; // the grapple's rope from the right hand, inactive
};

HumanoidParts BuildHumanoid(engine::GameObject& root, const CharacterLook& look, float height);

} // namespace content
