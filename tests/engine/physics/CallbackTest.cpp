/*
 * Moves a kinematic walker and a few extra bodies in and out of a trigger box, or throws them at a
 * wall, and compares the exact sequence of hooks that each side received. SetUp leaves the walker
 * well away from the zone, so a test starts with no overlapping pair. The tests change a position,
 * layer or active state first and then call Steps, because hooks are expected from the step and
 * not from the setter; destruction is the exception. Clear empties the shared journals between
 * phases, so that a later comparison sees its own phase only.
 */
#include "engine/physics/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

using Journal = std::vector<std::string>;

class CallbackTest : public PhysicsTest {
protected:
    Probe* zone = nullptr;
    Probe* walker = nullptr; // on the body's root
    Probe* feet = nullptr;   // on the child that carries the collider
    GameObject* walkerObject = nullptr;

    // The base SetUp has to come first, since it creates the scene these objects are placed in.
    void SetUp() override {
        PhysicsTest::SetUp();
        // The zone has no Rigidbody. It spans -2 to 2 in x and z and 0 to 2 in y.
        zone = &Box("zone", {0, 1, 0}, {4, 2, 4}, layers::Default, true).AddComponent<Probe>();
        walkerObject = &GameObject::Create("walker");
        walkerObject->GetTransform().SetPosition({10, 1, 0});
        walkerObject->SetLayer(testlayers::Player);
        // Kinematic, so gravity does not move the walker and it stays where a test puts it.
        walkerObject->AddComponent<Rigidbody>().SetKinematic(true);
        walker = &walkerObject->AddComponent<Probe>();
        // The collider sits on a child while the body sits on the parent, which lets the tests
        // tell hooks sent to the collider's object from hooks sent to the body's root.
        auto& f = GameObject::Create("feet", *walkerObject);
        f.SetLayer(testlayers::Player);
        f.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        feet = &f.AddComponent<Probe>();
        // One step with the walker still outside, so that a later enter comes from a test's move
        // and not from creation.
        Steps(1);
    }
    // Changes the transform only; hooks follow in the next Steps call. With the zone's half width
    // of 2 and the capsule's radius of 0.4 they overlap while x is within 2.4 of zero, so 0 and
    // 1.5 are inside and 10 is outside.
    void MoveWalker(float x) { walkerObject->GetTransform().SetPosition({x, 1, 0}); }
    void Clear() {
        zone->journal.clear();
        walker->journal.clear();
        feet->journal.clear();
    }
};

TEST_F(CallbackTest, MovingInAndOutGivesEnterStayExitOnBothSidesAndTheBodyRoot) {
    EXPECT_TRUE(zone->journal.empty());
    MoveWalker(0);
    Steps(1);
    // The zone records "feet" and not "walker", because a trigger hook is handed the collider and
    // Probe notes the name of the object carrying it.
    EXPECT_EQ(zone->journal, (Journal{"TriggerEnter:feet"}));
    EXPECT_EQ(feet->journal, (Journal{"TriggerEnter:zone"}));
    EXPECT_EQ(walker->journal, (Journal{"TriggerEnter:zone"}));
    Steps(3);
    // The entering step gives an enter and no stay, so three more steps give exactly three stays.
    EXPECT_EQ(zone->Count("TriggerStay:feet"), 3);
    EXPECT_EQ(walker->Count("TriggerStay:zone"), 3);
    MoveWalker(1.5f); // still inside
    Steps(1);
    EXPECT_EQ(zone->Changes(), (Journal{"TriggerEnter:feet"}));
    MoveWalker(10);
    Steps(2);
    EXPECT_EQ(zone->Changes(), (Journal{"TriggerEnter:feet", "TriggerExit:feet"}));
    EXPECT_EQ(walker->Changes(), (Journal{"TriggerEnter:zone", "TriggerExit:zone"}));
    // Three stays from the first wait and one from the step at 1.5; the step that reports the exit
    // adds none.
    EXPECT_EQ(zone->Count("TriggerStay:feet"), 4);
}

