#pragma once
// The one front through which the game asks for adverts by placement. A rewarded request
// grants nothing by itself: the caller grants inside onRewarded, and only for a non-zero value.
#include "game/services/IAdsManager.h"
#include <string_view>

namespace game {

class VelmontAdManager {
public:
    // Returns a RewardAdStatus; shows "No Video!" or "No Internet!" when nothing can be shown.
    // isAutoLog turns on the "Monetize_" events.
    static int ShowAdsReward(AdRewardCallback onRewarded, std::string_view placement, bool isAutoLog = true);
    // Fire and forget; with nothing loaded it only asks for an interstitial to be loaded.
    static void ShowInterstitial(std::string_view placement);

    static constexpr std::string_view NoVideoMessage = "No Video!";
    static constexpr std::string_view NoInternetMessage = "No Internet!";

private:
    // Every request restarts the running stage's advert-break timer.
    static void RestartAdvertBreak();
};

} // namespace game
