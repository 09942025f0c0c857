#pragma once
// The ad-mediation SDK: rewarded videos it keeps loaded by itself, interstitials and a banner
// loaded on request, per-impression revenue data and a consent view. Loads take time and can
// fail; every event is raised on the main thread at the start of a frame.
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "kits/sdk/AdScreen.h"
#include "kits/sdk/AdTypes.h"
#include "kits/sdk/DelayedCalls.h"
#include "kits/sdk/RetryBackoff.h"
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sdk {

// The ad unit names Init understands.
struct MediationAdUnits {
    static constexpr const char* RewardedVideo = "rewardedvideo";
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* Banner = "banner";
};

// A network instance the mediation can fill from, with what it pays per thousand impressions.
struct AdNetworkInstance {
    std::string network;
    std::string instanceName;
    double ecpm = 1;
};

// How the stand-in's networks behave; tests and the command line change it.
struct MediationControl {
    float fillRate = 1;     // chance that a load finds an advert
    double loadLatency = 1; // seconds from a request to its answer (also for Init)
    // The SDK's own first wait before loading a rewarded video again (or starting again without
    // network); each failure in a row doubles it up to maxRetryDelay.
    double retryDelay = 2;
    double maxRetryDelay = 60;
    bool failNextLoad = false;
    bool failNextShow = false;
    double videoLength = 15; // rewarded video
    double interstitialLength = 5;
    AdViewing viewing;
    std::string rewardName = "Reward";
    int rewardAmount = 1;
    std::string country = "US";
    std::vector<AdNetworkInstance> instances = {{"house", "Default", 2.0}, {"exchange", "Bidding", 4.5}};
    // The simulated player's answer to the consent view (0 settings, 1 next); none waits.
    std::optional<int> consentViewAnswer;
};

class AdMediationSdk : public engine::EngineSystem {
public:
    AdMediationSdk();
    static AdMediationSdk& Get();
    MediationControl& Control() { return control; }

    void ShouldTrackNetworkState(bool on);
    void SetClientSideCallbacks(bool on) { clientSideCallbacks = on; }
    void SetUserId(std::string id) { userId = std::move(id); }
    void SetConsent(bool given) { consent = given; }
    // Starts the SDK; initializationCompleted follows once the network answers. A malformed
    // key or a second call is refused with a log line.
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
    void OnApplicationPause(bool paused);

    bool IsInitialised() const { return initialised; }
    // Loads of one format started so far, retries included.
    int LoadsStarted(AdFormat format) const;
    const std::string& UserId() const { return userId; }
    bool HasConsent() const { return consent; }
    bool IsPaused() const { return paused; }

    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(const std::string& placement);
    Placement GetPlacementInfo(const std::string& placement) const;

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement);

    // Loads and, once loaded, shows the banner; a banner already up is refreshed.
    void LoadBanner(BannerSize size, BannerPosition position);
    void HideBanner();
    void DisplayBanner();
    void DestroyBanner();
    void ClickBanner();
    bool IsBannerVisible() const;
    BannerSize GetBannerSize() const { return bannerSize; }
    BannerPosition GetBannerPosition() const { return bannerPosition; }

    void LoadConsentView(const std::string& type);
    void ShowConsentView(const std::string& type);

    void OnInput() override;

    engine::SimpleEvent initializationCompleted;
    engine::Event<const ImpressionData&> impressionDataReady;

    engine::SimpleEvent rewardedVideoOpened;
    engine::SimpleEvent rewardedVideoStarted;
    engine::SimpleEvent rewardedVideoEnded;
    engine::Event<const Placement&> rewardedVideoRewarded; // the reward point was reached
    engine::SimpleEvent rewardedVideoClosed;
    engine::Event<const AdError&> rewardedVideoShowFailed;
    engine::Event<const Placement&> rewardedVideoClicked;
    engine::Event<bool> rewardedVideoAvailabilityChanged;

    engine::SimpleEvent interstitialReady;
    engine::Event<const AdError&> interstitialLoadFailed;
    engine::SimpleEvent interstitialOpened;
    engine::SimpleEvent interstitialShowSucceeded;
    engine::SimpleEvent interstitialClosed;
    engine::Event<const AdError&> interstitialShowFailed;
    engine::SimpleEvent interstitialClicked;

    engine::SimpleEvent bannerLoaded;
    engine::Event<const AdError&> bannerLoadFailed;
    engine::SimpleEvent bannerClicked;
    engine::SimpleEvent bannerScreenPresented;
    engine::SimpleEvent bannerScreenDismissed;
    engine::SimpleEvent bannerLeftApplication;

    engine::Event<const std::string&> consentViewLoaded;
    engine::Event<const std::string&> consentViewShown;
    engine::Event<const std::string&, const AdError&> consentViewFailedToLoad;
    engine::Event<const std::string&, const AdError&> consentViewFailedToShow;
    engine::Event<const std::string&> consentViewAccepted; // settings or next pressed

private:
    enum class SlotState { Idle, Loading, Ready };
    struct Slot {
        SlotState state = SlotState::Idle;
        AdNetworkInstance instance;
        std::uint64_t generation = 0;
        int loadsStarted = 0;
    };
    Slot& SlotFor(AdFormat format);
    const char* UnitName(AdFormat format) const;
    bool UnitEnabled(AdFormat format) const;
    void StartLoad(AdFormat format);
    void FinishLoad(AdFormat format, std::uint64_t generation);
    std::optional<AdError> LoadOutcome();
    void LoadFailed(AdFormat format, const AdError& error);
    void CompleteInit();
    void RetryRewardedLoad();
    void ReportAvailability();
    void OnNetworkChanged(bool reachable);
    std::optional<AdError> ShowRefusal(AdFormat format);
    void ShowRewardedNow(const std::string& placement);
    void ShowInterstitialNow(const std::string& placement);
    void RaiseImpression(AdFormat format, const std::string& placement, const AdNetworkInstance& instance);

    MediationControl control;
    DelayedCalls calls;
    bool trackNetwork = false;
    bool clientSideCallbacks = false;
    bool initCalled = false;
    bool initialised = false;
    bool paused = false;
    bool knownReachable = true;
    bool reportedAvailable = false;
    bool consent = false;
    std::string userId;
    std::string appKey;
    std::set<std::string, std::less<>> units;
    Slot rewarded, interstitial, banner;
    RetryBackoff initRetry, rewardedRetry;
    bool rewardedRetryPending = false; // one retry loop, however many loads fail meanwhile
    std::string rewardedProblem;       // logged once until it changes or a load succeeds
    bool pendingInterstitial = false;
    bool bannerRequested = false;
    bool bannerHasAd = false;
    bool bannerHidden = false;
    BannerSize bannerSize;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    std::set<std::string, std::less<>> loadedConsentViews;
    double lifetimeRevenue = 0;
    std::uint64_t payloadKey = 0;
};

} // namespace sdk
