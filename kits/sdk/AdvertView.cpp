/*
 * Draws the advert that AdScreen holds and passes taps back to it. Sync builds the objects on
 * first use, then moves the progress bar on each call and rewrites texts and colour only when the
 * second, format or network changes. Hide deactivates the objects but keeps them for the next
 * advert. The view keeps no clock of its own: time and the reached end come from the screen.
 */
#include "kits/sdk/AdvertView.h"
#include "engine/core/GameObject.h"
#include "kits/sdk/AdScreen.h"
#include "kits/sdk/OverlayWidgets.h"
#include <cmath>
#include <fmt/format.h>
#include <functional>

namespace sdk {

namespace {
// Each network's adverts get a colour of their own, so a player can tell them apart.
engine::Color NetworkColour(const std::string& network) {
    // One byte of the hash sets each channel, scaled to 0.25 to 0.75: byte 0 gives 0.25 and byte
    // 255 gives 0.75. The same name keeps its colour throughout a run.
    const size_t h = std::hash<std::string>{}(network);
    const auto channel = [&](int shift) { return 0.25f + float((h >> shift) & 0xff) / 255.0f * 0.5f; };
    return {channel(0), channel(8), channel(16), 1};
}
} // namespace

void AdvertView::Build(engine::Transform& parent) {
    using namespace overlay;
    engine::Image& backdrop = Panel("Advert", parent, {.stretch = true}, engine::Color::Black());
    root = &backdrop.GetGameObject();
    // A tap anywhere on the advert but the close button is a tap on the advert.
    backdrop.GetGameObject().AddComponent<engine::Button>().onClick.Add([] { AdScreen::Get().Click(); });

    engine::Image& art =
        Panel("Creative", backdrop.GetTransform(), {.size = {1280, 720}}, engine::Color::White());
    // The artwork lies over the backdrop, so it must not take raycasts, or taps on it would miss
    // the backdrop's button.
    art.raycastTarget = false;
    creative = &art;
    caption = &Label("Caption", art.GetTransform(), "", 64);

    engine::RectTransform& corner =
        engine::CreateUIObject("Countdown", backdrop.GetTransform(),
                               {.anchor = {0, 1}, .pivot = {0, 1}, .position = {48, -40}, .size = {900, 90}});
    engine::Text& count = corner.GetGameObject().AddComponent<engine::Text>();
    count.SetRichText(false);
    count.SetFontSize(48);
    count.alignment = engine::TextAnchor::MiddleLeft;
    countdown = &count;

    engine::Image& bar =
        Panel("Progress", backdrop.GetTransform(),
              {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 24}, .size = {1800, 12}},
              engine::Color{1, 0.8f, 0.2f, 1});
    bar.raycastTarget = false;
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    progress = &bar;

    closeButton =
        &LabelledButton("Close", backdrop.GetTransform(),
                        {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-40, -40}, .size = {120, 120}}, "X",
                        [] { AdScreen::Get().Close(); });
}

void AdvertView::Sync(engine::Transform& parent, const AdScreen& screen) {
    if (!root) Build(parent);
    if (!root->ActiveSelf()) root->SetActive(true);
    // A duration of 0 shows a full bar instead of dividing by zero.
    progress->SetFillAmount(screen.Duration() > 0 ? float(screen.Elapsed() / screen.Duration()) : 1.0f);
    // Texts change once a second at most; rewriting them every frame would only churn.
    const int seconds = screen.ReachedEnd() ? -1 : int(std::ceil(screen.SecondsLeft() - 1e-6));
    if (shown && seconds == shownSeconds && screen.Format() == shownFormat &&
        screen.Network() == shownNetwork)
        return;
    shown = true;
    shownSeconds = seconds;
    shownFormat = screen.Format();
    shownNetwork = screen.Network();
    creative->color = NetworkColour(screen.Network());
    const char* kind = screen.Format() == AdFormat::RewardedVideo ? "Rewarded video"
                       : screen.Format() == AdFormat::AppOpen     ? "App-open advert"
                                                                  : "Advert";
    caption->SetText(fmt::format("{}\n{}", kind, screen.Network()));
    if (screen.Format() == AdFormat::RewardedVideo)
        countdown->SetText(seconds < 0 ? "Reward earned" : fmt::format("Reward in {} s", seconds));
    else
        countdown->SetText(seconds < 0 ? "" : fmt::format("{} s", seconds));
}

void AdvertView::Hide() {
    // Forces the next Sync to rewrite everything, even if the same network, format and second come
    // up again.
    shown = false;
    if (root && root->ActiveSelf()) root->SetActive(false);
}

} // namespace sdk
