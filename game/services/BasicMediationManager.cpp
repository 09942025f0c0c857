/*
 * Runs one full-screen advert at a time and keeps interstitials and banners loading. OnEnable
 * subscribes to the SDK's events and Init configures and starts the SDK; its ready event then sets
 * off the first loads. A show request passes through BeginShow, which records the advert and its
 * reward in showing; the closed or failed event ends that record, paying or dropping the reward.
 * Load requests go to the two loops, which call back into LoadInterstitialNow and LoadBannerNow
 * and are driven by Update.
 */
#include "game/services/BasicMediationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/AttributionSdk.h"
#include "kits/sdk/SdkSettings.h"
#include <algorithm>
#include <utility>

namespace game {

namespace {

sdk::AdMediationSdk& Sdk() {
    return sdk::AdMediationSdk::Get();
}

bool HasUnit(const sdk::SdkSettings& settings, const char* unit) {
    return std::find(settings.mediationAdUnits.begin(), settings.mediationAdUnits.end(), unit) !=
           settings.mediationAdUnits.end();
}

std::string NoUnit(const char* unit) {
    return fmt::format("no \"{}\" ad unit in the build settings", unit);
}

} // namespace

// The handlers capture this, and each is added with this as its owner so that OnDisable can remove
// it. An event added here needs a matching RemoveOwner there, or it could call into a component
// that is gone.
void BasicMediationManager::OnEnable() {
    sdk::AdMediationSdk& s = Sdk();
    s.initializationCompleted.Add(
        [this] {
            engine::Log::Info("mediation: SDK ready");
            LoadInterstitial();
            // A banner wanted before the SDK was ready is requested now; without such a wish no
            // banner is loaded.
            if (bannerWanted) bannerLoop.Request();
        },
        this);
    s.impressionDataReady.Add([this](const sdk::ImpressionData& data) { OnImpression(data); }, this);
    s.rewardedVideoOpened.Add([] { engine::Time::SetTimeScale(0); }, this);
    s.rewardedVideoRewarded.Add(
        [this](const sdk::Placement& p) {
            engine::Log::Info("mediation: reward point reached ({} {})", p.rewardAmount, p.rewardName);
            // Only notes that the reward was earned. OnRewardedClosed pays it, so game code does
            // not run its reward while the video still covers the screen.
            if (showing && showing->rewarded) isCompeleteAds = true;
        },
        this);
    s.rewardedVideoClosed.Add([this] { OnRewardedClosed(); }, this);
    s.rewardedVideoShowFailed.Add([this](const sdk::AdError& e) { OnShowFailed(true, e); }, this);
    s.interstitialReady.Add([this] { interstitialLoop.Loaded(); }, this);
    s.interstitialOpened.Add([] { engine::Time::SetTimeScale(0); }, this);
    s.interstitialClosed.Add([this] { OnInterstitialClosed(); }, this);
    s.interstitialShowFailed.Add([this](const sdk::AdError& e) { OnShowFailed(false, e); }, this);
    s.interstitialLoadFailed.Add([this](const sdk::AdError& e) { interstitialLoop.Failed(e); }, this);
    s.bannerLoaded.Add([this] { bannerLoop.Loaded(); }, this);
    s.bannerLoadFailed.Add(
        [this](const sdk::AdError& e) {
            // A failure that arrives after HideBanner is not passed on, so it does not start
            // another round of retries.
            if (bannerWanted) bannerLoop.Failed(e);
        },
        this);
}

void BasicMediationManager::OnDisable() {
    // Looked up here instead of through Sdk(), so a missing SDK just ends the call: with no SDK
    // there are no subscriptions to remove.
    sdk::AdMediationSdk* s = engine::Engine::Get().FindSystem<sdk::AdMediationSdk>();
    if (!s) return;
    s->initializationCompleted.RemoveOwner(this);
    s->impressionDataReady.RemoveOwner(this);
    s->rewardedVideoOpened.RemoveOwner(this);
    s->rewardedVideoRewarded.RemoveOwner(this);
    s->rewardedVideoClosed.RemoveOwner(this);
    s->rewardedVideoShowFailed.RemoveOwner(this);
    s->interstitialReady.RemoveOwner(this);
    s->interstitialOpened.RemoveOwner(this);
    s->interstitialClosed.RemoveOwner(this);
    s->interstitialShowFailed.RemoveOwner(this);
    s->interstitialLoadFailed.RemoveOwner(this);
    s->bannerLoaded.RemoveOwner(this);
    s->bannerLoadFailed.RemoveOwner(this);
}

void BasicMediationManager::Init() {
    if (started) {
        engine::Log::Warning("mediation: already started");
        return;
    }
    const sdk::SdkSettings& settings = sdk::SdkSettings::Current();
    if (settings.mediationAppKey.empty()) {
        engine::Log::Error("mediation: no application key in the build settings; adverts stay off");
        return;
    }
    // Set before the SDK starts, because its ready handler calls LoadInterstitial, which ignores
    // requests while this is false. The early return for a missing key leaves it false, so a later
    // Init can try again.
    started = true;
    interstitialLoop.SetWaits(retryFirstWait, retryMaxWait);
    bannerLoop.SetWaits(retryFirstWait, retryMaxWait);
    // A kind the build does not set up stays off, said once here rather than at every request.
    if (!HasUnit(settings, sdk::MediationAdUnits::RewardedVideo))
        engine::Log::Error("mediation: rewarded video adverts are off: {}",
                           NoUnit(sdk::MediationAdUnits::RewardedVideo));
    if (!HasUnit(settings, sdk::MediationAdUnits::Interstitial))
        interstitialLoop.TurnOff(NoUnit(sdk::MediationAdUnits::Interstitial));
    if (!HasUnit(settings, sdk::MediationAdUnits::Banner))
        bannerLoop.TurnOff(NoUnit(sdk::MediationAdUnits::Banner));
    // User id, consent and the other options are handed over before Init, so they are in place
    // when the SDK starts.
    Sdk().ShouldTrackNetworkState(true);
    Sdk().SetClientSideCallbacks(true);
    Sdk().SetUserId(sdk::AttributionSdk::Get().InstallId());
    // Only a stored 1 counts as consent; a player who has not answered reads as 0 and is passed on
    // as false.
    Sdk().SetConsent(engine::Prefs::Shared().GetInt("agreeGDPR", 0) == 1);
    Sdk().Init(settings.mediationAppKey, settings.mediationAdUnits);
}

void BasicMediationManager::Update() {
    interstitialLoop.Tick();
    bannerLoop.Tick();
}

bool BasicMediationManager::BeginShow(bool rewarded, std::string_view placement) {
    // The backup mark serves one interstitial request: exchange reads and clears it together, even
    // if the request is refused below. For a rewarded video && stops first and the mark stays set.
    const bool backup = !rewarded && std::exchange(isBackupInter, false);
    // The reward the advert service registered for this request goes with its advert, or
    // nowhere when the advert cannot be shown: it is never left for a later one to pay.
    AdRewardCallback reward;
    // A plain interstitial leaves the registered callback where it is, since it has no reward to
    // pay.
    if (rewarded || backup)
        if (AdManager* ads = AdManager::Instance()) reward = std::exchange(ads->onGetReward, nullptr);
    if (showing) {
        engine::Log::Warning("mediation: \"{}\" refused: another advert is opening or on screen", placement);
        return false;
    }
    showing = Show{rewarded, std::move(reward)};
    // Cleared for the new advert, so a reward point reached in an earlier video cannot pay for
    // this one.
    isCompeleteAds = false;
    return true;
}

void BasicMediationManager::OnRewardedClosed() {
    // Play resumes before the check below, so a close event with no matching record still
    // unfreezes the game.
    engine::Time::SetTimeScale(1);
    if (!showing || !showing->rewarded) return;
    const bool earned = std::exchange(isCompeleteAds, false);
    // The callback is moved out and showing emptied before the call, so the reward code may itself
    // ask for another advert without BeginShow refusing it. A video closed before its reward point
    // gets here with earned false and pays nothing.
    AdRewardCallback reward = std::move(showing->reward);
    showing.reset();
    if (earned && reward) reward(1);
}

void BasicMediationManager::OnInterstitialClosed() {
    engine::Time::SetTimeScale(1);
    // The next interstitial is requested even when no record matches, so one is on its way after
    // each close.
    LoadInterstitial();
    if (!showing || showing->rewarded) return;
    AdRewardCallback reward = std::move(showing->reward);
    showing.reset();
    // Closing is enough to earn a backup interstitial's reward; there is no reward point to reach.
    // A plain interstitial has an empty callback and pays nothing.
    if (reward) reward(1);
}

void BasicMediationManager::OnShowFailed(bool rewarded, const sdk::AdError& error) {
    engine::Log::Info("mediation: {} show failed ({})", rewarded ? "rewarded video" : "interstitial",
                      error.ToString());
    // A failure of the other kind must not end the current show: if a rewarded video is showing
    // and an interstitial failure arrives, the record and its reward stay.
    if (!showing || showing->rewarded != rewarded) return;
    if (showing->reward) engine::Log::Info("mediation: the reward of the failed advert is dropped");
    showing.reset();
    isCompeleteAds = false;
    if (!rewarded) LoadInterstitial(); // a broken advert is thrown away
}

void BasicMediationManager::OnImpression(const sdk::ImpressionData& data) {
    // Impressions that name no ad network are not reported.
    if (!data.adNetwork.empty()) AnalyticsRevenueAds::SendEvent(data);
}

bool BasicMediationManager::IsLoadInterstitial() {
    // An advert that is ready still counts as not loaded while another is opening or on screen,
    // since BeginShow would refuse it.
    return !showing && Sdk().IsInterstitialReady();
}

void BasicMediationManager::LoadInterstitial() {
    // Goes through the loop so that failures are retried; before Init the request is dropped, and
    // the ready handler makes the first one.
    if (started) interstitialLoop.Request();
}

void BasicMediationManager::LoadInterstitialNow() {
    Sdk().LoadInterstitial();
}

void BasicMediationManager::ShowInterstitial(std::string_view placement) {
    if (BeginShow(false, placement)) Sdk().ShowInterstitial(std::string(placement));
}

bool BasicMediationManager::IsLoadRewardedAd() {
    return !showing && Sdk().IsRewardedVideoAvailable();
}

// The SDK keeps rewarded videos loaded by itself.
void BasicMediationManager::LoadRewardedAd() {}

void BasicMediationManager::ShowRewardedAd(std::string_view placement) {
    if (BeginShow(true, placement)) Sdk().ShowRewardedVideo(std::string(placement));
}

void BasicMediationManager::HideBanner() {
    bannerWanted = false;
    Sdk().HideBanner();
}

// The result is true in every case: it says the wish was noted, not that a banner is on screen.
// Before Init only bannerWanted is set, and the ready handler acts on it.
bool BasicMediationManager::ShowBanner() {
    bannerWanted = true;
    if (started) bannerLoop.Request();
    return true;
}

void BasicMediationManager::LoadBannerNow() {
    // Checked again because the loop may call this after a wait, during which HideBanner may have
    // withdrawn the wish.
    if (bannerWanted) Sdk().LoadBanner(sdk::BannerSize::Standard(), sdk::BannerPosition::Bottom);
}

void BasicMediationManager::OnApplicationPause(bool paused) {
    Sdk().OnApplicationPause(paused);
}

} // namespace game
