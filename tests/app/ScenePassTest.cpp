#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/app/ClientFixture.h"

using namespace engine;
using client_tests::ClientTest;

namespace {

Camera& AddCamera(const char* name, const Vector3& position, const Vector3& euler) {
    GameObject& g = GameObject::Create(name);
    g.GetTransform().SetPosition(position);
    g.GetTransform().SetRotation(QuatFromEuler(euler));
    return g.AddComponent<Camera>();
}

float Blueness(const Color& c) {
    return c.b - (c.r + c.g) * 0.5f;
}

TEST_F(ClientTest, CamerasDrawTheirSkyOrColourIntoTheirViewportsInDepthOrder) {
    Render();
    EXPECT_EQ(counts.cameras, 0);
    EXPECT_EQ(Pixel(160, 90)[0], 0); // no camera: the clear colour

    Camera& main = AddCamera("Main", {0, 10, 0}, {0, 0, 0});
    main.GetGameObject().SetTag(tags::MainCamera);
    // Created first but drawn last: it has the greater depth.
    Camera& inset = AddCamera("Inset", {0, 50, 0}, {90, 0, 0});
    inset.depth = 1;
    inset.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    inset.clearFlags = CameraClearFlags::SolidColor;
    inset.backgroundColor = {1, 0, 0, 1};
    main.depth = 0;
    Render();
    EXPECT_EQ(counts.cameras, 2);
    // The inset's corner is its solid red; the rest is the main camera's sky.
    EXPECT_EQ(Pixel(kW - 5, kH - 5)[0], 255);
    EXPECT_EQ(Pixel(kW - 5, kH - 5)[2], 0);
    const Color top = ColorAt(20, kH - 2), horizon = ColorAt(20, kH / 2), below = ColorAt(20, 2);
    EXPECT_GT(Blueness(top), Blueness(horizon) + 0.05f); // deeper blue up high
    EXPECT_LT(below.b, horizon.b);                       // the ground side of the horizon is darker

    // Looking straight up with the debug pose instead of the main camera: all zenith.
    Render(app::gl::PoseOverride{{0, 10, 0}, QuatFromEuler({-89, 0, 0})});
    EXPECT_GT(Blueness(ColorAt(20, 2)), Blueness(horizon) + 0.05f);

    main.SetEnabled(false);
    Render();
    EXPECT_EQ(counts.cameras, 1);
    EXPECT_EQ(Pixel(20, 20)[0], 0);
}

} // namespace
