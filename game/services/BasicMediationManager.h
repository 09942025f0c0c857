#pragma once
// A plain connection from the advert service to the ad-mediation SDK: it starts the SDK with
// the build's key and ad units, keeps an interstitial loaded, freezes play while a full-screen
// advert is open and tells the advert service when a reward has been earned.
#include "engine/core/Component.h"
#include "game/services/IMediationManager.h"

namespace sdk {
struct ImpressionData;
struct AdError;
} // namespace sdk

namespace game {

class BasicMediationManager : public engine::Component, public IMediationManager {
public:
    bool isCompeleteAds = false; // the open rewarded video reached its reward point
    bool isBackupInter = false;  // the next interstitial to close grants a reward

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
    void OnApplicationPause(bool paused) override;

private:
    void GrantReward();
    void OnRewardedClosed();
    void OnInterstitialClosed();
    void OnInterstitialLoadFailed(const sdk::AdError& error);
    void OnImpression(const sdk::ImpressionData& data);

    bool started = false;
};

} // namespace game
