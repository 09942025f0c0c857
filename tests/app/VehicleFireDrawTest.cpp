// What a player sees of wrecked traffic in the city, drawn by the real renderer under Xvfb: a
// car shot nearly to pieces burns with flames over its smoke, one blown up lies in charred
// pieces. DC_VEHICLE_SHOT=FILE also writes the frame there, to look at.
#include "app/gl/FrameRenderer.h"
#include "app/platform/SdlWindow.h"
#include "app/window/Screenshot.h"
#include "content/Content.h"
#include "content/vehicles/VehicleTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/ExtraVehicleControl.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestEngine.h"
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

class VehicleFireDrawTest : public testing_support::EngineTest {
protected:
    static constexpr int kW = 640, kH = 360;

    void SetUp() override {
        std::string reason;
        if (!display.Start(reason)) GTEST_SKIP() << "no display for the window client: " << reason;
        display.Export();
        app::WindowSettings s;
        s.width = kW;
        s.height = kH;
        s.vsync = false;
        window = app::SdlWindow::Open(s, reason);
        ASSERT_TRUE(window) << reason;
        renderer = std::make_unique<app::gl::FrameRenderer>();
        ASSERT_TRUE(renderer->Init(reason)) << reason;
        EngineTest::SetUp();
        ready = true;
        content::RegisterContent(E());
        E().GetScenes().LoadScene("City");
        Frames(1);
        E().RunFor(1);
    }
    void TearDown() override {
        if (ready) EngineTest::TearDown();
        renderer.reset();
        window.reset();
    }
    void Configure(EngineConfig& cfg) override {
        cfg.screenWidth = kW;
        cfg.screenHeight = kH;
    }

    game::ExtraVehicleControl& Car(content::VehicleType type, const Vector3& at, float yaw) {
        GameObject* tmpl = Assets::Shared().LoadTemplate(content::VehicleTemplateAddress(type));
        EXPECT_NE(tmpl, nullptr);
        GameObject& car = *Instantiate(*tmpl, at, QuatFromEuler({0, yaw, 0}));
        car.GetComponent<game::AIVehicle>()->SetVehicleStatus(game::VehicleStatus::EmptyOff);
        return *car.GetComponent<game::ExtraVehicleControl>();
    }
    void Render() {
        E().RunSystems(SystemHook::PreRender);
        std::string error;
        ASSERT_TRUE(renderer->BeginFrame(kW, kH, error)) << error;
        app::gl::SceneCounts counts;
        renderer->DrawScene(std::nullopt, counts); // the world only: the HUD's buttons are orange too
        renderer->EndFrame();
        pixels = renderer->ReadPixels();
    }
    // Pixels of the right half of the frame that have turned brighter and redder since `before`:
    // flames, whatever they burn over.
    int Flared(const std::vector<std::uint8_t>& before) const {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = kW / 2; x < kW; ++x) {
                const size_t i = (size_t(y) * kW + size_t(x)) * 4;
                const int r = pixels[i], b = pixels[i + 2];
                n += r - before[i] > 60 && r > b + 30;
            }
        return n;
    }

    client_tests::XvfbDisplay display;
    std::unique_ptr<app::SdlWindow> window;
    std::unique_ptr<app::gl::FrameRenderer> renderer;
    std::vector<std::uint8_t> pixels;
    bool ready = false;
};

TEST_F(VehicleFireDrawTest, ABurningCarShowsFlamesAndAWreckLiesInPieces) {
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    // Two cars across the view ahead of the camera, on the ground where it looks.
    const Transform& view = cam->GetTransform();
    Vector3 ahead = view.Forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const Vector3 side = glm::cross(Vector3(0, 1, 0), ahead);
    const Vector3 ground{view.Position().x, 0, view.Position().z};
    const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z)) + 70;
    game::ExtraVehicleControl& burning =
        Car(content::VehicleType::Saloon, ground + ahead * 13.0f + side * 2.6f, yaw);
    game::ExtraVehicleControl& wrecked =
        Car(content::VehicleType::SmallCar, ground + ahead * 13.0f - side * 3.2f, yaw);
    E().RunFor(1);
    Render();
    const std::vector<std::uint8_t> sound = pixels;
    E().RunFor(1);
    Render();
    EXPECT_LT(Flared(sound), 10) << "a sound car does not burn";

    kits::Damage shots;
    shots.damageValue = 420;
    burning.TakeDamage(shots);
    kits::Damage blow;
    blow.damageValue = 600;
    blow.hitPosition = wrecked.GetTransform().Position() + Vector3(0, 0.5f, 0);
    wrecked.TakeDamage(blow);
    E().RunFor(2.5);
    Render();
    if (const char* path = std::getenv("DC_VEHICLE_SHOT")) {
        std::string error;
        EXPECT_TRUE(app::WritePng(path, kW, kH, pixels, error)) << error;
    }
    EXPECT_GT(Flared(sound), 60) << "flames over the burning car";
    EXPECT_FALSE(GameObject::Find("SmallCar")) << "the blown-up car itself is gone";
    ASSERT_NE(GameObject::Find("Wreck"), nullptr) << "its wreck lies there";
}

} // namespace
