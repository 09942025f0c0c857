#pragma once
// The full-screen advert as the player sees it: the advert covering the screen, a countdown,
// a progress bar and a close button available for the whole of its duration.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/sdk/AdScreen.h"
#include <string>

namespace sdk {

class AdvertView {
public:
    // Shows what the advert screen holds, building the view on first use under `parent`.
    void Sync(engine::Transform& parent, const AdScreen& screen);
    void Hide();

    engine::GameObject* Root() const { return root.Get(); }
    engine::Button* CloseButton() const { return closeButton.Get(); }
    engine::Text* Countdown() const { return countdown.Get(); }
    engine::Text* Caption() const { return caption.Get(); }

private:
    void Build(engine::Transform& parent);

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> creative;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Button> closeButton;
    bool shown = false;
    int shownSeconds = 0;
    AdFormat shownFormat = AdFormat::Interstitial;
    std::string shownNetwork;
};

} // namespace sdk
