/*
 * Turns timed requests into adverts and adverts into events. Load and Show only queue work in
 * calls; OnInput ticks that queue, which runs FinishLoad or ShowNow on the ticking thread, and
 * their results go out through Deliver. Deliver either runs the callback on the spot or appends it
 * to offMain, which one worker job at a time empties in order. The SDK keeps weak references to
 * its adverts, so callers own them, and each advert carries the id of the SDK that made it.
 */
#include "kits/sdk/AppOpenAdSdk.h"
#include "engine/core/Engine.h"
#include "kits/sdk/Reachability.h"
#include <algorithm>
#include <atomic>
#include <cmath>

namespace sdk {

namespace {
// Counting starts at 1, so an advert's default sdkId of 0 matches no SDK.
std::atomic<std::uint64_t> nextSdkId{1};
}

std::string AppOpenError::ToString() const {
    return fmt::format("{} error {}: {}", domain, code, message);
}

bool AppOpenAd::CanShow() const {
    return !used && !destroyed && engine::Time::RealtimeSinceStartup() < expiresAt;
}

void AppOpenAd::Show() {
    engine::Engine* e = engine::Engine::Current();
    AppOpenAdSdk* sdk = e ? e->FindSystem<AppOpenAdSdk>() : nullptr;
    // The id comparison turns away an advert left over from an earlier SDK instance. Find then
    // turns the raw this into shared ownership, which keeps the advert alive until the queued call
    // has run.
    std::shared_ptr<AppOpenAd> self = sdk && sdk->id == sdkId ? sdk->Find(this) : nullptr;
    if (!self) {
        engine::Log::Error("app-open ads: an advert of an SDK that is gone cannot be shown");
        return;
    }
    sdk->calls.After(0, [sdk, self] { sdk->ShowNow(self); });
}

std::string AppOpenAd::ResponseInfo() const {
    return fmt::format("response {} from {} for {}", responseId, network, adUnitId);
}

AppOpenAdSdk::AppOpenAdSdk() : id(nextSdkId++) {}

AppOpenAdSdk::~AppOpenAdSdk() {
    // Has to happen in the destructor body, while offMain and its mutex still exist, because drain
    // jobs reach both through this.
    workers->Shutdown();
}

AppOpenAdSdk& AppOpenAdSdk::Get() {
    return engine::Engine::Get().GetSystem<AppOpenAdSdk>();
}

void AppOpenAdSdk::Deliver(std::function<void()> fn) {
    if (mainThreadEvents) {
        fn();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(offMainMutex);
        offMain.push_back(std::move(fn));
        // A running drain will pick up the new entry; starting a second one could run callbacks
        // side by side and out of order.
        if (draining) return;
        draining = true;
    }
    workers->Run([this] { DrainOffMain(); });
}

void AppOpenAdSdk::DrainOffMain() {
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(offMainMutex);
            if (offMain.empty()) {
                // Cleared under the same lock as the empty check, so a concurrent Deliver either
                // gets its entry seen here or finds the flag down and starts a new drain.
                draining = false;
                return;
            }
            fn = std::move(offMain.front());
            offMain.pop_front();
        }
        // Runs with the mutex released, so a callback that leads back into Deliver does not
        // deadlock.
        fn();
    }
}

void AppOpenAdSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    calls.After(control.initLatency, [this, onComplete = std::move(onComplete)] {
        initialised = true;
        if (!onComplete) return;
        InitializationStatus status{true, "app-open ads ready"};
        Deliver([onComplete, status] { onComplete(status); });
    });
}

void AppOpenAdSdk::Load(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    if (adUnitId.empty()) {
        // Even a refused id is answered from a later tick, so the callback does not run inside
        // Load.
        calls.After(0, [this, onLoaded] {
            Deliver([onLoaded] {
                onLoaded(nullptr, AppOpenError(AppOpenErrorCode::InvalidRequest, "the ad unit id is empty"));
            });
        });
        return;
    }
    calls.After(control.loadLatency, [this, adUnitId, onLoaded] { FinishLoad(adUnitId, onLoaded); });
}

