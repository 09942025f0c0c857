/*
 * Throws copies of a grenade template at a far ground target and at a raised one off to the side,
 * and follows each flight frame by frame. The stock is set to the number of targets, so the loop
 * uses it up and the checks after it cover a thrower with nothing left.
 */
#include "kits/character/combat/ThrowManager.h"
#include "tests/kits/character/CombatFixture.h"

using namespace combat_test;

namespace {

TEST_F(CombatTest, AThrowSpendsOneRaisesOnThrowAndArcsOntoItsTarget) {
    E().GetAssets().AddTemplate("Test/Grenade", [](GameObject& g) {
        g.AddComponent<SphereCollider>(0.1f);
        g.AddComponent<Rigidbody>().SetMass(0.4f);
    });
    auto& thrower = hero->AddComponent<ThrowManager>();
    thrower.objectToThrow = E().GetAssets().LoadTemplate("Test/Grenade");
    auto& start = GameObject::Create("hand", *hero);
    start.GetTransform().SetLocalPosition({0, 2.0f, 0.6f}); // clear of the hero's own box
    thrower.throwStartPoint = &start.GetTransform();
    std::vector<Ref<GameObject>> thrown;
    thrower.onThrow.Add([&](GameObject& g) { thrown.push_back(&g); });

    const Vector3 targets[] = {{0, 0, 12}, {6, 3, 6}};
    thrower.currentThrowableCount = int(std::size(targets));
    for (const Vector3& target : targets) {
        SCOPED_TRACE(target.x);
        const size_t before = thrown.size();
        ASSERT_TRUE(thrower.Throw(target));
        ASSERT_EQ(thrown.size(), before + 1);
        GameObject& g = *thrown.back();
        EXPECT_NE(&g, thrower.objectToThrow.Get()) << "a copy of the template flies";
        // Follows the flight until it comes down through the target's height.
        Vector3 last = g.GetTransform().Position();
        // A body can start below its target's height, so being under that height does not count as
        // landing until it has risen and is falling again.
        bool risen = false, landed = false;
        // The bound of 300 frames ends a flight that never comes down, which then fails the landed
        // check.
        for (int i = 0; i < 300 && !landed; ++i) {
            Frames(1);
            const Vector3 now = g.GetTransform().Position();
            risen = risen || now.y > last.y;
            if (risen && now.y < last.y && now.y <= target.y) {
                // Finds where between two frames the height was crossed: falling from 3.2 to 2.9
                // past 3.0 gives t = 0.2 / 0.3, about 0.67. The fall checked above keeps the
                // divisor positive.
                const float t = (last.y - target.y) / (last.y - now.y);
                const Vector3 crossing = last + (now - last) * t;
                EXPECT_LT(glm::distance(Vector3(crossing.x, 0, crossing.z), Vector3(target.x, 0, target.z)),
                          0.2f);
                landed = true;
            }
            last = now;
        }
        EXPECT_TRUE(landed) << "an arc up and down onto the target";
    }
    EXPECT_EQ(thrower.currentThrowableCount, 0);
    EXPECT_FALSE(thrower.CanThrow());
    EXPECT_FALSE(thrower.Throw({0, 0, 5}));
    EXPECT_EQ(thrown.size(), std::size(targets)) << "nothing left to throw";
}

} // namespace
