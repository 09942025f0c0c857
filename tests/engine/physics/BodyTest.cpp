/*
 * Checks how rigid bodies move, take pushes and share colliders, by building small scenes and
 * running fixed steps of 0.02 s. Balls come with a Rigidbody, while boxes are static until a test
 * adds one. A step moves the bodies and writes the result back to their transforms, so tests read
 * positions from there. Tests that need exact velocities turn gravity off first.
 */
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, DynamicBodiesFallWriteBackAndTeleportWithTheirTransform) {
    auto& falling = Ball("falling", {0, 100, 0}, 0.5f);
    auto& floating = Ball("floating", {5, 100, 0}, 0.5f);
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(50); // one second
    // Semi-implicit steps fall 9.81 × 0.02² × (50 × 51 / 2) = 5.0 m.
    EXPECT_NEAR(falling.GetTransform().Position().y, 95.0f, 0.05f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(floating.GetTransform().Position().y, 100.0f, 1e-4f);

    falling.GetTransform().SetPosition({0, 200, 0});
    Steps(1);
    // One step from a speed of about 9.8 drops the ball only some 0.2 m, so it must still be near
    // 200.
    EXPECT_GT(falling.GetTransform().Position().y, 199.5f);
    EXPECT_LT(falling.GetComponent<Rigidbody>()->Velocity().y, -9.8f); // the velocity survives a teleport
}

TEST_F(BodyTest, ForceModesChangeVelocityAsTheyShould) {
    World().SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step with mass 2 and a push of 4
    };
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f},
        {ForceMode::VelocityChange, 4.0f},
        {ForceMode::Force, 4.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
    };
    float z = 0;
    // Earlier balls stay in the world, so each new one is placed 10 further along z to keep them
    // from touching.
    for (const Case& c : cases) {
        auto& g = Ball("ball", {0, 0, z += 10}, 0.5f, 2);
        g.GetComponent<Rigidbody>()->AddForce({4, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(g.GetComponent<Rigidbody>()->Velocity().x, c.expected, 1e-4f) << int(c.mode);
    }
    auto& still = Ball("kinematic", {0, 0, -10}, 0.5f);
    still.GetComponent<Rigidbody>()->SetKinematic(true);
    // Were the push to count, two steps at 100 m/s would carry the ball 4 m.
    still.GetComponent<Rigidbody>()->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Steps(2);
    EXPECT_NEAR(still.GetTransform().Position().x, 0, 1e-5f);
}

TEST_F(BodyTest, ExplosionPushesAwayWithFallOffAndLiftsWithTheUpwardModifier) {
    World().SetGravity({0, 0, 0});
    struct Case {
        Vector3 pos;
        // Lowers the point the push comes from, which turns its direction only. For the ball at
        // (-2, 0, 0) a value of 2 gives the direction (-2, 2, 0), hence the factor 0.7071 on both
        // axes, while the strength still comes from the true centre.
        float upwards;
        Vector3 expectedVelocity;
    };
    // Radius 5, force 10 as a velocity change; balls of radius 0.5 are measured from their surface.
    const Case cases[] = {
        {{2, 0, 0}, 0, {7, 0, 0}},
        {{0, 0, -3}, 0, {0, 0, -5}},
        {{8, 0, 0}, 0, {0, 0, 0}}, // out of reach
        {{-2, 0, 0}, 2, {-7 * 0.70710678f, 7 * 0.70710678f, 0}},
        {{0, 0, 2}, -2, {0, -7 * 0.70710678f, 7 * 0.70710678f}},
    };
    const Vector3 centre(0, 0, 0);
    for (const Case& c : cases) {
        auto& g = Ball("ball", centre + c.pos, 0.5f);
        Rigidbody& rb = *g.GetComponent<Rigidbody>();
        // The strength falls off linearly with the distance to the surface: a ball at 2 has its
        // surface at 1.5, giving 10 × (1 - 1.5 / 5) = 7. At 3 it is 10 × (1 - 2.5 / 5) = 5.
        rb.AddExplosionForce(10, centre, 5, c.upwards, ForceMode::VelocityChange);
        // Read without a step in between, as the velocity changes within the call.
        const Vector3 v = rb.Velocity();
        EXPECT_NEAR(glm::length(v - c.expectedVelocity), 0, 1e-3f)
            << c.pos.x << "," << c.pos.z << " " << v.x << "," << v.y << "," << v.z;
        // The next case has to start without this ball in the world.
        DestroyImmediate(&g);
    }
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Box("ground", {0, -0.5f, 0}, {50, 1, 50});
    auto& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    auto& pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 3});
    Rigidbody& kin = pusher.AddComponent<Rigidbody>();
    kin.SetKinematic(true);
    // Lets the crate settle on the ground before the push begins.
    Steps(10);
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.05 bring the pusher from -3 to 0. The body derives its velocity from the
        // moved transform: 0.05 / 0.02 = 2.5 m/s.
        pusher.GetTransform().Translate({0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0, 1e-4f);
    EXPECT_NEAR(kin.Velocity().x, 0.05f / 0.02f, 0.01f);
    // The pusher's front ends at 0.5 and the crate is 0.5 from middle to side, so it should be
    // near 1. The margin leaves room for slight overlap.
    EXPECT_GT(crate.GetTransform().Position().x, 0.9f); // shoved along ahead of it
}

