/*
 * Stands in for an advert mediation service inside the engine: it loads, shows and reports
 * simulated adverts according to the settings in `control`. Nearly all work is queued in `calls`
 * and run from OnInput, so callers learn results from events raised later. Init must be accepted
 * first, and CompleteInit then waits for a network before it allows loads. Each format has a slot
 * that goes from Idle to Loading and, for full-screen adverts, to Ready until a show empties it.
 * Rewarded videos reload by themselves, while interstitials and banners load when asked. Every
 * advert put on screen ends in RaiseImpression, which reports its revenue.
 */
#include "kits/sdk/AdMediationSdk.h"
#include "engine/core/Engine.h"
#include "kits/sdk/PromptScreen.h"
#include "kits/sdk/Reachability.h"
#include "kits/sdk/SdkOverlay.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <nlohmann/json.hpp>

namespace sdk {

namespace {

// Accepts 4 to 64 letters or digits. The cast to unsigned char matters because isalnum is
// undefined for negative values, which a plain char outside ASCII can have.
bool ValidAppKey(const std::string& key) {
    if (key.size() < 4 || key.size() > 64) return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum((unsigned char)c) != 0; });
}

// Pads with zeros to 16 digits, so a drawn value of 255 gives 00000000000000ff.
std::string RandomHex() {
    return fmt::format("{:016x}", engine::Random::Shared().Generator()());
}

} // namespace

AdMediationSdk::AdMediationSdk() {
    // Headless runs have nobody to answer the consent view; the simulated player goes on.
    if (engine::Engine::Get().IsHeadless()) control.consentViewAnswer = 1;
    // Drawn once per instance, so all impressions it reports are masked with the same key.
    payloadKey = engine::Random::Shared().Generator()();
    // Seeds the state that OnNetworkChanged later updates, so availability is right before the
    // first network event arrives.
    knownReachable = Reachability::IsReachable();
    // Systems live as long as the engine, so this subscription is never removed.
    Reachability::Get().changed.Add(
        [this](NetworkReachability r) { OnNetworkChanged(r != NetworkReachability::NotReachable); }, this);
}

AdMediationSdk& AdMediationSdk::Get() {
    return engine::Engine::Get().GetSystem<AdMediationSdk>();
}

void AdMediationSdk::ShouldTrackNetworkState(bool on) {
    trackNetwork = on;
    // While tracking is off OnNetworkChanged drops its events, so the remembered state may be
    // stale by the time tracking starts. Switching off leaves the last known value in force.
    if (on) knownReachable = Reachability::IsReachable();
}

// Only accepts the request; the start itself ends in CompleteInit, after the load latency.
// `initCalled` therefore means accepted, and `initialised` means ready to load and show. A refused
// key leaves `initCalled` false, so the caller may try again with a good one.
void AdMediationSdk::Init(const std::string& key, const std::vector<std::string>& adUnits) {
    if (initCalled) {
        engine::Log::Warning("ad mediation: Init called again; the SDK is already started");
        return;
    }
    if (!ValidAppKey(key)) {
        engine::Log::Error("ad mediation: refused to start: the application key is missing or malformed");
        return;
    }
    initCalled = true;
    appKey = key;
    // An unknown name is dropped with a warning and the start goes on with the rest. Later calls
    // for a format whose unit is not in this set are refused.
    for (const auto& u : adUnits) {
        if (u == MediationAdUnits::RewardedVideo || u == MediationAdUnits::Interstitial ||
            u == MediationAdUnits::Banner)
            units.insert(u);
        else
            engine::Log::Warning("ad mediation: unknown ad unit '{}' ignored", u);
    }
    engine::Log::Info("ad mediation: starting with {} ad units, user '{}', consent {}", units.size(), userId,
                      consent);
    calls.After(control.loadLatency, [this] { CompleteInit(); });
}

