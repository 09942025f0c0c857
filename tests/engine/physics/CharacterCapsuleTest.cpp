/*
 * Walks, drops and pushes character capsules among static boxes and ramps and checks where they
 * end up, how fast they move and whether they count as grounded. Each test runs with a fixed step
 * of 1/60 s and again with 0.02 s, where frames and steps do not line up and some frames run no
 * step at all. A test builds the obstacles and the heroes, sets a move velocity and lets Run
 * advance whole frames. Feet are expected to rest 0.02 above a surface, so a box top at 0.25 gives
 * a height of 0.27.
 */
#include "engine/physics/CharacterCapsule.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include <cmath>

using namespace physics_test;

namespace {

// The capsule walked through the real frame loop, at 60 Hz frames with either fixed step.
class CharacterCapsuleTest : public PhysicsTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Set after the base SetUp, which provides the engine, and before any frame of the test
        // runs.
        E().GetTime().fixedDeltaTime = GetParam();
        Box("ground", {0, -0.5f, 0}, {200, 1, 200});
    }
    // The capsule is 1.8 high with its centre raised by 0.9, so the object's position is the
    // bottom of the capsule and can be compared with surface heights directly.
    CharacterCapsule& Hero(Vector3 feet) {
        auto& g = GameObject::Create("hero");
        g.SetLayer(testlayers::Player);
        g.GetTransform().SetPosition(feet);
        g.AddComponent<CapsuleCollider>(0.4f, 1.8f, Vector3(0, 0.9f, 0));
        g.AddComponent<Rigidbody>().SetMass(70);
        auto& c = g.AddComponent<CharacterCapsule>();
        // Boxes and ramps are on the default layer and heroes on Player, so a hero does not count
        // as ground.
        c.groundLayers = LayerMask::GetMask({"Default"});
        return c;
    }
    // A slab whose top rises from the ground line z = z0 towards +z at `degrees`.
    void Ramp(const char* name, float x, float z0, float degrees) {
        auto& g = GameObject::Create(name);
        // A negative turn about x raises the +z end of the slab.
        const Quaternion r = QuatFromEuler({-degrees, 0, 0});
        const Vector3 up = r * Vector3(0, 1, 0), forward = r * Vector3(0, 0, 1);
        // From the foot of the ramp the centre lies half the length (10) along the slope and half
        // the thickness (0.5) below the surface. For 30 degrees and z0 = 4 that is about y = 4.57,
        // z = 12.91, which puts the lower edge of the top face at y = 0, z = 4.
        g.GetTransform().SetPositionAndRotation(Vector3(x, 0, z0) + forward * 10.0f - up * 0.5f, r);
        g.AddComponent<BoxCollider>(Vector3(4, 1, 20));
    }
    // Rounding keeps a product that falls just short of a whole number from losing a frame; 0.2 s
    // gives 12 frames.
    void Run(double seconds) { Frames(int(std::lround(seconds * 60))); }
    static Vector3 Feet(const CharacterCapsule& c) { return c.GetTransform().Position(); }
};

TEST_P(CharacterCapsuleTest, StandsStillOnTheGroundAndLandsFromAFall) {
    auto& still = Hero({0, 0.02f, 0});
    auto& falling = Hero({5, 3, 0});
    // In 0.2 s a fall covers only about 0.2 of the 3 units, so the second hero is still in the
    // air.
    Run(0.2);
    EXPECT_TRUE(still.IsGrounded());
    EXPECT_FALSE(falling.IsGrounded());
    // Two seconds, more than the 0.8 s the fall needs. The standing hero is checked on every
    // frame, so a single frame off the ground fails the test.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_TRUE(still.IsGrounded()) << i;
        ASSERT_NEAR(Feet(still).y, 0.02f, 0.005f) << i;
    }
    EXPECT_NEAR(glm::length(Vector3(Feet(still).x, 0, Feet(still).z)), 0, 1e-4f);
    EXPECT_TRUE(falling.IsGrounded());
    EXPECT_NEAR(Feet(falling).y, 0.02f, 0.01f);
    EXPECT_NEAR(falling.GroundNormal().y, 1, 1e-3f);
    EXPECT_EQ(falling.GroundCollider()->GetGameObject().Name(), "ground");
    EXPECT_FLOAT_EQ(falling.VerticalSpeed(), 0);
}

