#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "tests/app/ClientFixture.h"

using namespace engine;
using client_tests::ClientTest;

namespace {

class RenderTextureTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        if (IsSkipped()) return;
        GameObject& eye = GameObject::Create("Main");
        eye.SetTag(tags::MainCamera);
        eye.GetTransform().SetPosition({0, 2, -30});
        main = &eye.AddComponent<Camera>();
        main->clearFlags = CameraClearFlags::SolidColor;
        main->backgroundColor = {0, 0, 1, 1};

        box = &CreatePrimitive(PrimitiveType::Box, "Box");
        box->GetComponent<MeshRenderer>()->SetSharedMaterial(&Material::Create("Red", {1, 0, 0, 1}, "Unlit"));

        // A map camera straight above, showing 4 world units of height on a 128 x 32 texture.
        map = &Texture::Create("Map", 128, 32);
        GameObject& above = GameObject::Create("MapCamera");
        above.GetTransform().SetPosition({0, 50, 0});
        above.GetTransform().SetRotation(QuatFromEuler({90, 0, 0}));
        mapCam = &above.AddComponent<Camera>();
        mapCam->orthographic = true;
        mapCam->orthographicSize = 2;
        mapCam->depth = -1;
        mapCam->clearFlags = CameraClearFlags::SolidColor;
        mapCam->backgroundColor = {0, 1, 0, 1};
        mapCam->targetTexture = map;

        RectTransform& canvas = CreateUIObject("Hud");
        canvas.GetGameObject().AddComponent<Canvas>();
        RectTransform& rt = CreateUIObject("Minimap", &canvas);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({128, 32});
        rt.SetPosition(Vector3(kImageX, kImageY, 0));
        image = &rt.GetGameObject().AddComponent<RawImage>();
        image->texture = map;
    }
    bool Is(int x, int y, int r, int g, int b) const {
        const std::uint8_t* p = Pixel(x, y);
        return std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40;
    }
    // Red pixels of the shown map along its middle row and column, around (cx, cy) in the map.
    int RedAcross(int cy) const {
        int n = 0;
        for (int x = 0; x < 128; ++x)
            n += Is(kImageX + x, kImageY + cy, 255, 0, 0);
        return n;
    }
    int RedDown(int cx) const {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            n += Is(kImageX + cx, kImageY + y, 255, 0, 0);
        return n;
    }

    static constexpr int kImageX = 180, kImageY = 120;
    Camera* main = nullptr;
    Camera* mapCam = nullptr;
    GameObject* box = nullptr;
    Texture* map = nullptr;
    RawImage* image = nullptr;
};

TEST_F(RenderTextureTest, ACameraDrawsIntoItsTextureAtItsAspectAndAnImageShowsIt) {
    // The texture, not the screen, gives the camera its size.
    EXPECT_FLOAT_EQ(mapCam->Aspect(), 4.0f);
    const Vector3 centre = mapCam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 64, 1e-3);
    EXPECT_NEAR(centre.y, 16, 1e-3);

    Render();
    EXPECT_EQ(counts.cameras, 2);
    // A unit box seen from above is 8 pixels square on the map: the aspect is the texture's.
    EXPECT_NEAR(RedAcross(16), 8, 1);
    EXPECT_NEAR(RedDown(64), 8, 1);
    EXPECT_TRUE(Is(kImageX + 4, kImageY + 4, 0, 255, 0)); // the map camera's own background
    // The map camera leaves the frame to the main camera.
    EXPECT_TRUE(Is(4, 4, 0, 0, 255));
    EXPECT_TRUE(Is(kImageX - 4, kImageY + 16, 0, 0, 255));

    // Every frame draws the map again: the box moved 4 units east shows 32 pixels right.
    box->GetTransform().SetPosition({4, 0, 0});
    Render();
    EXPECT_TRUE(Is(kImageX + 96, kImageY + 16, 255, 0, 0));
    EXPECT_TRUE(Is(kImageX + 64, kImageY + 16, 0, 255, 0));

    // Only part of the texture: its right half stretched over the image.
    image->uvRect = {0.5f, 0, 0.5f, 1};
    Render();
    EXPECT_NEAR(RedAcross(16), 16, 2);
    EXPECT_TRUE(Is(kImageX + 64, kImageY + 16, 255, 0, 0));
}

TEST_F(RenderTextureTest, ATextureWithoutItsCameraKeepsItsLastPictureAndAGoneTextureFreesTheCamera) {
    Render();
    mapCam->SetEnabled(false);
    box->GetTransform().SetPosition({4, 0, 0});
    Render();
    EXPECT_EQ(counts.cameras, 1);
    EXPECT_TRUE(Is(kImageX + 64, kImageY + 16, 255, 0, 0)); // the picture of the last frame it drew

    // Once its texture is gone the camera draws to the screen like any other.
    mapCam->SetEnabled(true);
    mapCam->rect = {0, 0, 0.25f, 0.25f};
    mapCam->depth = 1;
    ASSERT_TRUE(Resources::Shared().Release(*map));
    EXPECT_EQ(mapCam->targetTexture.Get(), nullptr);
    Render();
    EXPECT_TRUE(Is(4, 4, 0, 255, 0));
}

} // namespace
