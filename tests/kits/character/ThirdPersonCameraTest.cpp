#include "kits/character/camera/ThirdPersonCamera.h"
#include "engine/input/InputSystem.h"
#include "tests/kits/character/CharacterFixture.h"

using namespace character_test;
using kits::ThirdPersonCamera;

namespace {

class ThirdPersonCameraTest : public CharacterTest {
protected:
    struct Block {
        Vector3 centre, size;
    };
    std::vector<Block> buildings;

    void Building(const char* name, Vector3 centre, Vector3 size) {
        Box(name, centre, size);
        buildings.push_back({centre, size});
    }
    static bool InBox(const Vector3& p, const Vector3& centre, const Vector3& size, float margin) {
        const Vector3 d = glm::abs(p - centre) - size * 0.5f;
        return d.x < margin && d.y < margin && d.z < margin;
    }
    bool InAnyBuilding(const Vector3& p, float margin) const {
        for (const auto& b : buildings)
            if (InBox(p, b.centre, b.size, margin)) return true;
        return false;
    }
    Transform& Target(Vector3 at) {
        Transform& t = GameObject::Create("target").GetTransform();
        t.SetPosition(at);
        return t;
    }
    static VirtualAxes& Axes() { return InputSystem::Get().Axes(); }
    static Vector3 Eye(const ThirdPersonCamera& c) { return c.GetCamera()->GetTransform().Position(); }
};

TEST_F(ThirdPersonCameraTest, OrbitingATargetBetweenBuildingsItNeverEndsInsideOne) {
    // An alley: walls 1.2 m either side of the target, a block behind it, a low arch over it.
    Building("west", {-6.2f, 10, 0}, {10, 20, 30});
    Building("east", {6.2f, 10, 0}, {10, 20, 30});
    Building("back", {0, 10, -7.5f}, {2.4f, 20, 10});
    Building("arch", {0, 4.5f, 3}, {2.4f, 1, 2});
    auto& hero = Hero({0, 0.02f, 0});
    auto& cam = FollowCamera(hero.GetTransform());
    const Camera& view = *cam.GetCamera();
    Frames(2);
    int pulledIn = 0;
    // Round and round, sweeping the pitch from its lowest to its highest, at different speeds.
    for (int i = 0; i < 900; ++i) {
        Axes().Update("VirtualMouseX", 4.0f + float(i % 7));
        Axes().Update("VirtualMouseY", std::sin(float(i) * 0.05f) * 6);
        Frames(1);
        const Vector3 eye = Eye(cam);
        // The eye and the corners of the near plane stay out of every wall.
        ASSERT_FALSE(InAnyBuilding(eye, 0)) << i << " at " << eye.x << "," << eye.y << "," << eye.z;
        const Transform& t = view.GetTransform();
        const float h = view.nearClipPlane * std::tan(glm::radians(view.fieldOfView / 2));
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const Vector3 corner = eye + t.Forward() * view.nearClipPlane +
                                       t.Right() * (sx * h * view.Aspect()) + t.Up() * (sy * h);
                ASSERT_FALSE(InAnyBuilding(corner, 0)) << i;
            }
        pulledIn += glm::distance(eye, cam.Pivot()) < 3.5f;
    }
    EXPECT_GT(pulledIn, 100); // the walls did get in the way
    // Looking out of the alley the view is free: the full distance.
    Axes().Update("VirtualMouseX", 0);
    Axes().Update("VirtualMouseY", 0);
    cam.SetYawPitch(180, 10);
    Seconds(2);
    EXPECT_NEAR(glm::distance(Eye(cam), cam.Pivot()), std::sqrt(4.0f * 4 + 0.45f * 0.45f), 0.05f);
}

TEST_F(ThirdPersonCameraTest, AWallSlidingBetweenCameraAndTargetPullsItInAtOnce) {
    Building("slab", {0, 2, -30}, {20, 4, 1});
    auto& target = Target({0, 0, 0});
    auto& cam = FollowCamera(target);
    cam.SetYawPitch(0, 0);
    Frames(2);
    EXPECT_NEAR(Eye(cam).z, -4, 0.05f);
    // The slab arrives 2 m behind the target between two frames.
    GameObject* slab = nullptr;
    for (auto* c : Physics::World().Colliders())
        if (c->GetGameObject().Name() == "slab") slab = &c->GetGameObject();
    ASSERT_NE(slab, nullptr);
    slab->GetTransform().SetPosition({0, 2, -2.5f});
    buildings.back().centre = {0, 2, -2.5f};
    Frames(1);
    EXPECT_FALSE(InAnyBuilding(Eye(cam), 0));
    EXPECT_GT(Eye(cam).z, -2.0f);
    // Gone again, the camera backs out smoothly, not in one jump.
    slab->GetTransform().SetPosition({0, 2, -30});
    Frames(1);
    const float first = Eye(cam).z;
    EXPECT_GT(first, -3.0f);
    Seconds(2);
    EXPECT_NEAR(Eye(cam).z, -4, 0.05f);
}