void AppOpenAdSdk::FinishLoad(const std::string& adUnitId, const LoadCallback& onLoaded) {
    std::optional<AppOpenError> error;
    // Being offline is tested first, so an armed failNextLoad survives until a load that has a
    // connection.
    if (!Reachability::IsReachable()) {
        error = AppOpenError(AppOpenErrorCode::Network, "no internet connection");
    } else if (control.failNextLoad) {
        control.failNextLoad = false;
        // A fillRate of 1 or more fills and 0 or less does not, both without a random draw; 0.25
        // draws and fills about one load in four.
        error = AppOpenError(AppOpenErrorCode::Internal, "the ad server did not answer");
    } else if (!(control.fillRate >= 1 ||
                 (control.fillRate > 0 && engine::Random::Shared().Chance(control.fillRate)))) {
        error = AppOpenError(AppOpenErrorCode::NoFill, "no advert to show");
    }
    if (error) {
        if (onLoaded) Deliver([onLoaded, e = *error] { onLoaded(nullptr, e); });
        return;
    }
    auto ad = std::make_shared<AppOpenAd>();
    ad->sdkId = id;
    ad->adUnitId = adUnitId;
    // The mask keeps 48 bits, which is exactly the 12 hex digits the format pads to.
    ad->responseId = fmt::format("{:012x}", engine::Random::Shared().Generator()() & 0xffffffffffffull);
    ad->network = "house";
    ad->loadedAt = engine::Time::RealtimeSinceStartup();
    ad->expiresAt = ad->loadedAt + control.lifetimeSeconds;
    // Dropping dead entries on each successful load keeps the list from growing with adverts that
    // callers have released.
    std::erase_if(loaded, [](const std::weak_ptr<AppOpenAd>& w) { return w.expired(); });
    loaded.push_back(ad);
    if (onLoaded) Deliver([onLoaded, ad] { onLoaded(ad, std::nullopt); });
}

std::shared_ptr<AppOpenAd> AppOpenAdSdk::Find(const AppOpenAd* ad) const {
    for (const auto& w : loaded)
        if (auto s = w.lock(); s.get() == ad) return s;
    return nullptr;
}

void AppOpenAdSdk::ShowNow(const std::shared_ptr<AppOpenAd>& ad) {
    std::optional<AppOpenError> error;
    // State is judged here and not in Show, as it can change before the tick. Two Show calls in
    // one frame both get this far; the first sets used and the second fails with AlreadyUsed.
    if (ad->destroyed)
        error = AppOpenError(AppOpenErrorCode::Destroyed, "the advert was destroyed");
    else if (ad->used)
        error = AppOpenError(AppOpenErrorCode::AlreadyUsed, "the advert was shown already");
    else if (engine::Time::RealtimeSinceStartup() >= ad->expiresAt)
        error = AppOpenError(AppOpenErrorCode::Expired, "the advert expired");
    else if (AdScreen::Get().IsShowing())
        error = AppOpenError(AppOpenErrorCode::ScreenBusy, "another advert is on screen");
    else if (control.failNextShow) {
        control.failNextShow = false;
        // A simulated failure spends the advert, whereas ScreenBusy leaves it free for another
        // try.
        ad->used = true;
        error = AppOpenError(AppOpenErrorCode::ShowFailed, "the advert could not be shown");
    }
    if (error) {
        Deliver([ad, e = *error] { ad->failedToShow.Raise(e); });
        return;
    }
    ad->used = true;
    FullScreenAd screen;
    screen.format = AdFormat::AppOpen;
    screen.network = ad->network;
    screen.duration = control.adLength;
    screen.onClosed = [this, ad] { Deliver([ad] { ad->closed.Raise(); }); };
    screen.onClicked = [this, ad] { Deliver([ad] { ad->clicked.Raise(); }); };
    AdScreen::Get().Open(std::move(screen), control.viewing);
    // With the default ecpm of 6, one impression earns 6 / 1000 USD, or 6000 micros; a negative
    // ecpm counts as 0.
    const AdValue value{std::llround(std::max(0.0, control.ecpm) / 1000.0 * 1e6), "USD",
                        AdValuePrecision::Estimated};
    // One delivery for all three events keeps opened, impression and paid in this order.
    Deliver([ad, value] {
        ad->opened.Raise();
        ad->impression.Raise();
        ad->paid.Raise(value);
    });
}

void AppOpenAdSdk::OnInput() {
    calls.Tick();
    workers->Settle();
}

} // namespace sdk