// Queues itself again after each attempt without a network, so a start made offline completes once
// a network is there. The wait limits are copied from `control` on every attempt, so changed
// settings apply to the next wait.
void AdMediationSdk::CompleteInit() {
    if (!Reachability::IsReachable()) {
        if (initRetry.Failures() == 0)
            engine::Log::Warning("ad mediation: no network to start; trying again, waits doubling up to {} s",
                                 control.maxRetryDelay);
        initRetry.firstWait = control.retryDelay;
        initRetry.maxWait = control.maxRetryDelay;
        calls.After(initRetry.NextWait(), [this] { CompleteInit(); });
        return;
    }
    initRetry.Reset();
    // Set before the event so that a handler can already load adverts. Such a handler may start a
    // load itself, which is why each automatic load below first checks that its slot is still
    // Idle.
    initialised = true;
    initializationCompleted.Raise();
    if (UnitEnabled(AdFormat::RewardedVideo) && rewarded.state == SlotState::Idle)
        StartLoad(AdFormat::RewardedVideo);
    // Carries out an interstitial request made between Init and this point; LoadInterstitial could
    // only note it then.
    if (pendingInterstitial && interstitial.state == SlotState::Idle) StartLoad(AdFormat::Interstitial);
    pendingInterstitial = false;
    if (bannerRequested && banner.state == SlotState::Idle) StartLoad(AdFormat::Banner);
}

void AdMediationSdk::OnApplicationPause(bool p) {
    paused = p;
    engine::Log::Info("ad mediation: application {}", p ? "paused" : "resumed");
}

AdMediationSdk::Slot& AdMediationSdk::SlotFor(AdFormat format) {
    switch (format) {
    case AdFormat::RewardedVideo:
        return rewarded;
    case AdFormat::Banner:
        return banner;
    default:
        return interstitial;
    }
}

const char* AdMediationSdk::UnitName(AdFormat format) const {
    switch (format) {
    case AdFormat::RewardedVideo:
        return MediationAdUnits::RewardedVideo;
    case AdFormat::Banner:
        return MediationAdUnits::Banner;
    default:
        return MediationAdUnits::Interstitial;
    }
}

// UnitName must give the same constants Init compares against, since the lookup here is by that
// name.
bool AdMediationSdk::UnitEnabled(AdFormat format) const {
    return units.contains(std::string_view(UnitName(format)));
}

int AdMediationSdk::LoadsStarted(AdFormat format) const {
    switch (format) {
    case AdFormat::RewardedVideo:
        return rewarded.loadsStarted;
    case AdFormat::Banner:
        return banner.loadsStarted;
    default:
        return interstitial.loadsStarted;
    }
}

// Callers check that the slot is Idle first. The generation ties the queued finish to this load:
// if a banner load takes generation 1, DestroyBanner moves it to 2 and a new load takes 3, then
// the first finish still carries 1 and FinishLoad ignores it.
void AdMediationSdk::StartLoad(AdFormat format) {
    Slot& slot = SlotFor(format);
    slot.state = SlotState::Loading;
    ++slot.loadsStarted;
    const std::uint64_t generation = ++slot.generation;
    calls.After(control.loadLatency, [this, format, generation] { FinishLoad(format, generation); });
}

// Decides a load when it finishes, not when it starts, so a network lost during the latency fails
// it. An empty result means success.
std::optional<AdError> AdMediationSdk::LoadOutcome() {
    if (!Reachability::IsReachable()) return AdError(AdErrorCode::NoNetwork, "no internet connection");
    // The forced failure is used up by one load, and an attempt without a network does not consume
    // it.
    if (control.failNextLoad) {
        control.failNextLoad = false;
        return AdError(AdErrorCode::LoadFailed, "the ad server did not answer");
    }
    // A rate of 1 or more always fills and 0 or less never does, both without drawing a random
    // number. A rate of 0.25 leaves it to a one in four chance.
    const bool filled =
        control.fillRate >= 1 || (control.fillRate > 0 && engine::Random::Shared().Chance(control.fillRate));
    // Having no instances counts as no fill, which also guarantees FinishLoad a non-empty list to
    // pick from.
    if (control.instances.empty() || !filled) return AdError(AdErrorCode::NoFill, "no advert to show");
    return std::nullopt;
}

