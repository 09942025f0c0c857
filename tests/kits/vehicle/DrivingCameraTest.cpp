#include "kits/vehicle/camera/DrivingCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <vector>

namespace {

using namespace engine;
using kits::DrivingCamera;
using kits::DrivingViewKind;

constexpr int kWallLayer = 5;
constexpr int kCarLayer = 8;

class DrivingCameraTest : public testing_support::EngineTest {
protected:
    struct Block {
        Vector3 centre, size;
    };
    std::vector<Block> walls;

    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Drive");
    }
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }

    void Wall(const char* name, Vector3 centre, Vector3 size) {
        auto& g = GameObject::Create(name);
        g.SetLayer(kWallLayer);
        g.GetTransform().SetPosition(centre);
        g.AddComponent<BoxCollider>(size);
        walls.push_back({centre, size});
    }
    bool InAnyWall(const Vector3& p) const {
        for (const Block& b : walls) {
            const Vector3 d = glm::abs(p - b.centre) - b.size * 0.5f;
            if (d.x < 0 && d.y < 0 && d.z < 0) return true;
        }
        return false;
    }
    // A car body floating over nothing, so a test sets its speed and heading outright.
    Rigidbody& Car(Vector3 at, float yaw = 0) {
        auto& g = GameObject::Create("Car");
        g.SetLayer(kCarLayer);
        g.GetTransform().SetPosition(at);
        g.GetTransform().SetEulerAngles({0, yaw, 0});
        g.AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.4f), Vector3(0, 0.7f, 0));
        auto& body = g.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(1200);
        return body;
    }
    DrivingCamera& Chase(Transform& car, kits::CameraViewSetting views = {}) {
        auto& g = GameObject::Create("Main Camera");
        g.SetTag(tags::MainCamera);
        g.AddComponent<Camera>();
        auto& cam = g.AddComponent<DrivingCamera>();
        cam.collisionLayers = 1 << kWallLayer;
        cam.blendSeconds = 0;
        cam.SetUp(&car, views);
        return cam;
    }
    static Vector3 Eye(const DrivingCamera& c) { return c.GetCamera()->GetTransform().Position(); }
    static Vector3 Look(const DrivingCamera& c) { return c.GetCamera()->GetTransform().Forward(); }
    static float Distance(const DrivingCamera& c) { return glm::distance(Eye(c), c.Pivot()); }
};

TEST_F(DrivingCameraTest, ChasesFromBehindSwingsRoundAfterTurnsAndPullsBackWithSpeed) {
    Rigidbody& car = Car({0, 0, 0});
    DrivingCamera& cam = Chase(car.GetTransform());
    Seconds(1);
    // At rest: the setting's distance behind, looking down at its angle onto the pivot.
    EXPECT_NEAR(Distance(cam), 5, 0.01f);
    EXPECT_NEAR(Eye(cam).x, 0, 1e-3f);
    EXPECT_LT(Eye(cam).z, -4.5f);
    EXPECT_NEAR(Eye(cam).y, 1 + 5 * std::sin(glm::radians(20.0f)), 0.01f);
    EXPECT_NEAR(glm::dot(Look(cam), glm::normalize(cam.Pivot() - Eye(cam))), 1, 1e-4f);
    EXPECT_FLOAT_EQ(cam.GetCamera()->fieldOfView, 60);

    // Flat out it falls back and widens the view, still behind the car and keeping up.
    car.SetVelocity({0, 0, 40});
    Seconds(4);
    EXPECT_NEAR(cam.Speed(), 40, 0.5f);
    EXPECT_GT(Distance(cam), 5 + 0.9f * cam.pullBack);
    // It keeps up: the lag behind the car stays a few metres.
    EXPECT_LT(glm::distance(Eye(cam), car.GetTransform().Position() + Vector3(0, 1, 0)),
              5 + cam.pullBack + 3.5f);
    EXPECT_LT(Eye(cam).z, car.GetTransform().Position().z - 5);
    EXPECT_NEAR(cam.GetCamera()->fieldOfView, 60 + cam.speedFieldOfView, 0.5f);

    // Stopped and turned to face +x, it closes in again and comes round behind.
    car.SetVelocity({0, 0, 0});
    car.GetTransform().SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_LT(Eye(cam).z, car.GetTransform().Position().z - 3); // swinging, not cut
    Seconds(4);
    const Vector3 local = car.GetTransform().InverseTransformPoint(Eye(cam));
    EXPECT_NEAR(local.x, 0, 0.05f);
    EXPECT_LT(local.z, -4.5f);
    EXPECT_NEAR(Distance(cam), 5, 0.1f);
}