TEST_F(BodyTest, FrozenRotationAxesIgnoreTorque) {
    World().SetGravity({0, 0, 0});
    auto& all = Box("all", {0, 0, 0}, {1, 1, 1});
    Rigidbody& a = all.AddComponent<Rigidbody>();
    a.SetConstraints(constraints::FreezeRotation);
    auto& yOnly = Box("yOnly", {5, 0, 0}, {1, 1, 1});
    Rigidbody& y = yOnly.AddComponent<Rigidbody>();
    y.SetConstraints(constraints::FreezeRotationY | constraints::FreezePositionX);
    for (Rigidbody* rb : {&a, &y}) {
        // Without this, drag would wear down the spin of 3 that is checked after ten steps.
        rb->SetAngularDrag(0);
        rb->AddTorque({3, 3, 0}, ForceMode::VelocityChange);
        rb->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    }
    Steps(10);
    EXPECT_NEAR(glm::length(a.AngularVelocity()), 0, 1e-5f);
    // A dot product of 1 between unit quaternions means the same rotation.
    EXPECT_NEAR(glm::dot(all.GetTransform().Rotation(), QuatIdentity()), 1, 1e-5f);
    // Freezing rotation leaves movement free: 2 m/s for 0.2 s is about 0.4 m.
    EXPECT_GT(all.GetTransform().Position().x, 0.3f);
    EXPECT_NEAR(y.AngularVelocity().y, 0, 1e-5f);
    // Only the frozen axis loses its share of the torque.
    EXPECT_NEAR(y.AngularVelocity().x, 3, 1e-3f);
    EXPECT_NEAR(yOnly.GetTransform().Position().x, 5, 1e-5f);
}

TEST_F(BodyTest, CollidersJoinTheNearestBodyAndTurnStaticWhenItGoes) {
    World().SetGravity({0, 0, 0});
    auto& root = GameObject::Create("dumbbell");
    root.GetTransform().SetPosition({0, 10, 0});
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    for (float x : {-1.0f, 3.0f}) {
        auto& end = GameObject::Create("end", root);
        end.GetTransform().SetLocalPosition({x, 0, 0});
        end.AddComponent<SphereCollider>(0.5f);
    }
    Steps(1);
    EXPECT_EQ(World().BodyCount(), 1);
    // Two equal spheres at -1 and 3 balance at (-1 + 3) / 2 = 1.
    EXPECT_NEAR(rb.CenterOfMass().x, 1.0f, 1e-4f);
    for (auto* c : root.GetComponentsInChildren<Collider>())
        EXPECT_EQ(c->AttachedRigidbody(), &rb);
    rb.SetVelocity({0, 0, 2});
    Steps(5);
    EXPECT_NEAR(root.GetTransform().Position().z, 0.2f, 1e-3f);
    // Destroys only the component. The object and its colliders stay behind as static shapes.
    DestroyImmediate(&rb);
    Steps(5);
    EXPECT_EQ(World().BodyCount(), 0);
    // The velocity of 2 went with the body, so five more steps move nothing.
    EXPECT_NEAR(root.GetTransform().Position().z, 0.2f, 1e-4f);
    RaycastHit hit;
    // Aimed down at the end at x = 3, whose sphere of radius 0.5 around y = 10 has its top at
    // 10.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 20, 0.2f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
}

TEST_F(BodyTest, IgnoredLayersFallThroughEachOther) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, testlayers::Enemy);
    auto& player = Ball("player", {0, 2, 0}, 0.5f);
    player.SetLayer(testlayers::Player);
    auto& other = Ball("other", {4, 2, 0}, 0.5f);
    World().IgnoreLayerCollision(testlayers::Player, testlayers::Enemy);
    // Asks with the layers swapped: the rule holds for the pair in either order.
    EXPECT_TRUE(World().GetIgnoreLayerCollision(testlayers::Enemy, testlayers::Player));
    Steps(50);
    EXPECT_LT(player.GetTransform().Position().y, -1.0f);
    // The other ball is not on an ignored layer and comes to rest one radius above the floor.
    EXPECT_NEAR(other.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, BadSettingsAreLoggedAndReplaced) {
    auto& g = Ball("ball", {0, 0, 0}, 0.5f);
    LogCapture capture;
    Rigidbody& rb = *g.GetComponent<Rigidbody>();
    rb.SetMass(-3);
    EXPECT_TRUE(capture.Contains("not a positive number"));
    // The refused mass is replaced by a usable one, since a body needs a positive mass to respond
    // to forces.
    EXPECT_GT(rb.Mass(), 0);
    World().IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(capture.Contains("must lie in 0..31"));
    Steps(2); // and the world still steps
    EXPECT_LT(g.GetTransform().Position().y, 0);
}

} // namespace