TEST_F(CallbackTest, DeactivationInsideLeavesAtTheNextStepAndActivationEnters) {
    MoveWalker(0);
    Steps(1);
    Clear();
    walkerObject->SetActive(false);
    // Deactivation by itself calls no hook; the exit waits for the next step.
    EXPECT_TRUE(zone->journal.empty());
    Steps(1);
    // Both sides hear of it, the inactive side included.
    EXPECT_EQ(zone->journal, (Journal{"TriggerExit:feet"}));
    EXPECT_EQ(feet->journal, (Journal{"TriggerExit:zone"}));
    Steps(2);
    // The exit is delivered once, and further steps with the walker inactive add nothing.
    EXPECT_EQ(zone->journal.size(), 1u);

    Clear();
    walkerObject->SetActive(true);
    Steps(1);
    EXPECT_EQ(zone->journal, (Journal{"TriggerEnter:feet"}));

    // Off and on again before a step: a fresh enter after the leave.
    Clear();
    // The state before and after is the same here, yet the pair must not carry on with a stay:
    // both changes show up in one step, exit first.
    walkerObject->SetActive(false);
    walkerObject->SetActive(true);
    Steps(1);
    EXPECT_EQ(zone->journal, (Journal{"TriggerExit:feet", "TriggerEnter:feet"}));

    // Switching the trigger itself off and on works the same from the other side.
    Clear();
    // Only the collider is disabled; the zone's object and its Probe stay active.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(feet->journal, (Journal{"TriggerExit:zone", "TriggerEnter:zone"}));
}

TEST_F(CallbackTest, DestroyedInsideTellsTheSurvivorWhileTheObjectStillExists) {
    MoveWalker(0);
    Steps(1);
    Clear();
    // From the end of the next frame walkerObject, walker and feet point to destroyed objects, so
    // only the zone may be used after that.
    Destroy(walkerObject);
    Frames(1); // destroyed at the end of this frame
    // Changes is compared because this frame may also run a fixed step and log a stay. The name in
    // the entry shows that the object could still be read when the hook ran.
    EXPECT_EQ(zone->Changes(), (Journal{"TriggerExit:feet"}));
    zone->journal.clear();
    Steps(2);
    EXPECT_TRUE(zone->journal.empty());

    auto& other = Box("crate", {0, 1, 0}, {1, 1, 1});
    other.AddComponent<Rigidbody>().SetKinematic(true);
    Steps(1);
    EXPECT_EQ(zone->journal.back(), "TriggerEnter:crate");
    // No step follows: the exit has to arrive within this call, while the crate's name can still
    // be read.
    DestroyImmediate(&other);
    EXPECT_EQ(zone->journal.back(), "TriggerExit:crate");
}

// The wall lies wholly inside the zone, so only the lack of a Rigidbody on both keeps the pair
// silent.
TEST_F(CallbackTest, PairsNeedABodyAndTheLayerMatrixAgrees) {
    auto& wall = Box("wall", {0, 1, 1}, {1, 1, 1});
    auto& wallProbe = wall.AddComponent<Probe>();
    Steps(2);
    EXPECT_TRUE(wallProbe.journal.empty()); // two static colliders never meet
    EXPECT_TRUE(zone->journal.empty());

    World().IgnoreLayerCollision(testlayers::Player, layers::Default);
    MoveWalker(0);
    Steps(2);
    EXPECT_TRUE(zone->journal.empty());
    // The walker already stands inside when the layers are allowed again, so the enter must come
    // without any movement.
    World().IgnoreLayerCollision(testlayers::Player, layers::Default, false);
    Steps(1);
    EXPECT_EQ(zone->Changes(), (Journal{"TriggerEnter:feet"}));

    // Moving to an ignored layer and back counts too.
    World().IgnoreLayerCollision(testlayers::Enemy, layers::Default);
    GameObject& feetObject = feet->GetGameObject();
    // The layer that counts is the one on the object with the collider: the root stays on Player,
    // and changing the child is enough to end the pair.
    feetObject.SetLayer(testlayers::Enemy);
    Steps(2);
    feetObject.SetLayer(testlayers::Player);
    Steps(1);
    EXPECT_EQ(zone->Changes(), (Journal{"TriggerEnter:feet", "TriggerExit:feet", "TriggerEnter:feet"}));
}