TEST_P(CharacterCapsuleTest, ClimbsAStepButNotALedgeAboveTheStepOffset) {
    Box("step", {0, 0.125f, 6}, {4, 0.25f, 4}); // 0.25 high, near face at z = 4
    Box("ledge", {10, 0.25f, 6}, {4, 0.5f, 4}); // 0.5 high
    auto& climber = Hero({0, 0.02f, 0});
    auto& blocked = Hero({10, 0.02f, 0});
    for (CharacterCapsule* c : {&climber, &blocked})
        c->SetMoveVelocity({0, 0, 3});
    // 2.2 s at 3 per second is 6.6, which ends on top of the step, whose far edge is at z = 8.
    Run(2.2);
    EXPECT_GT(Feet(climber).z, 6.0f);
    EXPECT_NEAR(Feet(climber).y, 0.27f, 0.02f);
    EXPECT_TRUE(climber.IsGrounded());
    EXPECT_EQ(climber.GroundCollider()->GetGameObject().Name(), "step");
    // The blocked hero's centre stops one radius and one skin width before the ledge's face at z =
    // 4.
    EXPECT_NEAR(Feet(blocked).z, 4 - 0.4f - blocked.skinWidth, 0.03f);
    EXPECT_NEAR(Feet(blocked).y, 0.02f, 0.02f);
    EXPECT_TRUE(blocked.IsGrounded());
}

TEST_P(CharacterCapsuleTest, WalksUpAGentleSlopeAndStopsAtATooSteepOne) {
    Ramp("gentle", 0, 4, 30);
    Ramp("steep", 10, 4, 60);
    auto& up = Hero({0, 0.02f, 0});
    auto& stopped = Hero({10, 0.02f, 0});
    for (CharacterCapsule* c : {&up, &stopped})
        c->SetMoveVelocity({0, 0, 3});
    Run(3);
    // 3 m/s along the slope for about 1.7 s after reaching it: well up the ramp.
    EXPECT_GT(Feet(up).y, 1.5f);
    EXPECT_TRUE(up.IsGrounded());
    // The y of a unit normal is the cosine of the slope, so acos turns about 0.866 back into 30
    // degrees.
    EXPECT_NEAR(glm::degrees(std::acos(up.GroundNormal().y)), 30, 1);
    EXPECT_LT(Feet(stopped).y, 0.1f);
    EXPECT_LT(Feet(stopped).z, 4.0f);
    EXPECT_TRUE(stopped.IsGrounded());
    EXPECT_EQ(stopped.GroundCollider()->GetGameObject().Name(), "ground");
}

TEST_P(CharacterCapsuleTest, SlidesAlongAWallItWalksInto) {
    Box("wall", {2, 1.5f, 0}, {1, 3, 40}); // face at x = 1.5
    auto& hero = Hero({0, 0.02f, 0});
    hero.SetMoveVelocity({3, 0, 3});
    Run(2);
    EXPECT_NEAR(Feet(hero).x, 1.5f - 0.4f - hero.skinWidth, 0.03f);
    EXPECT_GT(Feet(hero).z, 5.5f); // the part along the wall is kept
    // Velocity reports the motion left after the wall, not the (3, 0, 3) that was asked for.
    EXPECT_NEAR(hero.Velocity().z, 3, 0.05f);
    EXPECT_NEAR(hero.Velocity().x, 0, 0.05f);
    EXPECT_TRUE(hero.LastFlags() & capsuleflags::Sides);
    Vector3 push;
    // The two sphere centres at 0.4 and 1.4 with radius 0.4 rebuild the hero's own capsule from 0
    // to 1.8. Its body is ignored, as it would otherwise overlap itself; false means nothing needs
    // pushing out.
    EXPECT_FALSE(World().ComputeCapsulePushOut(
        {Feet(hero) + Vector3(0, 0.4f, 0), Feet(hero) + Vector3(0, 1.4f, 0), 0.4f}, push,
        {.ignoreBody = hero.GetComponent<Rigidbody>()}));
}

