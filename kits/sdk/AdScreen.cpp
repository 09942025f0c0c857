/*
 * Runs one full-screen advert at a time. Open stores it, OnInput advances its clock and lets the
 * simulated viewer act, and Close drops it and tells its owner. The viewer and the close button
 * both go through Close, so onClosed runs once per advert.
 */
#include "kits/sdk/AdScreen.h"
#include "engine/core/Engine.h"
#include "kits/sdk/SdkOverlay.h"
#include <algorithm>

namespace sdk {

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::RewardedVideo:
        return "rewarded video";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::AppOpen:
        return "app-open";
    }
    return "?";
}

AdScreen::AdScreen() {
    engine::Engine::Get().PauseChanged().Add([this](bool p) { paused = p; }, this);
}

AdScreen::~AdScreen() {
    if (engine::Engine* e = engine::Engine::Current()) e->PauseChanged().RemoveOwner(this);
}

AdScreen& AdScreen::Get() {
    return engine::Engine::Get().GetSystem<AdScreen>();
}

bool AdScreen::Open(FullScreenAd next, AdViewing how) {
    if (showing) return false;
    SdkOverlay::Get(); // puts the advert on screen from this frame on
    ad = std::move(next);
    ad.duration = std::max(0.0, ad.duration);
    viewing = how;
    showing = true;
    ended = false;
    elapsed = 0;
    return true;
}

void AdScreen::Close() {
    if (!showing) return;
    showing = false;
    // The advert is moved out and showing cleared before the callback runs, so onClosed can open
    // another advert without Open refusing it.
    FullScreenAd gone = std::move(ad);
    ad = FullScreenAd{};
    if (gone.onClosed) gone.onClosed();
}

void AdScreen::Click() {
    if (showing && ad.onClicked) ad.onClicked();
}

double AdScreen::SecondsLeft() const {
    return showing ? std::max(0.0, ad.duration - elapsed) : 0.0;
}

void AdScreen::OnInput() {
    if (!showing || paused) return;
    elapsed += engine::Time::UnscaledDeltaTime();
    // The tolerance absorbs rounding in the summed frame times: a 5 s advert ends at 4.9999995 s
    // instead of one frame later. The ended flag keeps onEnded to one call.
    if (!ended && elapsed >= ad.duration - 1e-6) {
        ended = true;
        if (ad.onEnded) ad.onEnded();
        return; // the end shows for one frame before a watching viewer closes it
    }
    switch (viewing.viewer) {
    case AdViewer::WatchToEnd:
        if (ended) Close();
        break;
    case AdViewer::SkipEarly:
        if (!ended && elapsed >= viewing.skipAfter - 1e-6) Close();
        break;
    case AdViewer::Manual:
        break;
    }
}

} // namespace sdk
