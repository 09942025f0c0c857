/*
 * Routes advert requests to the mediation component and picks the fallback for rewarded ones.
 * Until Init has found that component, MediationFor logs a warning and returns null. A reward
 * request goes from ShowAdsReward through IsReady to ShowInterstitial, which stores the completion
 * in onGetReward before it asks the layer to show the advert, so the layer finds it there. The
 * listener callbacks are one shared set: each registration replaces the former one.
 */
#include "game/services/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/RewardAdStatus.h"
#include "game/services/SdkManager.h"
#include "kits/sdk/Reachability.h"
#include <memory>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

// One rewarded request: what its completion needs once the advert closes.
struct RewardRequest {
    AdRewardCallback OnRewarded;
    // An owned copy, because the completion can run after the caller's string_view has gone.
    std::string placement;
    bool settled = false; // paid once at most, whatever calls back
};

} // namespace

// A duplicate destroys its own object and leaves registered false, so its OnDestroy unregisters
// nothing and the first manager's registration stays.
void AdManager::Awake() {
    if (AdManager* other = Instance(); other && other != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
    registered = true;
    _instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void AdManager::OnDestroy() {
    if (registered) SdkManager::Instance().UnregisterService(ServiceType::ADVERTISEMENT, this);
}

void AdManager::Init() {
    mediation = nullptr;
    // Only the first child is searched, and its first component that implements IMediationManager
    // wins, so the order of both matters.
    const auto& children = GetGameObject().Children();
    if (!children.empty())
        for (const auto& c : children.front()->Components())
            if (dynamic_cast<IMediationManager*>(c.get())) {
                mediation = c.get();
                break;
            }
    IMediationManager* m = Mediation();
    if (!m) {
        engine::Log::Error("AdManager: no mediation component on the first child of \"{}\"; adverts stay off",
                           GetGameObject().Name());
        return;
    }
    m->Init();
}

IMediationManager* AdManager::MediationFor(const char* request) {
    IMediationManager* m = Mediation();
    if (!m) engine::Log::Warning("AdManager: {} before the mediation layer started", request);
    return m;
}

void AdManager::RegisterInterstitialListener(AdCallback onOpened, AdCallback onClosedFn,
                                             AdCallback onLeavingApplicationFn,
                                             AdRewardCallback onGetRewardFn) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosedFn);
    onLeavingApplication = std::move(onLeavingApplicationFn);
    onGetReward = std::move(onGetRewardFn);
}

// Not a pure query: a rewarded video or interstitial that is not loaded gets a load request, so a
// later call can succeed. NoAd fires onClosed at once and counts as loaded, so ShowInterstitial
// returns true for it without showing anything.
bool AdManager::IsInterstitialLoaded(int id) {
    switch (id) {
    case RewardedAd: {
        IMediationManager* m = MediationFor("a rewarded video was asked for");
        if (!m) return false;
        if (m->IsLoadRewardedAd()) return true;
        m->LoadRewardedAd();
        return false;
    }
    case InterstitialAd: {
        IMediationManager* m = MediationFor("an interstitial was asked for");
        if (!m) return false;
        if (m->IsLoadInterstitial()) return true;
        m->LoadInterstitial();
        return false;
    }
    case NoAd:
        if (onClosed) onClosed();
        return true;
    default:
        return false;
    }
}

bool AdManager::ShowInterstitial(std::string_view placement, int id) {
    if (!IsInterstitialLoaded(id)) {
        if (id == InterstitialAd) Analytics::LogEventByName(events::MonetizeNoInterstitial);
        return false;
    }
    // Mediation() needs no null check here, since IsInterstitialLoaded returns true for these two
    // kinds only when the layer exists.
    if (id == RewardedAd) {
        Mediation()->ShowRewardedAd(placement);
    } else if (id == InterstitialAd) {
        Mediation()->ShowInterstitial(placement);
    }
    return true;
}

