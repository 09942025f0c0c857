/*
 * Checks the character prefabs both as stored and as live copies. The first test reads the
 * templates directly: bones, hand points, model info, animator, sounds and rope. The second
 * instantiates each one in the empty scene made by the fixture's set-up, runs a frame and measures
 * the meshes that result. Both take their templates from a look-up by label, so a prefab without
 * the label shows up as a wrong count rather than as a failed load.
 */
#include "content/characters/CharacterAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/catalog/CharacterModelInfo.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "tests/content/characters/ContentTest.h"
#include <algorithm>
#include <set>

namespace {

using engine::GameObject;
using engine::Transform;

class CharacterTemplateTest : public testing_support::ContentTest {
protected:
    std::vector<GameObject*> Templates() {
        return engine::Assets::Shared().LoadTemplatesByLabel("CharacterModel");
    }
    // Inactive objects count too. Child stops at the first match, so only a count like this
    // reveals a second object with the same name.
    static int CountNamed(GameObject& root, std::string_view name) {
        std::vector<Transform*> all;
        root.GetComponentsInChildren<Transform>(all, true);
        return int(std::count_if(all.begin(), all.end(),
                                 [&](Transform* t) { return t->GetGameObject().Name() == name; }));
    }
};

TEST_F(CharacterTemplateTest, EveryCharacterHasTheKitsSkeletonItsHandPointsAndItsParts) {
    // Each row is a child and the direct parent it must have. Hips appears only as a parent, so
    // its own place in the tree is left open. LeftArm and RightArm are the hand points, which hang
    // below the hands and are not arm bones.
    const std::pair<const char*, const char*> parents[] = {
        {"Spine", "Hips"},
        {"Chest", "Spine"},
        {"Head", "Chest"},
        {"LeftUpperArm", "Chest"},
        {"LeftLowerArm", "LeftUpperArm"},
        {"LeftHand", "LeftLowerArm"},
        {"RightUpperArm", "Chest"},
        {"RightLowerArm", "RightUpperArm"},
        {"RightHand", "RightLowerArm"},
        {"LeftUpperLeg", "Hips"},
        {"LeftLowerLeg", "LeftUpperLeg"},
        {"LeftFoot", "LeftLowerLeg"},
        {"RightUpperLeg", "Hips"},
        {"RightLowerLeg", "RightUpperLeg"},
        {"RightFoot", "RightLowerLeg"},
        {"LeftArm", "LeftHand"},
        {"RightArm", "RightHand"},
    };
    const std::vector<GameObject*> templates = Templates();
    // A failed ASSERT leaves the whole test, so the templates after the failing one go unchecked,
    // while a failed EXPECT lets the loop go on.
    ASSERT_EQ(templates.size(), 6u);
    std::set<std::string> ids;
    for (GameObject* t : templates) {
        SCOPED_TRACE(t->Name());
        auto* info = t->GetComponent<game::CharacterModelInfo>();
        ASSERT_NE(info, nullptr);
        // insert reports false in second when the set already holds the ID, so the failure is
        // traced to the later of the two characters.
        EXPECT_TRUE(ids.insert(info->itemInfo.ID).second) << "the ID is another character's";
        EXPECT_GE(info->itemInfo.cost, 0);
        EXPECT_TRUE(info->itemInfo.display) << "no picture for the selection list";
        EXPECT_GE(info->heightModifier, 0.8f);
        EXPECT_LE(info->heightModifier, 1.2f);
        EXPECT_GE(info->climbSpeed, 1);

        // Each bone once, so an animator binding by name finds the right one.
        for (std::string_view bone : kits::anim::kBones)
            EXPECT_EQ(CountNamed(*t, bone), 1) << bone;
        for (auto [child, parent] : parents) {
            Transform* c = Child(*t, child);
            ASSERT_NE(c, nullptr) << child;
            ASSERT_NE(c->Parent(), nullptr) << child;
            EXPECT_EQ(c->Parent()->GetGameObject().Name(), parent) << child;
        }
        // A weapon holder moved onto a hand point becomes its first child; the points start bare.
        ASSERT_TRUE(info->leftArm);
        ASSERT_TRUE(info->rightArm);
        // The info's references must lead to this template's own points, so a link to another
        // character's hand fails even though it is set.
        EXPECT_EQ(info->leftArm.Get(), Child(*t, "LeftArm"));
        EXPECT_EQ(info->rightArm.Get(), Child(*t, "RightArm"));
        EXPECT_EQ(info->leftArm->ChildCount(), 0);
        EXPECT_EQ(info->rightArm->ChildCount(), 0);

        auto* animator = t->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(info->animator.Get(), animator);
        // Addresses are compared here: the templates all share the one controller object, and an
        // equal copy would not pass.
        EXPECT_EQ(animator->controller.Get(), &content::CharacterController());
        EXPECT_TRUE(animator->avatar);

        for (const auto* sounds : {&info->jumpSound, &info->hitSound, &info->deadSound}) {
            EXPECT_FALSE(sounds->empty());
            for (const auto& clip : *sounds)
                EXPECT_TRUE(clip && clip->Length() > 0);
        }

        // The rope is inactive in the template, and Child finds it only because its search
        // includes inactive objects.
        Transform* rope = Child(*t, "GrapplingHook");
        ASSERT_NE(rope, nullptr);
        EXPECT_FALSE(rope->GetGameObject().ActiveSelf()) << "the rope shows only while the hook holds";
        EXPECT_NE(rope->GetGameObject().GetComponent<engine::LineRenderer>(), nullptr);
    }
}

TEST_F(CharacterTemplateTest, TheSixLookAndStandApart) {
    std::set<float> heights;
    std::set<std::tuple<float, float, float>> jackets, trousers;
    float x = 0;
    for (GameObject* t : Templates()) {
        SCOPED_TRACE(t->Name());
        const float h = t->GetComponent<game::CharacterModelInfo>()->heightModifier;
        heights.insert(h);
        GameObject* copy = engine::Instantiate(*t);
        ASSERT_NE(copy, nullptr);
        // x grows before it is used, so the copies stand at 3, 6, 9 and so on up to 18. They stay
        // in the scene while the loop runs, and the spacing keeps them from overlapping.
        copy->GetTransform().SetPosition({x += 3, 0, 0});
        Frames(1);
        // Standing on its origin, as tall as its height says: the reference is 1.8 m.
        const auto bounds = [&](const char* part) {
            Transform* p = Child(*copy, part);
            EXPECT_NE(p, nullptr) << part;
            return p->GetGameObject().GetComponent<engine::MeshRenderer>()->WorldBounds();
        };
        // Height and tolerance both scale with h: at 0.8 the skull must top out at 1.44 m give or
        // take 0.04, at 1.2 at 2.16 m give or take 0.06.
        EXPECT_NEAR(bounds("HeadSkull").Max().y, 1.8f * h, 0.05f * h);
        EXPECT_NEAR(bounds("LeftFootShoe").Min().y, 0, 0.03f);
        auto color = [&](const char* part) {
            const engine::Color c =
                Child(*copy, part)->GetGameObject().GetComponent<engine::MeshRenderer>()->EffectiveColor();
            // Alpha is left out, so two colours that differ only in transparency count as the
            // same.
            return std::tuple{c.r, c.g, c.b};
        };
        jackets.insert(color("ChestTorso"));
        trousers.insert(color("LeftUpperLegThigh"));
    }
    // A set drops equal values, so six entries mean that no two characters share a height.
    EXPECT_EQ(heights.size(), 6u);
    // The set is sorted, so its first and last entries are the shortest and the tallest. The other
    // test only keeps heights within 0.8 to 1.2; here both ends must be reached.
    EXPECT_FLOAT_EQ(*heights.begin(), 0.8f);
    EXPECT_FLOAT_EQ(*heights.rbegin(), 1.2f);
    EXPECT_EQ(jackets.size(), 6u);
    // One pair of characters may wear the same trousers, but no two may share a jacket.
    EXPECT_GE(trousers.size(), 5u);
}

} // namespace
