/*
 * Draws small scenes of cubes offscreen through the world renderer and checks the pixels read
 * back, along with the draw counts. The fixture uploads one cube mesh that the tests share, and
 * they place it with a position, scale and colour. Each draw is a whole frame with a single view:
 * begin, submit the items, end, read the pixels. The light is a member that a test changes before
 * drawing, while the statistics start from zero each time.
 */
#include "app/gl/WorldRenderer.h"
#include "app/gl/ScenePass.h"
#include "tests/app/ClientFixture.h"

using namespace engine;
using app::gl::DrawItem;
using app::gl::GpuMesh;
using app::gl::MeshData;
using client_tests::ClientTest;

namespace {

// A unit cube, faces wound as the engine's meshes are.
MeshData Cube() {
    // Each face gets its own four corners, 24 vertices and 36 indices in all, because a corner
    // shared between faces could not carry three different normals.
    MeshData m;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // `u` must not be parallel to the normal or the cross product would be zero, so the top
        // and bottom faces take the x axis and the others the y axis.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        // Taken before the face's corners are added, so that its indices count from its own first
        // vertex.
        const auto base = std::uint32_t(m.positions.size());
        for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            // For the normal (1, 0, 0), `u` is +y and `v` is +z, so the first corner is (0.5,
            // -0.5, -0.5).
            m.positions.push_back((n + u * float(a) + v * float(b)) * 0.5f);
            m.normals.push_back(n);
            m.uvs.push_back({a * 0.5f + 0.5f, b * 0.5f + 0.5f});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            m.indices.push_back(base + i);
    }
    return m;
}

class WorldTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // A skip in the base set-up returns only from that function, so it has to be checked here
        // before the renderer is used.
        if (IsSkipped()) return;
        cube.Upload(Cube(), renderer->World().InstanceBuffer());
    }
    // Draws the items from a camera at `eye` looking along +z, on a solid black background.
    void Draw(const std::vector<DrawItem>& items, const Vector3& eye = {0, 0, 0}) {
        std::string error;
        ASSERT_TRUE(renderer->BeginFrame(kW, kH, error)) << error;
        app::gl::ViewSetup view;
        view.view = app::gl::ViewFromPose(eye, QuatIdentity());
        view.projection = glm::perspective(glm::radians(60.0f), float(kW) / kH, 0.3f, 1000.0f);
        view.eye = eye;
        view.width = kW;
        view.height = kH;
        view.clear = CameraClearFlags::SolidColor;
        view.background = Color::Black();
        auto& world = renderer->World();
        world.BeginView(view, {}, light);
        for (const DrawItem& d : items)
            world.Submit(d);
        stats = {};
        world.EndView(stats);
        pixels = renderer->ReadPixels();
    }
    DrawItem At(const Vector3& p, const Color& c, const Vector3& scale = {1, 1, 1}) {
        DrawItem d;
        d.mesh = &cube;
        // The scale applies first and the translation after it, so `p` stays the centre of the box
        // whatever its size.
        d.model = glm::scale(glm::translate(Matrix4(1), p), scale);
        d.color = c;
        return d;
    }
    GpuMesh cube;
    app::gl::LightSetup light;
    app::gl::WorldStats stats;
};

TEST_F(WorldTest, RepeatedMeshesDrawInOneInstancedCall) {
    std::vector<DrawItem> city;
    for (int x = -20; x < 20; ++x)
        for (int z = 0; z < 25; ++z)
            city.push_back(At({x * 3.0f, -4, 10 + z * 3.0f}, {0.8f, 0.8f, 0.8f, 1}, {2, 1 + (x + z) % 5, 2}));
    Draw(city);
    // The 40 by 25 grid shares one mesh, so its 1000 boxes fit in one call. The count covers even
    // those far to the side, such as x = -60 at depth 10.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.drawn, 1000);
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            lit += Pixel(x, y)[0] > 20;
    EXPECT_GT(lit, kW * kH / 4);
}

TEST_F(WorldTest, TheLightShadesFacesAndDistanceFades) {
    // Light falling straight down: the top of a box below the eye is brighter than its front.
    light.direction = {0, -1, 0};
    Draw({At({0, -2, 6}, {0.6f, 0.6f, 0.6f, 1}, {3, 1, 1})});
    // The box's top edge is at y = -1.5 and its depth runs from 5.5 to 6.5, so the top face shows
    // about 0.40 to 0.47 of the half height below the centre, and the front goes on down to about
    // 0.79. The two offsets are in pixels and must move if the frame height, the field of view or
    // the box changes.
    const int topY = kH / 2 - 39, frontY = kH / 2 - 60;
    const std::uint8_t* top = Pixel(kW / 2, topY);
    const std::uint8_t* front = Pixel(kW / 2, frontY);
    ASSERT_GT(front[0], 0) << "the box is not where the test looks";
    EXPECT_GT(top[0], front[0] + 40);

    // Thick fog turns it into the fog colour.
    light.fog = true;
    light.fogColor = {0, 1, 0, 1};
    light.fogDensity = 1;
    Draw({At({0, -2, 6}, {0.6f, 0.6f, 0.6f, 1}, {3, 1, 1})});
    EXPECT_EQ(Pixel(kW / 2, frontY)[1], 255);
    EXPECT_EQ(Pixel(kW / 2, frontY)[0], 0);
}

TEST_F(WorldTest, TransparentMeshesBlendOverWhatIsBehind) {
    Draw({At({0, 0, 10}, {1, 0, 0, 1}, {4, 4, 1}), At({0, 0, 5}, {0, 0, 1, 0.5f}, {1, 1, 1})});
    // The red box reaches 2/9.5 = 0.21 sideways per unit of depth and the blue one only 0.5/4.5 =
    // 0.11, so this pixel is meant to show red alone and serve as the reference.
    const std::uint8_t* behind = Pixel(kW / 2 + 25, kH / 2);
    const std::uint8_t* p = Pixel(kW / 2, kH / 2);
    // Half the red shows through the blue: the box blends once, its back faces culled.
    EXPECT_NEAR(p[0], behind[0] / 2, 4);
    EXPECT_GT(p[2], 20);
    // Both boxes use the same mesh, yet the opaque and the blended one cannot share a call.
    EXPECT_EQ(stats.drawCalls, 2);
}

} // namespace