void AdMediationSdk::FinishLoad(AdFormat format, std::uint64_t generation) {
    Slot& slot = SlotFor(format);
    if (slot.generation != generation || slot.state != SlotState::Loading) return;
    if (auto error = LoadOutcome()) {
        // Freed before the failure is reported, so a handler of the failure event can start
        // another load at once.
        slot.state = SlotState::Idle;
        LoadFailed(format, *error);
        return;
    }
    slot.instance =
        control.instances[size_t(engine::Random::Shared().Range(0, int(control.instances.size())))];
    switch (format) {
    case AdFormat::RewardedVideo:
        slot.state = SlotState::Ready;
        if (rewardedRetry.Failures() > 0)
            engine::Log::Info("ad mediation: rewarded videos load again after {} failed loads",
                              rewardedRetry.Failures());
        rewardedRetry.Reset();
        // Forgetting the last problem lets the same one be logged again if it returns after this
        // success.
        rewardedProblem.clear();
        ReportAvailability();
        break;
    case AdFormat::Interstitial:
        slot.state = SlotState::Ready;
        interstitialReady.Raise();
        break;
    default:
        // A banner goes up as soon as it is loaded; the slot is free for the next refresh.
        slot.state = SlotState::Idle;
        bannerHasAd = true;
        SdkOverlay::Get();
        bannerLoaded.Raise();
        // Checked after bannerLoaded is raised, so a banner hidden earlier or by a handler of that
        // event counts no impression.
        if (IsBannerVisible()) RaiseImpression(AdFormat::Banner, "DefaultBanner", slot.instance);
        break;
    }
}

// A failed rewarded load raises no event and is retried here with growing waits. Interstitial and
// banner failures go to the caller, who decides whether to load again.
void AdMediationSdk::LoadFailed(AdFormat format, const AdError& error) {
    switch (format) {
    case AdFormat::RewardedVideo: {
        rewardedRetry.firstWait = control.retryDelay;
        rewardedRetry.maxWait = control.maxRetryDelay;
        const double wait = rewardedRetry.NextWait();
        // Logs only when the reason changes, so a long outage does not repeat the same line on
        // every retry.
        if (std::string problem = error.ToString(); problem != rewardedProblem) {
            engine::Log::Info("ad mediation: rewarded videos do not load ({}); trying again, waits doubling "
                              "up to {} s",
                              problem, control.maxRetryDelay);
            rewardedProblem = std::move(problem);
        }
        // Keeps a single retry timer. A load started by a returning network can fail while an
        // earlier timer still waits, and a second timer would double the attempts.
        if (rewardedRetryPending) break;
        rewardedRetryPending = true;
        calls.After(wait, [this] { RetryRewardedLoad(); });
        break;
    }
    case AdFormat::Interstitial:
        interstitialLoadFailed.Raise(error);
        break;
    default:
        bannerLoadFailed.Raise(error);
        break;
    }
}

void AdMediationSdk::RetryRewardedLoad() {
    // Cleared before loading, so that a failure of this load can queue the next retry. The slot
    // may already be loading or ready through another path, and then nothing is started.
    rewardedRetryPending = false;
    if (initialised && rewarded.state == SlotState::Idle) StartLoad(AdFormat::RewardedVideo);
}

// Uses the remembered network state, not the live one, so with tracking off it can stay true
// offline. ShowRefusal makes the live check.
bool AdMediationSdk::IsRewardedVideoAvailable() const {
    return initialised && rewarded.state == SlotState::Ready && knownReachable;
}

// Raises the event only when the answer differs from the last one reported, so it may be called
// after any change. The new value is stored first, so a nested call from a handler does not report
// it twice.
void AdMediationSdk::ReportAvailability() {
    const bool now = IsRewardedVideoAvailable();
    if (now == reportedAvailable) return;
    reportedAvailable = now;
    rewardedVideoAvailabilityChanged.Raise(now);
}

