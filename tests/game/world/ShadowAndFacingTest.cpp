/*
 * Tests two components that depend on the current main camera: a ground shadow that is placed by a
 * ray and hidden by distance, and a sign that turns toward the viewer. Each case moves the object,
 * the ground or the camera, runs a frame or two and compares the resulting transform. The shadow
 * fixture builds one object with its shadow quad, and the tests add more ground on the same layer.
 * Both halves also hand the view to a second camera, to show that the components do not hold on to
 * the first.
 */
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/FaceTowardCam.h"
#include "game/world/SimpleShadow.h"
#include "tests/game/world/WorldTest.h"
#include <cmath>

using namespace engine;
using game::FaceTowardCam;
using game::SimpleShadow;

namespace {

// A layer number, not a mask; the component is given the mask 1 << 8, which is 256.
constexpr int kGroundLayer = 8;

class ShadowTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A slab 1 high centred at -0.5 has its top at y 0, so the shadow over it should lie at
        // exactly heightAdjust, 0.05.
        Ground("Ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject& bin = GameObject::Create("Bin");
        bin.GetTransform().SetPosition({0, 2, 0});
        GameObject& quad = CreatePrimitive(PrimitiveType::Quad, "Shadow", &bin.GetTransform());
        blob = &bin.AddComponent<SimpleShadow>();
        blob->shadow = &quad.GetTransform();
        blob->shadowLayer = 1 << kGroundLayer;
        blob->heightAdjust = 0.05f;
        Eye().SetPosition({0, 10, -40});
    }
    static GameObject& Ground(const char* name, Vector3 centre, Vector3 size) {
        GameObject& g = GameObject::Create(name);
        g.GetTransform().SetPosition(centre);
        g.AddComponent<BoxCollider>(size);
        g.SetLayer(kGroundLayer);
        return g;
    }
    GameObject& Quad() { return blob->shadow->GetGameObject(); }
    Transform& Bin() { return blob->GetTransform(); }

    SimpleShadow* blob = nullptr;
};

TEST_F(ShadowTest, LiesFlatOnTheGroundUnderItsTargetAndHidesFromAFarCamera) {
    Frames(2);
    ASSERT_TRUE(Quad().ActiveSelf());
    const Vector3 at = blob->shadow->Position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0.05f, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    // The quad's face (its -z) points up.
    const Vector3 face = blob->shadow->Rotation() * Vector3(0, 0, -1);
    EXPECT_NEAR(face.y, 1, 1e-4f);

    // Distances run from the object at (0, 2, 0) and include height. The eye at (60, 47.2, 0) is
    // 60 away across the ground but about 75.1 in space, so the shadow hides; the one at (0, 70,
    // 0) is 68 away and still shows it.
    struct Case {
        Vector3 eye;
        bool shown;
    };
    // 75 units from the object is the edge; the ground under it does not count.
    for (const Case& c : {Case{{0, 2, -74.9f}, true}, Case{{0, 2, 75.1f}, false}, Case{{60, 47.2f, 0}, false},
                          Case{{0, 70, 0}, true}}) {
        Eye().SetPosition(c.eye);
        Frames(1);
        EXPECT_EQ(Quad().ActiveSelf(), c.shown) << c.eye.x << ", " << c.eye.y << ", " << c.eye.z;
    }
}

TEST_F(ShadowTest, TheViewHandedToAnotherCameraIsMeasuredFromIt) {
    // Nearly 200 units from the object, so the shadow is hidden before the view changes hands.
    Eye().SetPosition({0, 2, 200});
    Frames(1);
    ASSERT_FALSE(Quad().ActiveSelf());
    GameObject& close = GameObject::Create("CloseUp");
    close.SetTag(tags::MainCamera);
    close.GetTransform().SetPosition({0, 3, -10});
    close.AddComponent<Camera>();
    // Both cameras carry the main camera tag; with this one off, the near one, about 10 units
    // away, is the one left to measure from.
    camera->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Quad().ActiveSelf());
}

