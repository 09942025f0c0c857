#pragma once
// The advert service: a persistent component that owns the connection to the ad-mediation
// layer (a component on its first child), decides what stands in when no rewarded video is
// loaded, logs the monetisation events and hands results back to the callers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/IAdsManager.h"
#include "game/services/IMediationManager.h"
#include <functional>
#include <string>
#include <string_view>

namespace game {

class AdManager : public engine::Component, public IAdsManager {
public:
    // Ad kind ids of the operations below; any other id counts as not loaded.
    static constexpr int NoAd = 0;
    static constexpr int InterstitialAd = 1;
    static constexpr int RewardedAd = 2;

    static AdManager* Instance() { return _instance.Get(); }
    static void SetInstance(AdManager* value) { _instance = value; }

    // The mediation layer found at Init, or null before it.
    IMediationManager* Mediation() const { return dynamic_cast<IMediationManager*>(mediation.Get()); }

    AdCallback onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    AdCallback onOpening;
    AdCallback onClosed;
    AdCallback onLeavingApplication;
    // The reward of the rewarded request being shown: the mediation layer takes it when it shows
    // that request's advert and calls it with 1 once that advert has earned it.
    AdRewardCallback onGetReward;

    // Finds the mediation layer on the first child and starts it; once, after consent.
    void Init();

    void RegisterInterstitialListener(AdCallback onOpened, AdCallback onClosed,
                                      AdCallback onLeavingApplication, AdRewardCallback onGetReward) override;
    bool IsInterstitialLoaded(int id);
    bool ShowInterstitial(std::string_view placement, int id) override;
    bool ShowInterstitial(std::string_view placement, int id, AdCallback onOpened, AdCallback onClosed,
                          AdCallback onLeavingApplication, AdRewardCallback onGetReward);
    // A rewarded video is ready; when not, an interstitial is requested as the fallback.
    bool IsReady();
    // Returns a RewardAdStatus. OnRewarded runs later, only when the reward is earned.
    int ShowAdsReward(AdRewardCallback OnRewarded, std::string_view placement, bool isAutoLog);

    bool HideInterstitial(int id);
    bool ShowBanner(int bannerId);
    bool HideBanner(int bannerId);
    int GetBannerHeight() const { return 1; }
    int GetBannerWidth() const { return 1; }

    // Not supported by this service: they throw std::logic_error.
    void LoadInterstitial(int adsId, bool isRefresh) override;
    void OnBack();

    void Awake() override;
    void OnDestroy() override;

private:
    // The mediation layer, or null with a log line naming the request it could not serve.
    IMediationManager* MediationFor(const char* request);

    engine::Ref<engine::Component> mediation;
    bool registered = false;

    static inline engine::Ref<AdManager> _instance;
};

} // namespace game