void AdMediationSdk::OnNetworkChanged(bool reachable) {
    if (!trackNetwork) return;
    knownReachable = reachable;
    ReportAvailability();
    // Loads at once when the network returns instead of waiting for the retry timer, which may
    // have grown long.
    if (reachable && initialised && UnitEnabled(AdFormat::RewardedVideo) && rewarded.state == SlotState::Idle)
        StartLoad(AdFormat::RewardedVideo);
}

Placement AdMediationSdk::GetPlacementInfo(const std::string& placement) const {
    return Placement{placement.empty() ? "DefaultRewardedVideo" : placement, control.rewardName,
                     control.rewardAmount};
}

// Gives the reason a show cannot go ahead, or nothing when it can. The forced failure comes last,
// so a show refused for another reason does not use it up.
std::optional<AdError> AdMediationSdk::ShowRefusal(AdFormat format) {
    if (!initialised) return AdError(AdErrorCode::NotInitialised, "the SDK has not finished starting");
    if (!UnitEnabled(format))
        return AdError(AdErrorCode::InvalidRequest,
                       fmt::format("the {} ad unit was not started", UnitName(format)));
    if (AdScreen::Get().IsShowing()) return AdError(AdErrorCode::ScreenBusy, "another advert is on screen");
    Slot& slot = SlotFor(format);
    if (slot.state != SlotState::Ready) return AdError(AdErrorCode::NotReady, "no advert is loaded");
    if (!Reachability::IsReachable()) return AdError(AdErrorCode::NoNetwork, "no internet connection");
    if (control.failNextShow) {
        control.failNextShow = false;
        slot.state = SlotState::Idle; // the broken advert is thrown away
        return AdError(AdErrorCode::ShowFailed, "the advert could not be played");
    }
    return std::nullopt;
}

void AdMediationSdk::ShowRewardedVideo(const std::string& placement) {
    // Queued even with no delay, so events never fire inside the caller's own call. The placement
    // is captured by value because the reference may be gone by then.
    calls.After(0, [this, placement] { ShowRewardedNow(placement); });
}

void AdMediationSdk::ShowRewardedNow(const std::string& name) {
    const Placement placement = GetPlacementInfo(name);
    if (auto refusal = ShowRefusal(AdFormat::RewardedVideo)) {
        // Reached when nothing was loaded or the forced failure just emptied the slot. The lost
        // availability is reported before the replacement load begins.
        if (initialised && UnitEnabled(AdFormat::RewardedVideo) && rewarded.state == SlotState::Idle) {
            ReportAvailability();
            StartLoad(AdFormat::RewardedVideo);
        }
        rewardedVideoShowFailed.Raise(*refusal);
        return;
    }
    // Copied before the slot is freed, so the impression below names the advert shown even if the
    // slot is filled again.
    const AdNetworkInstance instance = rewarded.instance;
    rewarded.state = SlotState::Idle;
    FullScreenAd ad;
    ad.format = AdFormat::RewardedVideo;
    ad.placement = placement.name;
    ad.network = instance.network;
    ad.duration = control.videoLength;
    // The reward hangs on the video ending, not on the screen closing. Without client-side
    // callbacks it is only logged.
    ad.onEnded = [this, placement] {
        rewardedVideoEnded.Raise();
        if (clientSideCallbacks)
            rewardedVideoRewarded.Raise(placement);
        else
            engine::Log::Info("ad mediation: the reward for {} goes to the server callback", placement.name);
    };
    ad.onClosed = [this] {
        rewardedVideoClosed.Raise();
        // The next video normally loads on closing, but a returning network may have started that
        // load while this one was on screen.
        if (initialised && rewarded.state == SlotState::Idle) StartLoad(AdFormat::RewardedVideo);
    };
    ad.onClicked = [this, placement] { rewardedVideoClicked.Raise(placement); };
    AdScreen::Get().Open(std::move(ad), control.viewing);
    ReportAvailability();
    rewardedVideoOpened.Raise();
    RaiseImpression(AdFormat::RewardedVideo, placement.name, instance);
    rewardedVideoStarted.Raise();
}

