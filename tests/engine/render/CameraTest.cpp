/*
 * Tests the camera's mapping between world, viewport and screen, its frustum, the choice of the
 * main camera and the visibility check over all cameras. Expected values are worked out for a
 * screen of 1920 by 1080 unless a test resizes it. Mappings and frustum follow the camera's fields
 * at once, while IsVisibleToAnyCamera uses the views gathered in the latest frame, so changes to a
 * camera need Frames(1) before that check sees them.
 */
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Visibility.h"
#include "tests/support/TestEngine.h"
#include <cmath>

using namespace engine;
using testing_support::EngineTest;

namespace {

// The tolerance applies to each axis separately; comparisons in pixels pass a looser one than the
// default.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
    }
    // With main false the camera stays untagged, so Camera::Main passes over it.
    Camera& MakeCamera(const char* name, Vector3 pos, Vector3 euler, bool main = true) {
        auto& g = GameObject::Create(name);
        g.GetTransform().SetPosition(pos);
        g.GetTransform().SetEulerAngles(euler);
        if (main) g.SetTag(tags::MainCamera);
        return g.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ProjectionRoundTripsForBothKindsAndAnyPose) {
    struct Case {
        bool ortho;
        Vector3 pos, euler;
        Vector3 screen; // pixels and depth
    };
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 0}, {960, 540, 10}},
        {false, {5, 2, -3}, {20, 135, 0}, {10, 1070, 0.5f}},
        {false, {-40, 12, 7}, {-60, -30, 10}, {1919, 1, 900}},
        {true, {0, 100, 0}, {90, 45, 0}, {300, 700, 50}},
        {true, {3, 4, 5}, {10, 200, 0}, {1900, 20, 2}},
    };
    for (const Case& c : cases) {
        Camera& cam = MakeCamera("cam", c.pos, c.euler);
        cam.orthographic = c.ortho;
        cam.orthographicSize = 30;
        // Goes from screen to world and back. The third component is a depth, without which a
        // pixel would stand for a whole line of points.
        const Vector3 world = cam.ScreenToWorldPoint(c.screen);
        ExpectNear(cam.WorldToScreenPoint(world), c.screen, 0.05f);
        // The depth is the distance along the camera's forward axis.
        const Transform& t = cam.GetTransform();
        EXPECT_NEAR(glm::dot(world - t.Position(), t.Forward()), c.screen.z, 1e-3f);
        const Ray ray = cam.ScreenPointToRay(c.screen);
        // Projects the point onto the ray and checks that the ray's point at that length is the
        // same one, so the ray through a pixel agrees with ScreenToWorldPoint.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 0.01f);
        DestroyImmediate(&cam.GetGameObject());
    }
}