TEST_P(CharacterCapsuleTest, JumpsLeavesTheGroundAndLandsWhereItWalked) {
    auto& hero = Hero({0, 0.02f, 0});
    Run(0.2);
    ASSERT_TRUE(hero.IsGrounded());
    hero.SetVerticalSpeed(5);
    hero.SetMoveVelocity({2, 0, 0});
    float peak = 0;
    double airborne = 0;
    // The hero may still be grounded on the first frames, since a frame can pass without a fixed
    // step. The loop therefore looks for a landing only once some air time has been counted, and
    // gives up after 3 s.
    for (int i = 0; i < 180 && (airborne == 0 || !hero.IsGrounded()); ++i) {
        Frames(1);
        if (!hero.IsGrounded()) airborne += 1.0 / 60;
        peak = std::max(peak, Feet(hero).y);
    }
    // v² / 2g above the start, for about 2v / g seconds.
    EXPECT_NEAR(peak, 0.02f + 25 / (2 * 9.81f), 0.08f);
    // With a jump speed of 5 this is about 1.02 s in the air and a peak near 1.29.
    EXPECT_NEAR(airborne, 2 * 5 / 9.81, 0.06);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_NEAR(Feet(hero).y, 0.02f, 0.01f);
    EXPECT_FLOAT_EQ(hero.VerticalSpeed(), 0);
    EXPECT_NEAR(Feet(hero).x, 2 * airborne, 0.1f);
}

TEST_P(CharacterCapsuleTest, KeepsToTheGroundDownAStepAndFallsOffALedge) {
    Box("low", {0, 0.125f, 0}, {4, 0.25f, 4}); // its edge at z = 2, 0.25 high
    Box("high", {10, 0.75f, 0}, {4, 1.5f, 4}); // 1.5 high
    auto& down = Hero({0, 0.27f, 0});
    auto& off = Hero({10, 1.52f, 0});
    Run(0.2);
    ASSERT_TRUE(down.IsGrounded());
    ASSERT_TRUE(off.IsGrounded());
    for (CharacterCapsule* c : {&down, &off})
        c->SetMoveVelocity({0, 0, 3});
    bool fell = false;
    // 100 frames carry a hero about 5 units, well past the edges at z = 2, and leave time for the
    // 0.55 s fall from 1.5.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        ASSERT_TRUE(down.IsGrounded()) << i; // down a step is still walking
        // Remembered across frames, because the hero has landed again by the time the loop ends.
        fell = fell || !off.IsGrounded();
    }
    EXPECT_NEAR(Feet(down).y, 0.02f, 0.01f);
    EXPECT_TRUE(fell);
    EXPECT_TRUE(off.IsGrounded());
    EXPECT_NEAR(Feet(off).y, 0.02f, 0.01f);
}

TEST_P(CharacterCapsuleTest, IsPushedOutOfAWallThatMovesIntoIt) {
    auto& hero = Hero({0, 0.02f, 0});
    auto& wall = Box("wall", {3, 1.5f, 0}, {1, 3, 4});
    Run(0.2);
    wall.GetTransform().SetPosition({0.6f, 1.5f, 0}); // its face now 0.3 into the capsule
    Run(0.1);
    // The wall's face is now at 0.6 - 0.5 = 0.1, so the centre must move back to about -0.3.
    EXPECT_NEAR(Feet(hero).x, 0.1f - 0.4f, 0.02f);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_NEAR(Feet(hero).y, 0.02f, 0.01f);
}

TEST_P(CharacterCapsuleTest, HandsItsBodyBackMovingWhenDisabled) {
    auto& hero = Hero({0, 0.02f, 0});
    Rigidbody& body = *hero.GetComponent<Rigidbody>();
    hero.SetMoveVelocity({0, 0, 4});
    Run(0.5);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_NEAR(body.Velocity().z, 4, 0.05f); // what dynamic bodies it meets feel
    // Disabling has to make the body dynamic again and keep its speed at once, before another
    // frame runs.
    hero.SetEnabled(false);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_NEAR(body.Velocity().z, 4, 0.05f);
    // Without gravity the body does not settle on the ground and lose speed there; 4 per second
    // for 0.5 s is about 2, above the 1.5 required.
    body.SetUseGravity(false);
    const float z = Feet(hero).z;
    Run(0.5);
    EXPECT_GT(Feet(hero).z, z + 1.5f); // the body carries on by itself
}

INSTANTIATE_TEST_SUITE_P(FixedSteps, CharacterCapsuleTest, ::testing::Values(1.0 / 60, 0.02),
                         [](const auto& info) { return info.param < 0.019 ? "At60Hz" : "At50Hz"; });

} // namespace
