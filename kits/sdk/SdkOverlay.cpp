/*
 * Mirrors the state of the advert, prompt and mediation systems onto one overlay canvas, once a
 * frame. OnPostUpdate polls the three systems and syncs or hides the matching view. Root builds
 * the canvas on first need, and SyncBanner builds the strip on it, remembering the edge and size
 * it was built for so that a change of either rebuilds it.
 */
#include "kits/sdk/SdkOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/AdScreen.h"
#include "kits/sdk/OverlayWidgets.h"
#include "kits/sdk/PromptScreen.h"

namespace sdk {

SdkOverlay& SdkOverlay::Get() {
    return engine::Engine::Get().GetSystem<SdkOverlay>();
}

engine::Transform& SdkOverlay::Root() {
    if (!root) {
        engine::Engine& e = engine::Engine::Get();
        // Built straight into the scene that survives loads, never into whatever is loading.
        engine::Scene* previous = e.constructionScene;
        e.constructionScene = &e.GetScenes().PersistentScene();
        engine::RectTransform& rt = engine::CreateUIObject("SdkOverlay");
        // Put back at once, so that objects created after this call go to the scene that was under
        // construction before.
        e.constructionScene = previous;
        auto& canvas = rt.GetGameObject().AddComponent<engine::Canvas>();
        canvas.sortingOrder = kSortingOrder;
        canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        root = &rt.GetGameObject();
    }
    return root->GetTransform();
}

void SdkOverlay::OnPostUpdate() {
    const AdScreen* screen = engine::Engine::Get().FindSystem<AdScreen>();
    if (screen && screen->IsShowing())
        advert.Sync(Root(), *screen);
    else
        advert.Hide();

    const PromptScreen* prompts = engine::Engine::Get().FindSystem<PromptScreen>();
    if (prompts && prompts->IsOpen())
        dialog.Sync(Root(), prompts->CurrentId(), *prompts->Current());
    else
        dialog.Hide();

    SyncBanner();
}

void SdkOverlay::SyncBanner() {
    const AdMediationSdk* mediation = engine::Engine::Get().FindSystem<AdMediationSdk>();
    const bool visible = mediation && mediation->IsBannerVisible();
    if (!visible) {
        // A hidden banner is kept for reuse, and the check spares a SetActive call on each frame
        // it stays hidden.
        if (banner && banner->GetGameObject().ActiveSelf()) banner->GetGameObject().SetActive(false);
        return;
    }
    const BannerSize size = mediation->GetBannerSize();
    const bool top = mediation->GetBannerPosition() == BannerPosition::Top;
    if (banner && (bannerTop != top || bannerWidth != size.width || bannerHeight != size.height)) {
        // Edge and size are set only while building, so a change drops the strip; the null makes
        // the block below build a new one in the same call.
        engine::DestroyImmediate(&banner->GetGameObject());
        banner = nullptr;
    }
    if (!banner) {
        // The standard banner, scaled from its density-independent size to the reference screen.
        const engine::Vector2 edge{0.5f, top ? 1.0f : 0.0f};
        // Anchor and pivot share the same point, so the strip sits flush against its edge. A 320
        // by 50 banner becomes 720 by 112.5 here.
        engine::Image& strip = overlay::Panel(
            "Banner", Root(),
            {.anchor = edge, .pivot = edge, .size = {float(size.width) * 2.25f, float(size.height) * 2.25f}},
            engine::Color{0.93f, 0.93f, 0.93f, 1});
        strip.GetGameObject().AddComponent<engine::Button>().onClick.Add(
            [] { AdMediationSdk::Get().ClickBanner(); });
        overlay::Label("Label", strip.GetTransform(), "Advert", 40).color =
            engine::Color{0.2f, 0.2f, 0.2f, 1};
        banner = &strip;
        bannerTop = top;
        bannerWidth = size.width;
        bannerHeight = size.height;
        // Full-screen adverts and dialogs stay above the banner.
        strip.GetTransform().SetSiblingIndex(0);
    }
    if (!banner->GetGameObject().ActiveSelf()) banner->GetGameObject().SetActive(true);
}

} // namespace sdk
