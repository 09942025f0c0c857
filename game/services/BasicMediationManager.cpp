#include "game/services/BasicMediationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/SdkSettings.h"

namespace game {

namespace {

sdk::AdMediationSdk& Sdk() {
    return sdk::AdMediationSdk::Get();
}

} // namespace

void BasicMediationManager::OnEnable() {
    sdk::AdMediationSdk& s = Sdk();
    s.initializationCompleted.Add(
        [this] {
            engine::Log::Info("mediation: SDK ready");
            LoadInterstitial();
        },
        this);
    s.impressionDataReady.Add([this](const sdk::ImpressionData& data) { OnImpression(data); }, this);
    s.rewardedVideoOpened.Add([] { engine::Time::SetTimeScale(0); }, this);
    s.rewardedVideoRewarded.Add(
        [this](const sdk::Placement& p) {
            engine::Log::Info("mediation: reward point reached ({} {})", p.rewardAmount, p.rewardName);
            isCompeleteAds = true;
        },
        this);
    s.rewardedVideoClosed.Add([this] { OnRewardedClosed(); }, this);
    s.interstitialOpened.Add([] { engine::Time::SetTimeScale(0); }, this);
    s.interstitialClosed.Add([this] { OnInterstitialClosed(); }, this);
    s.interstitialLoadFailed.Add([this](const sdk::AdError& e) { OnInterstitialLoadFailed(e); }, this);
}

void BasicMediationManager::OnDisable() {
    sdk::AdMediationSdk* s = engine::Engine::Get().FindSystem<sdk::AdMediationSdk>();
    if (!s) return;
    s->initializationCompleted.RemoveOwner(this);
    s->impressionDataReady.RemoveOwner(this);
    s->rewardedVideoOpened.RemoveOwner(this);
    s->rewardedVideoRewarded.RemoveOwner(this);
    s->rewardedVideoClosed.RemoveOwner(this);
    s->interstitialOpened.RemoveOwner(this);
    s->interstitialClosed.RemoveOwner(this);
    s->interstitialLoadFailed.RemoveOwner(this);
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
    started = true;
    Sdk().ShouldTrackNetworkState(true);
    Sdk().SetClientSideCallbacks(true);
    Sdk().SetConsent(engine::Prefs::Shared().GetInt("agreeGDPR", 0) == 1);
    Sdk().Init(settings.mediationAppKey, settings.mediationAdUnits);
}

void BasicMediationManager::GrantReward() {
    AdManager* ads = AdManager::Instance();
    if (ads && ads->onGetReward) ads->onGetReward(1);
}

void BasicMediationManager::OnRewardedClosed() {
    engine::Time::SetTimeScale(1);
    if (!isCompeleteAds) return;
    isCompeleteAds = false;
    GrantReward();
}

void BasicMediationManager::OnInterstitialClosed() {
    engine::Time::SetTimeScale(1);
    LoadInterstitial();
    if (!isBackupInter) return;
    isBackupInter = false;
    GrantReward();
}

void BasicMediationManager::OnInterstitialLoadFailed(const sdk::AdError& error) {
    engine::Log::Info("mediation: interstitial load failed ({}); loading again", error.ToString());
    LoadInterstitial();
}

void BasicMediationManager::OnImpression(const sdk::ImpressionData& data) {
    if (!data.adNetwork.empty()) AnalyticsRevenueAds::SendEvent(data);
}

bool BasicMediationManager::IsLoadInterstitial() {
    return Sdk().IsInterstitialReady();
}

void BasicMediationManager::LoadInterstitial() {
    Sdk().LoadInterstitial();
}

void BasicMediationManager::ShowInterstitial(std::string_view placement) {
    Sdk().ShowInterstitial(std::string(placement));
}

bool BasicMediationManager::IsLoadRewardedAd() {
    return Sdk().IsRewardedVideoAvailable();
}

// The SDK keeps rewarded videos loaded by itself.
void BasicMediationManager::LoadRewardedAd() {}

void BasicMediationManager::ShowRewardedAd(std::string_view placement) {
    Sdk().ShowRewardedVideo(std::string(placement));
}

void BasicMediationManager::HideBanner() {
    Sdk().HideBanner();
}

bool BasicMediationManager::ShowBanner() {
    Sdk().LoadBanner(sdk::BannerSize::Standard(), sdk::BannerPosition::Bottom);
    return true;
}

void BasicMediationManager::OnApplicationPause(bool paused) {
    Sdk().OnApplicationPause(paused);
}

} // namespace game
