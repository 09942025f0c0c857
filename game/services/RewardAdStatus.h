#pragma once
// What became of a rewarded request; callers receive it as a plain integer.
namespace game {

enum class RewardAdStatus : int {
    NoInternet = 0,                  // no network: nothing shown, "No Internet!"
    ShowVideoReward = 1,             // a rewarded video is on screen
    ShowInterstitialReward = 2,      // no video: a backup interstitial grants the reward when closed
    NoVideoNoInterstitialReward = 3, // nothing loaded: nothing shown, "No Video!"
};

} // namespace game
