#pragma once
// A plain connection from the advert service to the ad-mediation SDK: it starts the SDK with
// the build's key and ad units, keeps an interstitial loaded (failed loads are retried with
// growing waits, one loop per kind), freezes play while a full-screen advert is open and pays
// a reward to the advert that earned it: the reward registered with the advert service when a
// show is asked for belongs to that show alone, and a show that fails or is skipped drops it.
#include "engine/core/Component.h"
#include "game/services/AdLoadLoop.h"
#include "game/services/IAdsManager.h"
#include "game/services/IMediationManager.h"
#include <optional>

namespace sdk {
struct ImpressionData;
struct AdError;
} // namespace sdk

namespace game {

class BasicMediationManager : public engine::Component, public IMediationManager {
public:
    bool isCompeleteAds = false; // the open rewarded video reached its reward point
    bool isBackupInter = false;  // the next interstitial shown stands in for a rewarded video
    double retryFirstWait = 2;   // seconds before a failed load is tried again, doubling
    double retryMaxWait = 60;

    void Init() override;
    bool IsLoadInterstitial() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::string_view placement) override;
    bool IsLoadRewardedAd() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd(std::string_view placement) override;
    void HideBanner() override;
    bool ShowBanner() override;
    void SetBackupInter() override { isBackupInter = true; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // The full-screen advert asked for here, from the request to its close.
    struct Show {
        bool rewarded = false;
        AdRewardCallback reward; // empty for a plain interstitial
    };
    bool BeginShow(bool rewarded, std::string_view placement);
    void OnRewardedClosed();
    void OnInterstitialClosed();
    void OnShowFailed(bool rewarded, const sdk::AdError& error);
    void OnImpression(const sdk::ImpressionData& data);
    void LoadInterstitialNow();
    void LoadBannerNow();

    bool started = false;
    bool bannerWanted = false;
    std::optional<Show> showing;
    AdLoadLoop interstitialLoop{"interstitial", [this] { LoadInterstitialNow(); }};
    AdLoadLoop bannerLoop{"banner", [this] { LoadBannerNow(); }};
};

} // namespace game
