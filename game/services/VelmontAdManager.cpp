/*
 * Passes rewarded and interstitial requests on to the AdManager instance and turns two of the
 * rewarded results into a message for the player. Nothing is stored here. Without an AdManager a
 * rewarded request is logged and answered as no video, while an interstitial request is dropped
 * without a log line.
 */
#include "game/services/VelmontAdManager.h"
#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "game/services/PopupDialogCanvas.h"
#include "game/services/RewardAdStatus.h"

namespace game {

namespace {

void ShowMessage(std::string_view text) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance())
        dialog->Show(std::string(text));
    else
        engine::Log::Error("advert message \"{}\" not shown: no message dialog", text);
}

} // namespace

int VelmontAdManager::ShowAdsReward(AdRewardCallback onRewarded, std::string_view placement, bool isAutoLog) {
    // This value stands when there is no AdManager: onRewarded is then not called, and the caller
    // and the player get the same answer as for a missing video.
    int result = static_cast<int>(RewardAdStatus::NoVideoNoInterstitialReward);
    if (AdManager* ads = AdManager::Instance())
        result = ads->ShowAdsReward(std::move(onRewarded), placement, isAutoLog);
    else
        engine::Log::Error("rewarded request \"{}\" before the advert service exists", placement);
    RestartAdvertBreak();
    if (result == static_cast<int>(RewardAdStatus::NoVideoNoInterstitialReward)) ShowMessage(NoVideoMessage);
    if (result == static_cast<int>(RewardAdStatus::NoInternet)) ShowMessage(NoInternetMessage);
    return result;
}

void VelmontAdManager::ShowInterstitial(std::string_view placement) {
    RestartAdvertBreak();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(placement, AdManager::InterstitialAd);
}

void VelmontAdManager::RestartAdvertBreak() {
    // The stage's advert-break timer (AdsUIControl) is not in the game yet; once it is, a
    // running stage's timer is restarted here with ResetTimer(false).
}

} // namespace game