TEST_F(DrivingCameraTest, RoundACornerNoWallEverComesBetweenItAndTheCar) {
    // An alley barely wider than the car runs north, turns right round the corner of a block
    // and runs east; the chase swinging round after the car meets both sides.
    Wall("block", {21.5f, 10, 10.5f}, {37, 20, 41});
    Wall("west", {-5.5f, 10, 15}, {10, 20, 50});
    Wall("north", {15, 10, 40.3f}, {56, 20, 10});
    // The car hugs the inside of the turn, round the block's corner at (3, 31).
    const float turn = 2.4f, north = 31, speed = 10;
    const float arc = glm::half_pi<float>() * turn;
    auto along = [&](float s, Vector3& at, Vector3& heading) {
        if (s < north) {
            at = {3 - turn, 0, s}, heading = {0, 0, 1};
        } else if (s < north + arc) {
            const float a = (s - north) / turn;
            at = {3 - turn * std::cos(a), 0, north + turn * std::sin(a)};
            heading = {std::sin(a), 0, std::cos(a)};
        } else {
            at = {3 + s - north - arc, 0, north + turn}, heading = {1, 0, 0};
        }
    };
    Rigidbody& car = Car({3 - turn, 0, 0});
    DrivingCamera& cam = Chase(car.GetTransform());
    int pulledIn = 0;
    for (int i = 0; i < 420; ++i) {
        Vector3 at, heading;
        along(speed * float(i) / 60, at, heading);
        car.GetTransform().SetPositionAndRotation(at, QuatLookRotation(heading));
        car.SetVelocity(heading * speed);
        Frames(1);
        const Vector3 eye = Eye(cam);
        ASSERT_FALSE(InAnyWall(eye)) << "frame " << i;
        const Vector3 toEye = eye - cam.Pivot();
        ASSERT_FALSE(Physics::Raycast(cam.Pivot(), glm::normalize(toEye), glm::length(toEye),
                                      {.layerMask = 1 << kWallLayer}))
            << "a wall between the car and the camera at frame " << i;
        pulledIn += Distance(cam) < 4.5f;
    }
    EXPECT_GT(pulledIn, 10); // the walls did get in the way

    // Parked with its tail a metre from a wall, the camera sits in the gap, not in the wall.
    car.SetVelocity({0, 0, 0});
    car.GetTransform().SetPositionAndRotation({20, 0, north + turn}, QuatLookRotation({1, 0, 0}));
    Wall("behind", {15.8f, 5, north + turn}, {2, 10, 6});
    Seconds(2);
    EXPECT_GT(Eye(cam).x, 16.8f);
    EXPECT_LT(Eye(cam).x, 20);
    EXPECT_FALSE(InAnyWall(Eye(cam)));
}

TEST_F(DrivingCameraTest, LookBackSwapsSidesAndTheViewsCycleThroughTheMounts) {
    Rigidbody& car = Car({3, 0, 2}, 30);
    Transform& bonnet = GameObject::Create("BonnetView", car.GetGameObject()).GetTransform();
    bonnet.SetLocalPosition({0, 1.1f, 1.2f});
    kits::CameraViewSetting views;
    views.cameraViews = {&bonnet};
    DrivingCamera& cam = Chase(car.GetTransform(), views);
    Transform& carT = car.GetTransform();
    Seconds(1);
    auto local = [&] { return carT.InverseTransformPoint(Eye(cam)); };
    EXPECT_LT(local().z, -4.5f);

    // Holding look-back puts it in front looking back at once; letting go puts it behind again.
    cam.SetLookBack(true);
    Frames(1);
    EXPECT_GT(local().z, 4.5f);
    EXPECT_LT(glm::dot(Look(cam), carT.Forward()), -0.9f);
    cam.SetLookBack(false);
    Frames(1);
    EXPECT_LT(local().z, -4.5f);

    ASSERT_EQ(cam.ViewCount(), 3);
    struct Step {
        DrivingViewKind kind;
        float distance; // from the pivot; 0 for a mount
    };
    const Step cycle[] = {
        {DrivingViewKind::FarChase, 5 * 1.7f}, {DrivingViewKind::Mounted, 0}, {DrivingViewKind::Chase, 5}};
    for (const Step& s : cycle) {
        cam.ChangeView();
        Frames(1);
        EXPECT_EQ(cam.CurrentViewKind(), s.kind);
        if (s.kind == DrivingViewKind::Mounted) {
            EXPECT_NEAR(glm::distance(Eye(cam), bonnet.Position()), 0, 1e-4f);
            EXPECT_NEAR(glm::dot(Look(cam), carT.Forward()), 1, 1e-4f);
            cam.SetLookBack(true);
            Frames(1);
            EXPECT_NEAR(glm::dot(Look(cam), carT.Forward()), -1, 1e-4f);
            cam.SetLookBack(false);
        } else {
            EXPECT_NEAR(Distance(cam), s.distance, 0.05f);
        }
    }

    // A mount that goes away takes its view with it; a view that is not there is refused.
    cam.SetView(2);
    DestroyImmediate(&bonnet.GetGameObject());
    Frames(1);
    EXPECT_EQ(cam.ViewCount(), 2);
    EXPECT_EQ(cam.CurrentViewKind(), DrivingViewKind::Chase);
    LogCapture log;
    cam.SetView(2);
    EXPECT_EQ(cam.CurrentView(), 0);
    EXPECT_TRUE(log.Contains("no view 2"));
}

TEST_F(DrivingCameraTest, HandedTheViewItEasesInFromWhereTheCameraWas) {
    Rigidbody& car = Car({0, 0, 0});
    DrivingCamera& cam = Chase(car.GetTransform());
    cam.blendSeconds = 0.5f;
    cam.SetEnabled(false);
    Transform& rig = cam.GetCamera()->GetTransform();
    // Another camera had the view, off to the side.
    const Vector3 before{20, 3, 0};
    rig.SetPosition(before);
    Seconds(0.5);
    EXPECT_EQ(rig.Position(), before); // disabled, it leaves the camera alone

    cam.SetEnabled(true);
    cam.SetUp(&car.GetTransform(), {});
    Frames(1);
    EXPECT_LT(glm::distance(rig.Position(), before), 1.0f);
    Seconds(0.5);
    EXPECT_NEAR(Distance(cam), 5, 0.01f);
    EXPECT_LT(Eye(cam).z, -4.5f);
}

} // namespace
