/*
 * Keeps one app-open advert in hand: LoadAd requests it, ShowAdIfAvailable shows it, or requests
 * one when none is held, and a closed or failed advert is given up and the next one requested. The
 * SDK callbacks find the manager through Instance() instead of a captured pointer.
 */
#include "game/services/boot/AppOpenAdManager.h"
#include "engine/core/Engine.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "kits/sdk/AppOpenAdSdk.h"
#include "kits/sdk/SdkSettings.h"

namespace game {

std::unique_ptr<AppOpenAdManager> AppOpenAdManager::_instance;

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!_instance) {
        _instance = std::make_unique<AppOpenAdManager>();
        _instance->adUnitId = sdk::SdkSettings::Current().appOpenAdUnitId;
        engine::Engine::Get().RegisterStaticReset([] { _instance.reset(); });
    }
    return *_instance;
}

void AppOpenAdManager::Forget() {
    adEvents.clear();
    // The move leaves appOpenAd empty, which sends the next ShowAdIfAvailable to LoadAd, and lets
    // go of the advert retired before this one.
    retired = std::move(appOpenAd);
}

void AppOpenAdManager::LoadAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        Forget();
    }
    engine::Log::Info("app-open advert: loading for unit {}", adUnitId);
    ++loadsRequested;
    sdk::AppOpenAdSdk::Get().Load(
        adUnitId, sdk::AdRequest{},
        [](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AppOpenError> error) {
            AppOpenAdManager& self = Instance();
            if (ad && !error) {
                engine::Log::Info("app-open advert loaded: {}", ad->ResponseInfo());
                self.appOpenAd = std::move(ad);
            } else {
                // A failed load is not retried from here; the next ShowAdIfAvailable that finds no
                // advert asks again.
                engine::Log::Warning("app-open advert failed to load: {}",
                                     error ? error->message : "no advert");
            }
        });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (isShowingAd) return;
    if (!appOpenAd) {
        numberRequest = 0;
        LoadAd();
        return;
    }
    // Set before Show, so a second call returns at the top even before the opened event arrives.
    // Only OnClosed and OnFailedToShow clear it.
    isShowingAd = true;
    adEvents.clear();
    adEvents.push_back(appOpenAd->closed.Connect([] { Instance().OnClosed(); }));
    adEvents.push_back(appOpenAd->failedToShow.Connect(
        [](const sdk::AppOpenError& e) { Instance().OnFailedToShow(e.message); }));
    adEvents.push_back(appOpenAd->opened.Connect([] {
        engine::Log::Info("app-open advert opened");
        Instance().isShowingAd = true;
        ++Instance().shown;
    }));
    adEvents.push_back(
        appOpenAd->impression.Connect([] { engine::Log::Info("app-open advert impression"); }));
    adEvents.push_back(appOpenAd->paid.Connect([](const sdk::AdValue& v) {
        // The value arrives in millionths of the currency unit: 2500 micros become 0.0025.
        const double revenue = double(v.valueMicros) / 1e6;
        engine::Log::Info("app-open advert paid {} {}", revenue, v.currencyCode);
        AnalyticsRevenueAds::SendEventRevenueAOA(revenue);
    }));
    appOpenAd->Show();
}

void AppOpenAdManager::OnClosed() {
    engine::Log::Info("app-open advert closed");
    // Must come before LoadAd: with appOpenAd empty, LoadAd skips Destroy on the advert whose
    // closed event is still running.
    Forget();
    isShowingAd = false;
    numberRequest = 0;
    LoadAd();
}

void AppOpenAdManager::OnFailedToShow(const std::string& message) {
    engine::Log::Warning("app-open advert failed to show: {}", message);
    Forget();
    // Nothing is on screen any more, so another show may be tried.
    isShowingAd = false;
    numberRequest = 0;
    LoadAd();
}

} // namespace game
