/*
 * Checks the transform hierarchy: world positions that follow the parent, reparenting, sibling
 * order, lookup by path, and component searches up and down the tree. The expected vectors are
 * worked out by hand from a parent turned 90 degrees about y, which takes +z to +x.
 */
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Compares with a tolerance, since a rotation by 90 degrees leaves small rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
    }
};

TEST_F(TransformTest, WorldPoseFollowsParentAndSetParentKeepsOrNotTheWorldPose) {
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& child = GameObject::Create("child", parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) turns into (1, 0, 0), and adding the parent's (10, 0, 0) gives
    // (11, 0, 0). Moving the parent to (0, 5, 0) then gives (1, 5, 0) without touching the child.
    ExpectNear(child.GetTransform().Position(), {11, 0, 0});
    parent.GetTransform().SetPosition({0, 5, 0});
    ExpectNear(child.GetTransform().Position(), {1, 5, 0});

    auto& other = GameObject::Create("other");
    other.GetTransform().SetPosition({100, 0, 0});
    // With true the world position stays and the local one is worked out anew: (1, 5, 0) - (100,
    // 0, 0) = (-99, 5, 0).
    child.GetTransform().SetParent(&other.GetTransform(), true);
    ExpectNear(child.GetTransform().Position(), {1, 5, 0});
    // With false the local position is carried over unchanged, so it still holds the offset from
    // the former parent.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(child.GetTransform().LocalPosition(), {-99, 5, 0});
}

TEST_F(TransformTest, SiblingOrderFindAndCycleRefusal) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", root);
    auto& b = GameObject::Create("b", root);
    GameObject::Create("leaf", b);
    EXPECT_EQ(b.GetTransform().SiblingIndex(), 1);
    // Moves b from index 1 to 0, which pushes a to index 1.
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 1);
    EXPECT_NE(root.GetTransform().Find("b/leaf"), nullptr);
    EXPECT_EQ(root.GetTransform().Find("a/leaf"), nullptr);

    LogCapture capture;
    // b is a child of root, so this would close a loop. The call is refused with a log line and
    // root stays without a parent.
    root.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("descendant"));
}

TEST_F(TransformTest, LookupsInChildrenAndParentsRespectInactiveObjects) {
    class Piece : public Component {};
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid", root);
    auto& leaf = GameObject::Create("leaf", mid);
    auto& piece = leaf.AddComponent<Piece>();
    EXPECT_EQ(root.GetComponentInChildren<Piece>(), &piece);
    // Only mid is switched off, but that makes leaf inactive in the hierarchy, so the plain search
    // no longer finds its piece.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Piece>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Piece>(true), &piece);
    EXPECT_EQ(root.GetComponentsInChildren<Piece>(true).size(), 1u);
    root.AddComponent<Piece>();
    // The search begins at the object itself, so with inactive objects included it stops at leaf's
    // own piece. Without them it passes leaf and mid and reaches the active root.
    EXPECT_EQ(leaf.GetComponentInParent<Piece>(true), &piece);
    EXPECT_EQ(leaf.GetComponentInParent<Piece>(), root.GetComponent<Piece>());
}

} // namespace
