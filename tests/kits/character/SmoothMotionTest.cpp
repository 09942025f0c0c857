// The character's visual part between physics steps: with 60 frames a second over 50 steps a
// second, a steady walk must show as steady motion, not a stop every sixth frame.
#include "kits/character/motor/CharacterController.h"
#include "tests/kits/character/CharacterFixture.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace character_test {
namespace {

class SmoothMotionTest : public CharacterTest {};

TEST_F(SmoothMotionTest, ASteadyWalkShowsEveryFrameAndTeleportsSnap) {
    auto& hero = Hero({0, 0.02f, 0});
    auto& visual = GameObject::Create("Visual", hero.GetGameObject()).GetTransform();
    visual.SetLocalPosition({0, 0.1f, 0});
    hero.visual = &visual;
    hero.input.move = {0, 1};
    Seconds(2); // at full speed
    std::vector<float> steps, bodySteps;
    float lastShown = visual.Position().z, lastBody = hero.GetTransform().Position().z;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        steps.push_back(visual.Position().z - lastShown);
        bodySteps.push_back(hero.GetTransform().Position().z - lastBody);
        lastShown = visual.Position().z;
        lastBody = hero.GetTransform().Position().z;
    }
    // The capsule itself moves in physics steps: some frames have none.
    EXPECT_NEAR(*std::min_element(bodySteps.begin(), bodySteps.end()), 0.0f, 1e-4f);
    // What is shown moves every frame, by nearly the same amount.
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_GT(*lo, 0.0f);
    EXPECT_LT(*hi - *lo, 0.25f * *hi);
    EXPECT_NEAR(visual.Position().y - hero.GetTransform().Position().y, 0.1f, 0.05f);

    hero.Teleport({50, 0.02f, 0});
    Frames(2);
    EXPECT_NEAR(visual.Position().x, 50.0f, 0.5f);
    // Disabled, the visual rides on the body as built.
    hero.SetEnabled(false);
    EXPECT_EQ(visual.LocalPosition(), Vector3(0, 0.1f, 0));
}

} // namespace
} // namespace character_test
