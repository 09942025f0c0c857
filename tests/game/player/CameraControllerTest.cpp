// The simple follow camera through the real loop: easing in, pulling in at walls, pitch limits
// and the rotation lock.
#include "game/player/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/input/RotationJoystick.h"
#include "tests/game/core/GameTest.h"
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// Each test gets an empty scene with a target at height 2 and an inactive camera object carrying
// the controller. A test places the camera first, then Enable activates the object and starts the
// following, so the starting pose is known when the first frame runs. Frames then carry the
// controller along, and the results are read back from the camera's transform and the rig's
// rotation fields. The joystick delta is static and outlives a test, so the tests that write it
// also put it back to zero.
class CameraControllerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        E().GetScenes().CreateEmptyScene("Rig");
        engine::GameObject& t = engine::GameObject::Create("Target");
        t.GetTransform().SetPosition({0, 2, 0});
        target = &t.GetTransform();
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        camera = &cam.AddComponent<engine::Camera>();
        cam.SetActive(false);
        rig = &cam.AddComponent<game::CameraController>();
        rig->camera = camera;
        rig->target = target;
    }
    engine::Transform& Cam() { return camera->GetTransform(); }
    void Enable() {
        camera->GetGameObject().SetActive(true);
        rig->SetFollow(true);
    }
    void Wall(float z) {
        engine::GameObject& w = engine::GameObject::Create("Wall");
        w.AddComponent<engine::BoxCollider>(Vector3(20, 20, 0.5f));
        w.GetTransform().SetPosition({0, 2, z});
        // Moving the transform alone does not move the collider for queries, so the physics world
        // is synced before the camera looks for the wall.
        engine::Physics::SyncTransforms();
    }
    engine::Transform* target = nullptr;
    engine::Camera* camera = nullptr;
    game::CameraController* rig = nullptr;
};

TEST_F(CameraControllerTest, EnablingFarAwayTravelsToTheFollowPlaceOverASecond) {
    Cam().SetPosition({30, 12, 30}); // facing +z, far from where following puts it
    Enable();
    const Vector3 follow = target->Position() - Cam().Forward() * rig->cameraOffset;
    EXPECT_GT(glm::distance(Cam().Position(), follow), 20.0f); // no jump
    E().RunFor(0.5);
    // Facing +z, the follow place is (0, 2, -6), about 47.9 from the start at (30, 12, 30). A
    // reading between 0.5 and 40 therefore means under way but not there yet.
    const float halfway = glm::distance(Cam().Position(), target->Position() - Cam().Forward() * 6.0f);
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 40.0f);
    E().RunFor(0.6);
    EXPECT_LT(glm::distance(Cam().Position(), target->Position() - Cam().Forward() * 6.0f), 0.01f);
}

TEST_F(CameraControllerTest, AWallBehindPullsTheCameraIn) {
    // Camera facing +z, so "behind" is -z. Near the wall: on the hit point.
    Wall(-3);
    Cam().SetPosition({0, 2, -2.0f});
    Enable();
    Frames(1);
    // The wall is 0.5 thick, so its near face is at -3 + 0.25 = -2.75, only 0.75 from the camera.
    EXPECT_NEAR(Cam().Position().z, -2.75f, 0.05f);
    // More than 4 m from the hit point: 4 m behind the target.
    Cam().SetPosition({0, 2, 20});
    // From z = 20 the hit point at -2.75 is 22.75 away, so the 4 m rule applies.
    Frames(1);
    EXPECT_NEAR(Cam().Position().z, -4.0f, 0.05f);
}

TEST_F(CameraControllerTest, PitchStopsAtItsLimitsAndYawTurnsFreely) {
    Enable();
    E().RunFor(1.2);
    game::RotationJoystick::delta = engine::Vector2(0, 5);
    for (int i = 0; i < 300; ++i) {
        game::RotationJoystick::delta = engine::Vector2(0.5f, 5);
        Frames(1);
    }
    // Pushing on for 300 frames shows a clamp at 70, not a value passed on the way.
    EXPECT_FLOAT_EQ(rig->rotationY, 70.0f);
    for (int i = 0; i < 300; ++i) {
        game::RotationJoystick::delta = engine::Vector2(0.5f, -5);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(rig->rotationY, -70.0f);
    game::RotationJoystick::delta = engine::Vector2(0, 0);
}

TEST_F(CameraControllerTest, ALockedRigKeepsItsRotationFollowsAndResumesWithoutAJump) {
    Enable();
    E().RunFor(1.2);
    rig->lockRotation(true);
    Cam().SetEulerAngles({10, 90, 0}); // another owner turns it
    game::RotationJoystick::delta = engine::Vector2(1, 1);
    Frames(3);
    EXPECT_NEAR(Cam().EulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(glm::distance(Cam().Position(), target->Position()), 6.0f, 0.01f);
    game::RotationJoystick::delta = engine::Vector2(0, 0);
    rig->lockRotation(false);
    // Unlocking reads the angles back from the camera: yaw 90 becomes rotationX, and pitch 10
    // becomes rotationY with its sign turned, -10.
    EXPECT_NEAR(rig->rotationX, 90.0f, 0.01f);
    EXPECT_NEAR(rig->rotationY, -10.0f, 0.01f);
    Frames(2);
    EXPECT_NEAR(Cam().EulerAngles().y, 90.0f, 0.5f);
}

TEST_F(CameraControllerTest, FollowingWithoutATargetIsLogged) {
    engine::LogCapture log;
    rig->target = nullptr;
    camera->GetGameObject().SetActive(true);
    rig->SetFollow(true);
    // The flag is set even without a target, so the frames below must cope with following nothing.
    EXPECT_TRUE(rig->isFollowing);
    EXPECT_TRUE(log.Contains("SetTargetFollow must be called first!"));
    Frames(2);
}

} // namespace
