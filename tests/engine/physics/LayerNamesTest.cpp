/*
 * Checks the lookup between layer names and numbers in both directions, the masks built from
 * names, and the tag list. Names are set through the physics world and read back through
 * LayerMask, so a test has to use the currently running engine.
 */
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

using LayerNamesTest = PhysicsTest;

TEST_F(LayerNamesTest, ContentNamesLayersAndMasksAreMadeFromNames) {
    // The engine names its own three; the fixture named three more as content would.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("IgnoreRaycast"), 1);
    EXPECT_EQ(LayerMask::LayerToName(testlayers::Enemy), "Enemy");
    // The shift binds tighter than the or: bit 0 for Default and bit 5 for Obstacle, 33 in all.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Obstacle"}), 1 | 1 << testlayers::Obstacle);
    EXPECT_EQ(LayerMask::LayerToName(20), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");

    LogCapture capture;
    // An unknown name adds no bit and is logged, while the known names still count.
    EXPECT_EQ(LayerMask::GetMask({"Obstacle", "Nowhere"}), 1 << testlayers::Obstacle);
    EXPECT_TRUE(capture.Contains("no layer is named \"Nowhere\""));
    // Engine layers keep their names, and one name names one layer.
    EXPECT_FALSE(World().SetLayerName(layers::IgnoreRaycast, "Hidden"));
    // Slot 20 is free, but "Enemy" already belongs to another layer.
    EXPECT_FALSE(World().SetLayerName(20, "Enemy"));
    EXPECT_FALSE(World().SetLayerName(32, "Beyond"));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), testlayers::Enemy);
    EXPECT_TRUE(World().SetLayerName(testlayers::Enemy, "Crowd"));
    // Renaming drops the old name, so looking it up gives -1.
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Crowd"), testlayers::Enemy);

    EXPECT_TRUE(World().IsTagDefined("Untagged"));
    EXPECT_TRUE(World().IsTagDefined("MainCamera"));
    EXPECT_FALSE(World().IsTagDefined("Border"));
    World().DefineTag("Border");
    EXPECT_TRUE(World().IsTagDefined("Border"));
}

TEST_F(LayerNamesTest, EachEngineStartsWithOnlyItsOwnNames) {
    // SetUp has already named the test layers, so the restart must discard them.
    RestartEngine();
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), layers::UI);
}

} // namespace