bool AdManager::ShowInterstitial(std::string_view placement, int id, AdCallback onOpened,
                                 AdCallback onClosedFn, AdCallback onLeavingApplicationFn,
                                 AdRewardCallback onGetRewardFn) {
    // Registers before the load check, so the old callbacks are replaced even if this returns
    // false.
    RegisterInterstitialListener(std::move(onOpened), std::move(onClosedFn),
                                 std::move(onLeavingApplicationFn), std::move(onGetRewardFn));
    return ShowInterstitial(placement, id);
}

bool AdManager::IsReady() {
    IMediationManager* m = MediationFor("a rewarded request came");
    if (!m) return false;
    const bool ready = m->IsLoadRewardedAd();
    if (!ready) m->LoadInterstitial();
    return ready;
}

// Tries a rewarded video, then an interstitial that is already loaded, and returns which one it
// chose or why neither. On the two failure returns OnRewarded is dropped uncalled. isAutoLog gates
// only the no-internet and no-advert events here; a completed video is logged regardless.
int AdManager::ShowAdsReward(AdRewardCallback OnRewarded, std::string_view placement, bool isAutoLog) {
    // Shared because std::function copies its target: all copies of the completion see the same
    // settled flag, so a second call pays nothing.
    auto request =
        std::make_shared<RewardRequest>(RewardRequest{std::move(OnRewarded), std::string(placement)});

    if (!sdk::Reachability::IsReachable()) {
        if (isAutoLog) {
            Analytics::LogEventByName(events::MonetizeRewardNoInternet);
            Analytics::LogEventByName(events::MonetizeInterstitialNoInternet);
        }
        return static_cast<int>(RewardAdStatus::NoInternet);
    }

    AdRewardCallback completion;
    int kind = NoAd;
    RewardAdStatus result;
    if (IsReady()) {
        completion = [request](int x) {
            // A null OnRewarded leaves before settled is touched, and neither event below is
            // logged.
            if (!request->OnRewarded || std::exchange(request->settled, true)) return;
            Analytics::LogEventWatchVideo(request->placement);
            Analytics::LogEventByName(request->placement);
            request->OnRewarded(x);
        };
        kind = RewardedAd;
        result = RewardAdStatus::ShowVideoReward;
    } else {
        if (isAutoLog) Analytics::LogEventByName(events::MonetizeNoReward);
        IMediationManager* m = Mediation();
        if (!m || !m->IsLoadInterstitial()) {
            if (isAutoLog) {
                Analytics::LogEventByName(events::MonetizeNoInterstitial);
                Analytics::LogEventByName(events::MonetizeNoRewardNoInterstitial);
            }
            return static_cast<int>(RewardAdStatus::NoVideoNoInterstitialReward);
        }
        m->SetBackupInter();
        // Pays once like the video completion, but logs no watch-video event.
        completion = [request](int x) {
            if (request->OnRewarded && !std::exchange(request->settled, true)) request->OnRewarded(x);
        };
        kind = InterstitialAd;
        result = RewardAdStatus::ShowInterstitialReward;
    }
    // The three nulls clear the opening, closed and leaving callbacks of an earlier registration.
    ShowInterstitial(placement, kind, nullptr, nullptr, nullptr, std::move(completion));
    return static_cast<int>(result);
}

bool AdManager::HideInterstitial(int) {
    return false;
}

bool AdManager::ShowBanner(int) {
    IMediationManager* m = MediationFor("a banner was asked for");
    if (!m) return false;
    // A std::exception from the layer becomes a log line and false, so a banner failure does not
    // reach the caller.
    try {
        return m->ShowBanner();
    } catch (const std::exception& e) {
        engine::Log::Error("AdManager: showing the banner failed: {}", e.what());
        return false;
    }
}

// Returns true even when there is no mediation layer to ask.
bool AdManager::HideBanner(int) {
    if (IMediationManager* m = MediationFor("hiding the banner was asked for")) m->HideBanner();
    return true;
}

void AdManager::LoadInterstitial(int, bool) {
    throw std::logic_error(
        "AdManager::LoadInterstitial is not supported; the mediation layer keeps adverts loaded");
}

void AdManager::OnBack() {
    throw std::logic_error("AdManager::OnBack is not supported");
}

} // namespace game