TEST_F(ThirdPersonCameraTest, BlendsIntoAimingStatesAndBackWithAndWithoutBlending) {
    auto& target = Target({0, 0, 0});
    auto& cam = FollowCamera(target);
    cam.SetYawPitch(0, 0);
    Frames(2);
    const auto distance = [&] { return glm::distance(Eye(cam), cam.Pivot()); };
    const float fromDistance = distance();
    EXPECT_EQ(cam.CurrentState(), "Default");
    EXPECT_FLOAT_EQ(cam.GetCamera()->fieldOfView, 60);
    cam.ChangeState("Aiming");
    EXPECT_EQ(cam.CurrentState(), "Aiming");
    Frames(7); // about half of the blend
    EXPECT_LT(distance(), fromDistance - 0.3f);
    EXPECT_GT(distance(), 2.2f);
    EXPECT_LT(cam.GetCamera()->fieldOfView, 59);
    EXPECT_GT(cam.GetCamera()->fieldOfView, 49);
    Seconds(0.3);
    EXPECT_NEAR(distance(), glm::length(Vector2(1.8f, 0.6f)), 0.02f);
    EXPECT_FLOAT_EQ(cam.GetCamera()->fieldOfView, 48);
    cam.ChangeState("SRAiming", false);
    Frames(1);
    EXPECT_FLOAT_EQ(cam.GetCamera()->fieldOfView, 22);
    // An unknown state is refused with a line, the state kept.
    auto& log = CaptureLog();
    cam.ChangeState("Scoped");
    EXPECT_EQ(cam.CurrentState(), "SRAiming");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("\"Scoped\""), std::string::npos);
    cam.ResetState();
    Frames(1);
    EXPECT_EQ(cam.CurrentState(), "Default");
    EXPECT_FLOAT_EQ(cam.GetCamera()->fieldOfView, 60);
    EXPECT_NEAR(distance(), fromDistance, 0.02f);
    // Taller characters raise the pivot.
    cam.heightModifier = 1.2f;
    Frames(1);
    EXPECT_NEAR(cam.Pivot().y, 1.55f * 1.2f, 1e-4f);
}

TEST_F(ThirdPersonCameraTest, OrbitsFromTheAxesAndLooksWithinItsLimits) {
    auto& target = Target({0, 0, 0});
    auto& cam = FollowCamera(target);
    Frames(2);
    EXPECT_FLOAT_EQ(cam.Yaw(), 0); // behind the target, which faces +z
    Axes().Update("VirtualMouseX", 2);
    Seconds(1);
    EXPECT_NEAR(cam.Yaw(), 90, 1); // 2 units × 45°/s for a second
    Axes().Update("VirtualMouseX", 0);
    // The camera sits behind its yaw: looking along +x it is at -x.
    EXPECT_LT(Eye(cam).x, -3);
    // Pushing up looks up as far as the limit.
    Axes().Update("VirtualMouseY", 10);
    Seconds(3);
    EXPECT_FLOAT_EQ(cam.Pitch(), -60);
    Axes().Update("VirtualMouseY", -10);
    Seconds(3);
    EXPECT_FLOAT_EQ(cam.Pitch(), 70);
    Axes().Update("VirtualMouseY", 0);
    // Locked, neither the axes nor added looks turn it.
    cam.lockInput = true;
    Axes().Update("VirtualMouseX", 5);
    cam.AddLook({40, 0});
    Seconds(0.5);
    EXPECT_NEAR(cam.Yaw(), 90, 1);
    cam.lockInput = false;
    Axes().Update("VirtualMouseX", 0);
    cam.AddLook({40, 0}); // 40 units this frame: 30 degrees
    Frames(1);
    EXPECT_NEAR(cam.Yaw(), 120, 1);
}

TEST_F(ThirdPersonCameraTest, FollowsWithDampingAndAimsAtWhatTheViewCentres) {
    Building("wall", {0, 5, 20}, {30, 10, 1});
    auto& hero = Hero({0, 0.02f, 0});
    auto& cam = FollowCamera(hero.GetTransform());
    EXPECT_EQ(ThirdPersonCamera::Instance(), &cam);
    cam.SetYawPitch(0, 0);
    Frames(2);
    const Vector3 aim = cam.AimPoint(100);
    EXPECT_NEAR(aim.z, 19.5f, 0.01f); // the wall's face, not the hero's own capsule
    const Vector3 sky = cam.AimPoint(10, 0);
    EXPECT_NEAR(glm::distance(sky, cam.Pivot() + Vector3(0.45f, 0, 0)), 10, 0.05f);
    // Running, the camera trails a little, then catches up when the hero stops.
    hero.input.move = {0, 1};
    Seconds(1);
    const float lag = hero.GetTransform().Position().z - (Eye(cam).z + 4);
    EXPECT_GT(lag, 0.1f);
    EXPECT_LT(lag, 1.0f);
    hero.input.move = {0, 0};
    Seconds(1.5);
    EXPECT_NEAR(hero.GetTransform().Position().z - (Eye(cam).z + 4), 0, 0.02f);
    // A teleport is not chased across the map.
    hero.Teleport({100, 0.02f, 0});
    Frames(2);
    EXPECT_NEAR(cam.Pivot().x, 100, 0.01f);
    // A second camera does not take over.
    auto& log = CaptureLog();
    auto& other = FollowCamera(hero.GetTransform());
    EXPECT_EQ(ThirdPersonCamera::Instance(), &cam);
    EXPECT_FALSE(log.empty());
    Destroy(cam.GetGameObject());
    Frames(1);
    EXPECT_EQ(ThirdPersonCamera::Instance(), nullptr);
    (void)other;
}

} // namespace
