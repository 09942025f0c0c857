/*
 * Runs start-up on two tracks that meet in Fade: the consent step, which ends in Init or
 * ProceedWithoutAds and starts the loading bar, and the load of scene 1, which Fade waits for
 * before it removes the loading screen. The started flag lets the bar start once, whether the
 * consent answer or the watchdog comes first; adsStarted does the same for the advert services.
 * The object is kept across the scene change and goes on handling returns to the foreground.
 */
#include "game/services/boot/LoadingStartManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/AdManager.h"
#include "game/services/boot/AppOpenAdManager.h"
#include "kits/sdk/AppOpenAdSdk.h"
#include "kits/sdk/AppStateNotifier.h"
#include "kits/sdk/ConsentSdk.h"

namespace Velmont {

engine::Ref<LoadingStartManager> LoadingStartManager::_instance;

void LoadingStartManager::Awake() {
    appOpenAdManager = &game::AppOpenAdManager::Instance();
    _instance = this;
}

void LoadingStartManager::Start() {
    sdk::AppOpenAdSdk::Get().SetRaiseEventsOnMainThread(true);
    engine::DontDestroyOnLoad(GetGameObject());
    CheckConsent();
    StartRoutine(ConsentWatchdog());
    loadSceneAsync = engine::Engine::Get().GetScenes().LoadSceneAsync(1);
    appStateChanged = sdk::AppStateNotifier::Get().appStateChanged.Connect(
        [this](sdk::AppState s) { OnAppStateChanged(s); });
}

void LoadingStartManager::CheckConsent() {
    sdk::ConsentSdk& consent = sdk::ConsentSdk::Get();
    engine::Log::Info("consent status: {}", sdk::ConsentStatusName(consent.GetConsentStatus()));
    sdk::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // Both callbacks hold this reference instead of a bare pointer, because an answer may arrive
    // after the component is gone; they then return without touching it.
    engine::Ref<LoadingStartManager> self(this);
    consent.RequestConsentInfoUpdate(parameters, [self](std::optional<sdk::FormError> error) {
        LoadingStartManager* me = self.Get();
        if (!me) return;
        if (error) {
            // A failed update still starts the adverts, as does a failed form below. They stay off
            // when the form step ends without an error but CanRequestAds is false, or when no
            // answer comes at all.
            me->Init();
            engine::Log::Warning("consent update failed: {}", error->message);
            return;
        }
        sdk::ConsentSdk::Get().LoadAndShowConsentFormIfRequired(
            [self](std::optional<sdk::FormError> formError) {
                LoadingStartManager* me = self.Get();
                if (!me) return;
                if (formError) {
                    me->Init();
                    engine::Log::Warning("consent form failed: {}", formError->message);
                } else if (sdk::ConsentSdk::Get().CanRequestAds()) {
                    me->Init();
                    engine::Log::Info("consent settled: adverts may be requested");
                } else {
                    me->ProceedWithoutAds("consent settled, but adverts may not be requested");
                }
            });
    });
}

engine::Routine LoadingStartManager::ConsentWatchdog() {
    co_await engine::WaitForSecondsRealtime{consentTimeout};
    if (!started) ProceedWithoutAds(fmt::format("no consent answer after {:.0f} s", consentTimeout));
}

void LoadingStartManager::Init() {
    // Guarded by adsStarted, not by started: with a time-out of 10 s and an answer at 14 s,
    // started is already true, yet the adverts still have to be started.
    if (adsStarted) return;
    adsStarted = true;
    sdk::AppOpenAdSdk::Get().Initialize(
        [](const sdk::InitializationStatus&) { game::AppOpenAdManager::Instance().LoadAd(); });
    // A late answer (after the time-out let start-up go on) starts the adverts alone.
    if (!started) {
        started = true;
        StartLoadingBar();
    }
    if (game::AdManager* ads = game::AdManager::Instance())
        ads->Init();
    else
        engine::Log::Error("start-up: no advert service in the scene; adverts stay off");
}

void LoadingStartManager::ProceedWithoutAds(const std::string& why) {
    // Once the bar runs there is nothing left to release, so a refusal that comes after the
    // time-out changes nothing.
    if (started) return;
    started = true;
    engine::Log::Warning("start-up goes on without adverts: {}", why);
    StartLoadingBar();
}

void LoadingStartManager::StartLoadingBar() {
    if (!imgLoading) {
        StartRoutine(Fade());
        return;
    }
    // The bar stops at 0.9; Fade fills the last tenth after the scene has loaded, so a slow load
    // is not shown as finished.
    engine::Tweens::FillAmount(*imgLoading, 0.9f, timeLoading)
        .SetEase(engine::Ease::OutQuint)
        .OnComplete([self = engine::Ref<LoadingStartManager>(this)] {
            if (self && self->IsActiveAndEnabled()) self->StartRoutine(self->Fade());
        });
}

engine::Routine LoadingStartManager::Fade() {
    // With no advert loaded yet this only requests one. The routine does not wait for a shown
    // advert to close.
    if (adsStarted) appOpenAdManager->ShowAdIfAvailable();
    co_await engine::WaitForSeconds{0.5};
    co_await engine::WaitUntil{[this] { return !loadSceneAsync || loadSceneAsync->IsDone(); }};
    if (imgLoading) engine::Tweens::FillAmount(*imgLoading, 1.0f, 0.1f);
    if (!group) co_return;
    // Destroying the object empties the group reference, which is what LoadingScreenGone tests.
    // Until then OnAppStateChanged shows no app-open advert.
    engine::Tweens::Fade(*group, 0.0f, 0.2f).OnComplete([g = engine::Ref<engine::CanvasGroup>(group)] {
        if (g) engine::Destroy(&g->GetGameObject());
    });
}

void LoadingStartManager::OnAppStateChanged(sdk::AppState state) {
    engine::Log::Info("application state: {}",
                      state == sdk::AppState::Foreground ? "foreground" : "background");
    if (state == sdk::AppState::Foreground && LoadingScreenGone() && adsStarted)
        appOpenAdManager->ShowAdIfAvailable();
}

} // namespace Velmont