// Refusals are queued so the failure event comes after this call returns. A request while an
// advert is loading or ready does nothing and raises no event.
void AdMediationSdk::LoadInterstitial() {
    if (!initCalled) {
        calls.After(0, [this] {
            interstitialLoadFailed.Raise(
                AdError(AdErrorCode::NotInitialised, "the SDK has not been started"));
        });
        return;
    }
    if (!UnitEnabled(AdFormat::Interstitial)) {
        calls.After(0, [this] {
            interstitialLoadFailed.Raise(
                AdError(AdErrorCode::InvalidRequest, "the interstitial ad unit was not started"));
        });
        return;
    }
    if (!initialised) {
        // A flag, not a count: several requests before the start completes lead to one load.
        pendingInterstitial = true;
        return;
    }
    if (interstitial.state == SlotState::Idle) StartLoad(AdFormat::Interstitial);
}

bool AdMediationSdk::IsInterstitialReady() const {
    return initialised && interstitial.state == SlotState::Ready;
}

void AdMediationSdk::ShowInterstitial(const std::string& placement) {
    calls.After(0, [this, placement] { ShowInterstitialNow(placement); });
}

void AdMediationSdk::ShowInterstitialNow(const std::string& name) {
    const std::string placement = name.empty() ? "DefaultInterstitial" : name;
    if (auto refusal = ShowRefusal(AdFormat::Interstitial)) {
        interstitialShowFailed.Raise(*refusal);
        return;
    }
    const AdNetworkInstance instance = interstitial.instance;
    // Nothing refills this slot after the show; the caller has to ask with LoadInterstitial again.
    interstitial.state = SlotState::Idle;
    FullScreenAd ad;
    ad.format = AdFormat::Interstitial;
    ad.placement = placement;
    ad.network = instance.network;
    ad.duration = control.interstitialLength;
    ad.onClosed = [this] { interstitialClosed.Raise(); };
    ad.onClicked = [this] { interstitialClicked.Raise(); };
    AdScreen::Get().Open(std::move(ad), control.viewing);
    interstitialOpened.Raise();
    interstitialShowSucceeded.Raise();
    RaiseImpression(AdFormat::Interstitial, placement, instance);
}

void AdMediationSdk::LoadBanner(BannerSize size, BannerPosition position) {
    if (!initCalled || !UnitEnabled(AdFormat::Banner)) {
        // Built now and captured by value, so the event reports the state at the time of the call
        // even if Init succeeds before it is raised.
        const AdError error =
            !initCalled ? AdError(AdErrorCode::NotInitialised, "the SDK has not been started")
                        : AdError(AdErrorCode::InvalidRequest, "the banner ad unit was not started");
        calls.After(0, [this, error] { bannerLoadFailed.Raise(error); });
        return;
    }
    bannerSize = size;
    bannerPosition = position;
    // Remembered so that CompleteInit can load the banner if the start is still under way. Asking
    // again also undoes HideBanner, and during a load it only changes size and position.
    bannerRequested = true;
    bannerHidden = false;
    if (initialised && banner.state == SlotState::Idle) StartLoad(AdFormat::Banner);
}

void AdMediationSdk::HideBanner() {
    bannerHidden = true;
}

void AdMediationSdk::DisplayBanner() {
    bannerHidden = false;
}

// Also withdraws a request still waiting for the start to complete, unlike HideBanner, which keeps
// the loaded advert for DisplayBanner.
void AdMediationSdk::DestroyBanner() {
    bannerHasAd = false;
    bannerRequested = false;
    banner.state = SlotState::Idle;
    ++banner.generation; // a load still under way is forgotten
}

void AdMediationSdk::ClickBanner() {
    if (!IsBannerVisible()) return;
    bannerClicked.Raise();
    bannerLeftApplication.Raise();
}

bool AdMediationSdk::IsBannerVisible() const {
    return bannerHasAd && !bannerHidden;
}

