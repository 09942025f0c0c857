#include "app/window/FlyCamera.h"
#include "app/window/FrameStats.h"
#include <gtest/gtest.h>

using namespace app;

TEST(FrameStatsTest, PercentilesOverTheLatestWindow) {
    FrameStats stats(10);
    EXPECT_EQ(stats.Median(), 0);
    for (int i = 1; i <= 10; ++i)
        stats.Add(i);
    EXPECT_EQ(stats.Median(), 5);
    EXPECT_EQ(stats.Percentile(95), 10);
    EXPECT_EQ(stats.Percentile(0), 1);
    EXPECT_DOUBLE_EQ(stats.Average(), 5.5);
    // Old frames leave the window: ten slow frames replace the fast ones.
    for (int i = 0; i < 10; ++i)
        stats.Add(100);
    EXPECT_EQ(stats.Count(), 10u);
    EXPECT_EQ(stats.Median(), 100);
    EXPECT_EQ(stats.Max(), 100);
}

TEST(FlyCameraTest, StartsFromTheGivenPoseAndMovesWhereItLooks) {
    FlyCamera fly;
    // Looking along +x, tilted 30 degrees down.
    fly.Enable({1, 2, 3}, engine::QuatFromEuler({30, 90, 0}));
    EXPECT_NEAR(fly.Yaw(), 90, 1e-3);
    EXPECT_NEAR(fly.Pitch(), 30, 1e-3);
    fly.SetKey(FlyKey::Forward, true);
    fly.Update(1);
    const engine::Vector3 p = fly.Position();
    EXPECT_NEAR(glm::length(p - engine::Vector3(1, 2, 3)), fly.speed, 1e-3);
    EXPECT_GT(p.x, 1);
    EXPECT_LT(p.y, 2);

    // Shift speeds up; strafing right from +x heads to -z; rise goes straight up.
    fly.SetKey(FlyKey::Forward, false);
    fly.SetKey(FlyKey::Right, true);
    fly.SetKey(FlyKey::Fast, true);
    const engine::Vector3 before = fly.Position();
    fly.Update(0.5f);
    EXPECT_NEAR(fly.Position().z - before.z, -fly.speed * fly.fastFactor * 0.5f, 1e-3);
    fly.ReleaseKeys();
    fly.SetKey(FlyKey::Up, true);
    fly.Update(1);
    EXPECT_NEAR(fly.Position().y - before.y, fly.speed, 1e-3);
}

TEST(FlyCameraTest, MouseTurnsAndPitchStopsShortOfStraightUpOrDown) {
    FlyCamera fly;
    fly.Enable({0, 0, 0}, engine::QuatIdentity());
    fly.Look(100, 0);
    EXPECT_NEAR(fly.Yaw(), 100 * fly.degreesPerPixel, 1e-4);
    const engine::Vector3 f = fly.Rotation() * engine::Vector3(0, 0, 1);
    EXPECT_GT(f.x, 0); // moving the mouse right turns right
    fly.Look(0, 100000);
    EXPECT_FLOAT_EQ(fly.Pitch(), 89);
    fly.Look(0, -200000);
    EXPECT_FLOAT_EQ(fly.Pitch(), -89);
    fly.Disable();
    fly.SetKey(FlyKey::Forward, true);
    fly.Update(1);
    EXPECT_EQ(fly.Position(), engine::Vector3(0, 0, 0)); // off: keys do nothing
}
