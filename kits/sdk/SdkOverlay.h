#pragma once
// Draws what the SDKs put on screen, over everything the game draws: the full-screen advert,
// the SDK dialogs and the bottom banner. It lives on a canvas that survives scene loads and
// is synced after the game's update, so a tap on its buttons answers the SDK that asked.
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "kits/sdk/AdvertView.h"
#include "kits/sdk/DialogView.h"

namespace sdk {

class SdkOverlay : public engine::EngineSystem {
public:
    // Drawn above the game's canvases.
    static constexpr int kSortingOrder = 30000;

    static SdkOverlay& Get();

    const AdvertView& Advert() const { return advert; }
    const DialogView& Dialog() const { return dialog; }
    engine::GameObject* Banner() const { return banner ? &banner->GetGameObject() : nullptr; }

    void OnPostUpdate() override;

private:
    engine::Transform& Root();
    void SyncBanner();

    engine::Ref<engine::GameObject> root;
    AdvertView advert;
    DialogView dialog;
    engine::Ref<engine::Image> banner;
    bool bannerTop = false;
    int bannerWidth = 0, bannerHeight = 0;
};

} // namespace sdk
