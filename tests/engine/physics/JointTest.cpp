/*
 * Pushes a hinged door, a hanging limb and two welded boxes and measures after every fixed step
 * how far they turn or drift from where their joint should hold them. The hinge and cone tests set
 * up the joint, run one step, confirm that it holds and only then add speed. Their cases share one
 * scene, so each case destroys its body before the next is built. Angles are allowed about three
 * degrees beyond a limit.
 */
#include "engine/core/Transform.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include <cmath>

using namespace physics_test;

namespace {

class JointTest : public PhysicsTest {
protected:
    // Makes a dynamic box: unlike the fixture's Box it has a Rigidbody, so gravity acts on it
    // until a test turns that off.
    Rigidbody& Slab(const char* name, Vector3 pos, Vector3 size, float mass = 10) {
        auto& g = GameObject::Create(name);
        g.GetTransform().SetPosition(pos);
        g.AddComponent<BoxCollider>(size);
        auto& rb = g.AddComponent<Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }
    static float Degrees(const Vector3& a, const Vector3& b) {
        // Rounding can put the dot product of two unit vectors slightly outside -1 to 1, where
        // acos gives NaN; the clamp prevents that. Neither vector may be zero.
        return glm::degrees(
            std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
    }
};

TEST_F(JointTest, AHingedDoorTurnsAboutItsHingeAndStopsAtItsLimits) {
    struct Case {
        bool limits;
        float spin;                     // rad/s about the hinge
        float expectAbove, expectBelow; // the farthest it turns lies between
    };
    const Case cases[] = {
        {true, 5, 57, 63},
        {true, -5, -33, -27},
        {false, 5, 100, 181}, // nothing stops it: well past the limit it would have had
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        // The centre is half a width to the right of x and the anchor half a width back, so the
        // door's edge hangs at x itself.
        Rigidbody& door = Slab("door", {float(x) + 0.5f, 1.1f, 0}, {1, 2, 0.1f}, 20);
        x += 5;
        door.SetUseGravity(false);
        auto& hinge = door.GetGameObject().AddComponent<HingeJoint>();
        hinge.anchor = {-0.5f, 0, 0};
        hinge.axis = {0, 1, 0};
        hinge.useLimits = c.limits;
        hinge.minAngle = -30;
        hinge.maxAngle = 60;
        // Taken in world space before the door moves, as the fixed point that its hinge side is
        // compared with on each step.
        const Vector3 hingeAt = door.GetTransform().TransformPoint(hinge.anchor);
        Steps(1);
        ASSERT_TRUE(hinge.IsHolding());
        door.SetAngularVelocity({0, c.spin, 0});
        float widest = 0;
        for (int i = 0; i < 80; ++i) {
            Steps(1);
            if (c.limits) {
                ASSERT_GE(hinge.Angle(), -33) << i;
                ASSERT_LE(hinge.Angle(), 63) << i;
            }
            // The sign makes the direction of the spin positive, so one maximum serves both ways:
            // with spin -5 an angle of -30 counts as 30, and is turned back to -30 after the loop.
            widest = std::max(widest, hinge.Angle() * (c.spin > 0 ? 1 : -1));
            // The hinge side stays where it was.
            ASSERT_NEAR(glm::length(door.GetTransform().TransformPoint(hinge.anchor) - hingeAt), 0, 0.02f)
                << i;
        }
        const float farthest = widest * (c.spin > 0 ? 1 : -1);
        EXPECT_GT(farthest, c.expectAbove);
        EXPECT_LT(farthest, c.expectBelow);
        DestroyImmediate(&door.GetGameObject());
    }
}

TEST_F(JointTest, AConeTwistLimbSwingsAndTwistsNoFurtherThanItsLimits) {
    struct Case {
        Vector3 velocity, spin;
    };
    // Two pushes across the limb, along x and along z, test the swing; a spin about its long axis
    // tests the twist.
    const Case cases[] = {{{6, 0, 0}, {0, 0, 0}}, {{0, 0, -6}, {0, 0, 0}}, {{0, 0, 0}, {0, 7, 0}}};
    for (const Case& c : cases) {
        Rigidbody& arm = Slab("arm", {0, 3, 0}, {0.2f, 1, 0.2f}, 3);
        auto& shoulder = arm.GetGameObject().AddComponent<ConeTwistJoint>();
        // The anchor is the top of the limb and the axis points down its length, so it starts out
        // hanging straight at zero swing and twist.
        shoulder.anchor = {0, 0.5f, 0};
        shoulder.axis = {0, -1, 0};
        shoulder.swingLimit1 = shoulder.swingLimit2 = 30;
        shoulder.twistLimit = 20;
        Steps(1);
        ASSERT_TRUE(shoulder.IsHolding());
        arm.SetVelocity(c.velocity);
        arm.SetAngularVelocity(c.spin);
        float swing = 0, twist = 0;
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            const Quaternion q = arm.GetTransform().Rotation();
            swing = std::max(swing, Degrees(q * Vector3(0, -1, 0), {0, -1, 0}));
            // Twice atan2(y, w) is the part of the rotation about the y axis, the limb's length at
            // rest. A pure 20 degree twist has y = sin 10 and w = cos 10, which gives 20 again.
            twist = std::max(twist, std::abs(glm::degrees(2 * std::atan2(q.y, q.w))));
        }
        EXPECT_LE(swing, 33);
        EXPECT_LE(twist, 23);
        // Without this a limb that did not move at all would pass both limits.
        EXPECT_GT(std::max(swing, twist), 10); // it did move
        DestroyImmediate(&arm.GetGameObject());
    }
}

TEST_F(JointTest, AFixedJointWeldsTwoBodiesThatDoNotCollideWithEachOther) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& a = Slab("a", {0, 2, 0}, {1, 1, 1});
    Rigidbody& b = Slab("b", {0.9f, 2.3f, 0}, {1, 1, 1}); // overlapping a: welded, they must not push apart
    auto& weld = a.GetGameObject().AddComponent<FixedJoint>();
    weld.connectedBody = &b;
    const Vector3 offset = b.GetTransform().Position() - a.GetTransform().Position();
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // The offset is turned back into the first body's own frame, so the pair may tumble freely
        // and only movement between the two counts. The starting offset needs no such turn,
        // because the first body begins unrotated.
        const Vector3 now = glm::inverse(a.GetTransform().Rotation()) *
                            (b.GetTransform().Position() - a.GetTransform().Position());
        ASSERT_NEAR(glm::length(now - offset), 0, 0.03f) << i;
        ASSERT_LT(Degrees(a.GetTransform().Rotation() * Vector3(1, 0, 0),
                          b.GetTransform().Rotation() * Vector3(1, 0, 0)),
                  1.5f)
            << i;
    }
    EXPECT_TRUE(weld.IsHolding());
    EXPECT_LT(a.GetTransform().Position().y, 1.5f); // the pair fell and came to rest

    // When the other body goes, the joint lets go; the first body falls on by itself.
    DestroyImmediate(&b.GetGameObject());
    a.GetTransform().SetPosition({5, 3, 0});
    // 20 steps of 0.02 s let it fall about 0.8 from height 3, to roughly 2.2.
    Steps(20);
    EXPECT_FALSE(weld.IsHolding());
    EXPECT_LT(a.GetTransform().Position().y, 2.5f);
}

} // namespace