TEST_F(CallbackTest, ACollisionAtSpeedReportsContactPointAndImpactVelocity) {
    // Without gravity the ball flies straight at height 1 and reaches the wall at its full 12,
    // which the contact height and impact speed below depend on.
    World().SetGravity({0, 0, 0});
    auto& wall = Box("wall", {0, 1, 20}, {10, 10, 1});
    auto& wallProbe = wall.AddComponent<Probe>();
    auto& ball = Ball("ball", {0, 1, 10}, 0.5f);
    auto& ballProbe = ball.AddComponent<Probe>();
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity({0, 0, 12});
    // The ball's front has 9 units to cover, from 10.5 to the wall's face at 19.5, or 0.75 s at 12
    // per second. The limit of 100 steps ends the loop if no contact is reported.
    for (int i = 0; i < 100 && wallProbe.collisions.empty(); ++i)
        Steps(1);
    // These are fatal assertions because front() on an empty vector is undefined.
    ASSERT_FALSE(wallProbe.collisions.empty());
    ASSERT_FALSE(ballProbe.collisions.empty());
    EXPECT_EQ(wallProbe.journal.front(), "CollisionEnter:ball");
    EXPECT_EQ(ballProbe.journal.front(), "CollisionEnter:wall");

    const Collision& onWall = wallProbe.collisions.front();
    EXPECT_EQ(onWall.rigidbody.Get(), &body);
    EXPECT_EQ(onWall.GetTransform(), &ball.GetTransform());
    ASSERT_GE(onWall.ContactCount(), 1);
    EXPECT_NEAR(onWall.GetContact(0).point.z, 19.5f, 0.1f);
    EXPECT_NEAR(onWall.GetContact(0).point.y, 1.0f, 0.05f);
    EXPECT_NEAR(onWall.GetContact(0).normal.z, 1.0f, 1e-3f); // from the ball towards the wall
    EXPECT_EQ(onWall.GetContact(0).thisCollider.Get(), wall.GetComponent<Collider>());
    // Relative velocity is the other side's minus the receiver's own: 12 - 0 as the wall gets it,
    // 0 - 12 as the ball gets it.
    EXPECT_NEAR(onWall.relativeVelocity.z, 12.0f, 0.05f);
    EXPECT_GT(onWall.impulse.z, 0);

    const Collision& onBall = ballProbe.collisions.front();
    // The wall has no Rigidbody, so the ball's record carries a null one.
    EXPECT_EQ(onBall.rigidbody.Get(), nullptr);
    EXPECT_NEAR(onBall.GetContact(0).normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(onBall.relativeVelocity.z, -12.0f, 0.05f);
    // The impact speed is the one before the step resolved it.
    EXPECT_LT(body.Velocity().z, 1.0f);

    body.SetVelocity({0, 0, -5});
    Steps(3);
    EXPECT_EQ(wallProbe.Changes(), (Journal{"CollisionEnter:ball", "CollisionExit:ball"}));
    EXPECT_EQ(ballProbe.Changes(), (Journal{"CollisionEnter:wall", "CollisionExit:wall"}));
}

TEST_F(CallbackTest, ABodyRestingOnTheGroundEntersOnceAndStays) {
    // The ground's top is at y = 0 and lies near z = 50, out of the zone's reach, so a ball of
    // radius 0.5 rests with its centre at 0.5.
    Box("ground", {0, -0.5f, 50}, {20, 1, 20});
    auto& ball = Ball("ball", {0, 2, 50}, 0.5f);
    auto& probe = ball.AddComponent<Probe>();
    // Falling 1.5 units takes about 0.55 s, or some 28 steps of 0.02 s, which leaves far more than
    // 30 steps at rest. A bounce that broke contact would add entries to Changes.
    Steps(100);
    EXPECT_EQ(probe.Changes(), (Journal{"CollisionEnter:ground"}));
    EXPECT_GT(probe.Count("CollisionStay:ground"), 30);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
}

} // namespace

namespace {

TEST_F(CallbackTest, ATriggerOnABodyTravelsWithItAndRefreshesWhenReactivated) {
    World().SetGravity({0, 0, 0});
    auto& player = GameObject::Create("player");
    player.GetTransform().SetPosition({0, 1, 30});
    player.AddComponent<CapsuleCollider>(0.4f, 1.8f);
    Rigidbody& body = player.AddComponent<Rigidbody>();
    auto& detectorObject = GameObject::Create("detector", player);
    // The trigger belongs to the player's body through its parent. The player's own capsule lies
    // inside the sphere, and the journal must still name the enemy alone.
    detectorObject.AddComponent<SphereCollider>(5.0f, Vector3(0), true);
    auto& detector = detectorObject.AddComponent<Probe>();
    auto& enemy = Box("enemy", {3, 1, 30}, {1, 2, 1}, testlayers::Enemy);
    enemy.AddComponent<Rigidbody>().SetKinematic(true);
    Steps(1);
    EXPECT_EQ(detector.Changes(), (Journal{"TriggerEnter:enemy"}));

    detectorObject.SetActive(false);
    Steps(1);
    detectorObject.SetActive(true);
    Steps(1);
    EXPECT_EQ(detector.Changes(), (Journal{"TriggerEnter:enemy", "TriggerExit:enemy", "TriggerEnter:enemy"}));

    // The enemy's nearest face is 2.5 to the side, so a sphere of radius 5 lets go once its centre
    // is about 4.3 beyond the enemy's far edge at z = 30.5, near z = 34.8.
    body.SetVelocity({0, 0, 20}); // carries the volume away from the enemy
    Steps(30);
    EXPECT_EQ(detector.Changes().back(), "TriggerExit:enemy");
    EXPECT_GT(detectorObject.GetTransform().Position().z, 40);
}

} // namespace
