/*
 * Builds the opening scene: an object that brings up the long-lived services, a camera that clears
 * to a plain colour, and a loading screen laid out in code. The screen hangs under the
 * LoadingStartManager object, and the manager is handed the two pieces of it that it needs, the
 * canvas group and the fill bar. Nothing here advances the bar.
 */
#include "content/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ExtraDataManager.h"
#include "game/services/GameService.h"
#include "game/services/boot/LoadingStartManager.h"

namespace content {

namespace {

// Brings the long-lived services up as the first scene starts, as the profile, the content
// registry and analytics expect to exist from the start.
class BootServices : public engine::Component {
public:
    // The two managers are brought up before the ad template is instantiated. If the template is
    // not found, that object is left out and the boot carries on.
    void Awake() override {
        game::ExtraDataManager::Instance();
        game::GameService::Instance();
        if (engine::GameObject* ads = engine::Assets::Shared().LoadTemplate("System/PfAdManager"))
            engine::Instantiate(*ads);
    }
};

} // namespace

void BuildBoot(engine::Scene&) {
    engine::GameObject::Create("BootServices").AddComponent<BootServices>();
    auto& cameraObject = engine::GameObject::Create("Boot Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.02f, 0.03f, 0.06f, 1};

    auto& manager =
        engine::GameObject::Create("LoadingStartManager").AddComponent<Velmont::LoadingStartManager>();
    engine::Canvas& canvas = MakeScreenCanvas("LoadingScreen", 100);
    canvas.GetTransform().SetParent(&manager.GetTransform(), false);
    manager.group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();
    engine::Transform& root = canvas.GetTransform();
    MakePanel("Background", root, {.stretch = true}, engine::Color{0.05f, 0.07f, 0.12f, 1});
    engine::Text& title =
        MakeLabel("Title", root, {.position = {0, 160}, .size = {1400, 200}}, "DROP CITY", 140);
    title.color = engine::Color{0.98f, 0.76f, 0.18f, 1};
    MakeLabel("Hint", root, {.position = {0, -60}, .size = {1000, 80}}, "Loading the city...", 44);
    MakePanel("BarBack", root, {.anchor = {0.5f, 0.25f}, .size = {1200, 48}},
              engine::Color{0.15f, 0.17f, 0.22f, 1});
    // Created after its backing and 6 units smaller on every side (1188 by 36 inside 1200 by 48),
    // so the backing shows as a frame.
    engine::Image& bar = MakePanel("BarFill", root, {.anchor = {0.5f, 0.25f}, .size = {1188, 36}},
                                   engine::Color{0.1f, 0.7f, 0.3f, 1});
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = 0;
    // Starts empty, so a full bar does not show before loading has made progress.
    bar.SetFillAmount(0);
    bar.raycastTarget = false;
    manager.imgLoading = bar;
}

} // namespace content
