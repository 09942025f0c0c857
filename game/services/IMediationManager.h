#pragma once
// What the advert service needs of the ad-mediation layer. The layer answers on the main
// thread. Showing a rewarded video or a backup interstitial, it takes the reward registered as
// AdManager::Instance()->onGetReward for that advert alone, and calls it with 1 (never with 0)
// when that video reaches its reward point and closes or that interstitial closes. While one
// of its full-screen adverts opens or shows, nothing counts as loaded.
#include <string>
#include <string_view>

namespace game {

class IMediationManager {
public:
    virtual ~IMediationManager() = default;
    virtual void Init() = 0;
    virtual bool IsLoadInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsLoadRewardedAd() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd(std::string_view placement) = 0;
    virtual void HideBanner() = 0;
    virtual bool ShowBanner() = 0;
    // The next interstitial to close stands in for a rewarded video.
    virtual void SetBackupInter() = 0;
};

} // namespace game