TEST_F(CameraTest, PerspectiveMapsTheViewEdgesAndMirrorsPointsBehind) {
    Camera& cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90; // half-height equals the depth
    const float aspect = 1920.0f / 1080.0f;
    ExpectNear(cam.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(cam.WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
    // Half the width is the half-height times the aspect: 10 * 1920 / 1080, about 17.8 at depth
    // 10.
    ExpectNear(cam.WorldToViewportPoint({10 * aspect, 0, 10}), {1.0f, 0.5f, 10});
    // The lower left corner of the view is pixel (0, 0), so screen y grows upwards.
    ExpectNear(cam.WorldToScreenPoint({-10 * aspect, -10, 10}), {0, 0, 10}, 0.05f);
    // Dividing by the negative depth flips both axes: y becomes 0.5 + 3 / -10 / 2 = 0.35 although
    // the point is above the centre. Callers have to look at the sign of z before they use x and
    // y.
    const Vector3 behind = cam.WorldToViewportPoint({2, 3, -10});
    EXPECT_LT(behind.z, 0);
    EXPECT_LT(behind.x, 0.5f);
    EXPECT_LT(behind.y, 0.5f);
    const Ray centre = cam.ScreenPointToRay({960, 540, 0});
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(centre.origin, {0, 0, cam.nearClipPlane});
    ExpectNear(centre.direction, {0, 0, 1});
}

TEST_F(CameraTest, ScreenSizeAndViewportRectDriveTheAspect) {
    Camera& cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(E().ScreenWidth(), 1920);
    EXPECT_EQ(E().ScreenHeight(), 1080);
    EXPECT_NEAR(cam.Aspect(), 1920.0f / 1080.0f, 1e-5f);
    E().SetScreenSize(800, 800);
    EXPECT_NEAR(cam.Aspect(), 1.0f, 1e-5f);
    // The rect is in fractions of the screen, so this camera draws to 400 by 800 pixels on the
    // right. Its centre is at x = 400 + 200 = 600.
    cam.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(cam.Aspect(), 0.5f, 1e-5f);
    // The centre of the camera's half of the screen.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {600, 400, 5}, 0.05f);
}

TEST_F(CameraTest, FrustumAcceptsBoxesInsideOrStraddlingAndRejectsTheRest) {
    Camera& cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    cam.nearClipPlane = 0.3f;
    cam.farClipPlane = 100;
    struct Case {
        Vector3 center, extents;
        bool visible;
    };
    // Boxes are centre and half extents. The box at z = 100.5 starts at 99.5, within the far plane
    // at 100, and the one at x = 18 reaches back to x = 8.
    const Case cases[] = {
        {{0, 0, 10}, {1, 1, 1}, true},      // in front
        {{0, 0, -5}, {1, 1, 1}, false},     // behind
        {{0, 0, 150}, {1, 1, 1}, false},    // beyond the far plane
        {{0, 0, 100.5f}, {1, 1, 1}, true},  // straddles the far plane
        {{40, 0, 10}, {1, 1, 1}, false},    // off to the right
        {{0, -30, 10}, {1, 1, 1}, false},   // below
        {{18, 0, 10}, {10, 1, 1}, true},    // reaches in from the side
        {{0, 0, 0}, {0.5f, 0.5f, 1}, true}, // around the camera, through the near plane
    };
    const Frustum f = cam.GetFrustum();
    for (const Case& c : cases)
        EXPECT_EQ(f.Intersects({c.center, c.extents}), c.visible)
            << c.center.x << "," << c.center.y << "," << c.center.z;
    // The size is half the height, so the view reaches 5 up and 5 * 1920 / 1080, about 8.9, to the
    // side. A box from x = 7.5 to 8.5 fits, while one starting at y = 6.5 is above it.
    cam.orthographic = true;
    cam.orthographicSize = 5;
    EXPECT_TRUE(cam.IsInView({{8, 0, 50}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(cam.IsInView({{0, 7, 50}, {0.5f, 0.5f, 0.5f}}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("minimap", {0, 100, 0}, {90, 0, 0}, false);
    Camera& a = MakeCamera("a", {}, {});
    Camera& b = MakeCamera("b", {}, {});
    EXPECT_EQ(Camera::Main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &b);
    // An inactive object rules its camera out just as a disabled component does.
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    a.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &a);
    // No fallback is left: b is still inactive and the minimap has no tag.
    DestroyImmediate(&a.GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, VisibleToAnyCameraUsesEachFramesViewsAndCullingMasks) {
    Camera& main = MakeCamera("main", {0, 0, 0}, {0, 0, 0});
    // The two masks share no layer: the main camera draws all but 7 and the minimap draws only 7.
    main.cullingMask = ~(1 << 7);
    // Looks straight down from 100 up and covers 20 to either side along z around -200, so it sees
    // underMap and never ahead.
    Camera& minimap = MakeCamera("minimap", {0, 100, -200}, {90, 0, 0}, false);
    minimap.orthographic = true;
    minimap.orthographicSize = 20;
    minimap.cullingMask = 1 << 7;
    const Bounds ahead{{0, 0, 20}, {0.5f, 1, 0.5f}};
    const Bounds underMap{{0, 0, -200}, {0.5f, 1, 0.5f}};
    Frames(1);
    EXPECT_TRUE(IsVisibleToAnyCamera(ahead));
    EXPECT_TRUE(IsVisibleToAnyCamera(ahead, 0));
    EXPECT_FALSE(IsVisibleToAnyCamera(ahead, 7)); // the main camera does not draw that layer
    EXPECT_TRUE(IsVisibleToAnyCamera(underMap, 7));
    EXPECT_FALSE(IsVisibleToAnyCamera(underMap, 0));

    // Turning the camera away counts from the next frame's views.
    main.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(IsVisibleToAnyCamera(ahead));
    Frames(1);
    EXPECT_FALSE(IsVisibleToAnyCamera(ahead));
    // Turned back first, so that the disabled camera is the only reason for the result below.
    main.GetTransform().SetEulerAngles({0, 0, 0});
    main.SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(IsVisibleToAnyCamera(ahead));
}

} // namespace