// Independent of Init. The network is checked when the latency is over, not at the call.
void AdMediationSdk::LoadConsentView(const std::string& type) {
    calls.After(control.loadLatency, [this, type] {
        if (!Reachability::IsReachable()) {
            consentViewFailedToLoad.Raise(type, AdError(AdErrorCode::NoNetwork, "no internet connection"));
            return;
        }
        loadedConsentViews.insert(type);
        consentViewLoaded.Raise(type);
    });
}

void AdMediationSdk::ShowConsentView(const std::string& type) {
    calls.After(0, [this, type] {
        if (!loadedConsentViews.contains(type)) {
            consentViewFailedToShow.Raise(type,
                                          AdError(AdErrorCode::NotReady, "the consent view was not loaded"));
            return;
        }
        // One load serves one show, so the same type must be loaded again before it can be shown
        // again.
        loadedConsentViews.erase(type);
        Prompt prompt;
        prompt.title = "Your privacy";
        prompt.message = "Our advertising partners use data from this device to choose the adverts you see. "
                         "You can change this in Settings at any time.";
        prompt.choices = {"Settings", "Next"};
        prompt.onAnswer = [this, type](int) { consentViewAccepted.Raise(type); };
        prompt.simulatedAnswer = control.consentViewAnswer;
        PromptScreen::Get().Open(std::move(prompt));
        consentViewShown.Raise(type);
    });
}

void AdMediationSdk::RaiseImpression(AdFormat format, const std::string& placement,
                                     const AdNetworkInstance& instance) {
    ImpressionData d;
    d.auctionId = RandomHex();
    d.adUnit = UnitName(format);
    d.adNetwork = instance.network;
    d.instanceName = instance.instanceName;
    // The id is the instance's position in the configured list, found by network and name because
    // the slot holds a copy. If the list has changed and no longer has it, the id is 0.
    const auto it =
        std::find_if(control.instances.begin(), control.instances.end(), [&](const AdNetworkInstance& i) {
            return i.network == instance.network && i.instanceName == instance.instanceName;
        });
    d.instanceId = std::to_string(it == control.instances.end() ? 0 : it - control.instances.begin());
    d.country = control.country;
    d.placement = placement;
    d.precision = "estimated";
    d.ab = "A";
    // The rate is per thousand impressions, so an ecpm of 2.5 earns 0.0025 for this one. A
    // negative rate counts as zero and cannot lower the running total.
    const double revenue = std::max(0.0, instance.ecpm) / 1000.0;
    d.revenue = revenue;
    lifetimeRevenue += revenue;
    d.lifetimeRevenue = lifetimeRevenue;
    std::uint64_t bits = 0;
    // Copying the bytes reads the double's bit pattern without breaking the aliasing rules.
    // Applying the same key with XOR again gives back the revenue of this impression.
    std::memcpy(&bits, &revenue, sizeof bits);
    d.encryptedCPM = fmt::format("{:016x}", bits ^ payloadKey);
    nlohmann::ordered_json raw = {{"auctionId", d.auctionId},      {"adUnit", d.adUnit},
                                  {"adNetwork", d.adNetwork},      {"instanceName", d.instanceName},
                                  {"instanceId", d.instanceId},    {"country", d.country},
                                  {"placement", d.placement},      {"revenue", revenue},
                                  {"precision", d.precision},      {"ab", d.ab},
                                  {"segmentName", d.segmentName},  {"lifetimeRevenue", lifetimeRevenue},
                                  {"encryptedCPM", d.encryptedCPM}};
    // Written on one line in the order listed above, which ordered_json keeps. Invalid UTF-8 in a
    // name is replaced, where the default handler would throw.
    d.allData = raw.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    impressionDataReady.Raise(d);
}

void AdMediationSdk::OnInput() {
    // While paused the queue is not ticked, so no load finishes, no retry runs and no requested
    // show opens until the application resumes.
    if (!paused) calls.Tick();
}

} // namespace sdk