TEST_F(ShadowTest, FollowsTheGroundBelowPassesThroughTriggersAndStaysPutOverNothing) {
    // Its top is at y 1 and it spans x 8 to 12, so the object at x 10 stands over it.
    Ground("Step", {10, 0.5f, 0}, {4, 1, 4});
    GameObject& zone = Ground("Zone", {20, 1, 0}, {4, 1, 4});
    // The top of the zone is at 1.5; a ray stopped by the trigger would put the shadow at 1.55
    // instead of 0.05.
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& wall = Ground("Other layer", {30, 1, 0}, {4, 1, 4});
    // Ground() put it on the ground layer; on layer 0 it falls outside the mask and the ray must
    // pass through to the slab below.
    wall.SetLayer(0);
    struct Case {
        float x;
        float groundY;
    };
    for (const Case& c : {Case{10, 1}, Case{20, 0}, Case{30, 0}, Case{0, 0}}) {
        Bin().SetPosition({c.x, 2, 0});
        Frames(1);
        EXPECT_NEAR(blob->shadow->Position().y, c.groundY + 0.05f, 1e-4f) << "over x " << c.x;
        EXPECT_NEAR(blob->shadow->Position().x, c.x, 1e-4f);
    }
    // Off the edge of the world the blob is left where it was on the object.
    const Vector3 offset = blob->shadow->LocalPosition();
    Bin().SetPosition({150, 2, 0});
    // The ground ends at x 100. The camera goes along with the object to x 150, so that distance
    // cannot be what decides whether the shadow shows.
    Eye().SetPosition({150, 10, -40});
    Frames(1);
    EXPECT_EQ(blob->shadow->LocalPosition(), offset);
    EXPECT_TRUE(Quad().ActiveSelf());
}

TEST_F(ShadowTest, AStillObjectSeesTheGroundUnderItGoOrMove) {
    // The ray is spared while neither the object nor the ground under it can have moved; static
    // ground that goes, or a body it lies on, is still followed.
    Bin().SetPosition({10, 3, 0});
    Ref<GameObject> step = &Ground("Step", {10, 0.5f, 0}, {4, 1, 4});
    Frames(2);
    EXPECT_NEAR(blob->shadow->Position().y, 1.05f, 1e-4f);
    Destroy(step.Get());
    Frames(2);
    EXPECT_NEAR(blob->shadow->Position().y, 0.05f, 1e-4f);

    Bin().SetPosition({-10, 3, 0});
    GameObject& crate = Ground("Crate", {-10, 0.5f, 0}, {2, 1, 2});
    // Kinematic, so gravity leaves the crate where it is and only the move below changes its
    // height.
    crate.AddComponent<Rigidbody>().SetKinematic(true);
    Frames(2);
    EXPECT_NEAR(blob->shadow->Position().y, 1.05f, 1e-3f);
    // Raising the centre from 0.5 to 1 lifts the top from 1 to 1.5, hence the expected 1.55.
    crate.GetTransform().SetPosition({-10, 1, 0});
    Frames(2);
    EXPECT_NEAR(blob->shadow->Position().y, 1.55f, 1e-3f) << "a body can move under a still object";
}

using FaceTest = testing_support::WorldTest;

TEST_F(FaceTest, ASignTurnsAboutTheVerticalOnlyAndShowsItsFrontToTheCamera) {
    GameObject& sign = CreatePrimitive(PrimitiveType::Quad, "Sign");
    sign.GetTransform().SetPosition({5, 1, 5});
    sign.AddComponent<FaceTowardCam>();
    struct Case {
        Vector3 eye;
        float yaw; // of the sign, degrees
    };
    // The front is -z, so forward points away from the eye: an eye on the +z side gives yaw 180,
    // and one on the +x side gives 270. The eyes at heights 30 and -4 show that height does not
    // tilt the sign.
    const Case cases[] = {
        {{5, 1, 15}, 180}, {{15, 1, 5}, 270}, {{5, 1, -5}, 0}, {{-5, 30, 5}, 90}, {{15, -4, 15}, 225},
    };
    for (const Case& c : cases) {
        Eye().SetPosition(c.eye);
        Frames(1);
        const Transform& t = sign.GetTransform();
        const Vector3 up = t.Up();
        EXPECT_NEAR(up.y, 1, 1e-5f) << "upright";
        // Directions are compared instead of angles, because 270 and -90 degrees are the same yaw.
        const Vector3 expected = QuatFromEuler({0, c.yaw, 0}) * Vector3(0, 0, 1);
        EXPECT_NEAR(glm::dot(t.Forward(), expected), 1, 1e-5f) << "yaw " << c.yaw;
        // The quad's front (its -z) points at the camera across the ground.
        Vector3 toEye = c.eye - t.Position();
        toEye.y = 0;
        EXPECT_NEAR(glm::dot(t.Rotation() * Vector3(0, 0, -1), glm::normalize(toEye)), 1, 1e-5f);
    }
    // Another camera taking the view over is the one faced.
    GameObject& other = GameObject::Create("Other");
    other.SetTag(tags::MainCamera);
    other.GetTransform().SetPosition({5, 1, 25});
    other.AddComponent<Camera>();
    camera->SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(glm::dot(sign.GetTransform().Forward(), Vector3(0, 0, -1)), 1, 1e-5f);
    other.SetActive(false);
    camera->SetEnabled(true);

    // Straight overhead there is no way to face; the last yaw stays.
    const Quaternion before = sign.GetTransform().Rotation();
    Eye().SetPosition({5, 20, 5});
    Frames(1);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(sign.GetTransform().Rotation(), before)), 1, 1e-6f);
}

} // namespace
