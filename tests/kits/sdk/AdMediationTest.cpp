/*
 * Drives the advert SDK as a game would: it subscribes to events, starts the SDK, loads and shows
 * each kind of advert, and checks the order and content of what comes back. Answers arrive on
 * later frames, so the tests advance the engine and then read the event log and the last error,
 * reward and impressions stored by the handlers. Listen has to run before Init, or the events of
 * the start would be missed. Control() sets how the simulated network and viewer behave, and
 * Reachability switches the connection on and off.
 */
#include "engine/core/Time.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/PromptScreen.h"
#include "kits/sdk/Reachability.h"
#include "tests/kits/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <nlohmann/json.hpp>

using namespace sdk;
using sdk_test::RunUntil;

namespace {

// An interstitial load is refused unless its unit was given to Init, which the first test shows
// with a shorter list.
const std::vector<std::string> kUnits = {"rewardedvideo", "interstitial", "banner"};

class AdMediationTest : public testing_support::EngineTest {
protected:
    AdMediationSdk& Sdk() { return AdMediationSdk::Get(); }

    // Records the events the game subscribes to, by name.
    void Listen() {
        // Meant to run once in a test: the handlers add up, so a second call would log each event
        // twice and break the exact counts.
        auto& s = Sdk();
        s.initializationCompleted.Add(log.Note("init"));
        s.rewardedVideoOpened.Add(log.Note("opened"));
        s.rewardedVideoStarted.Add(log.Note("started"));
        s.rewardedVideoEnded.Add(log.Note("ended"));
        s.rewardedVideoClosed.Add(log.Note("closed"));
        // Events whose details are checked later need their own handler, because the log keeps
        // names only.
        s.rewardedVideoRewarded.Add([this](const Placement& p) {
            log.names.push_back("rewarded");
            reward = p;
        });
        s.rewardedVideoShowFailed.Add([this](const AdError& e) {
            log.names.push_back("showFailed");
            lastError = e;
        });
        s.rewardedVideoAvailabilityChanged.Add(
            [this](bool on) { log.names.push_back(on ? "available" : "unavailable"); });
        s.rewardedVideoClicked.Add([this](const Placement&) { log.names.push_back("clicked"); });
        s.interstitialReady.Add(log.Note("interReady"));
        s.interstitialLoadFailed.Add([this](const AdError& e) {
            log.names.push_back("interLoadFailed");
            lastError = e;
        });
        s.interstitialOpened.Add(log.Note("interOpened"));
        s.interstitialShowSucceeded.Add(log.Note("interShown"));
        s.interstitialClosed.Add(log.Note("interClosed"));
        s.interstitialShowFailed.Add([this](const AdError& e) {
            log.names.push_back("interShowFailed");
            lastError = e;
        });
        s.interstitialClicked.Add(log.Note("interClicked"));
        s.bannerLoaded.Add(log.Note("bannerLoaded"));
        s.bannerLoadFailed.Add([this](const AdError& e) {
            log.names.push_back("bannerLoadFailed");
            lastError = e;
        });
        s.impressionDataReady.Add([this](const ImpressionData& d) {
            log.names.push_back("impression");
            impressions.push_back(d);
        });
    }

    // A failed ASSERT leaves only this helper, and the test body goes on. The wait for the first
    // video leaves start events in the log, so tests that compare the whole log clear it
    // afterwards.
    void StartSdk() {
        Listen();
        Sdk().SetClientSideCallbacks(true);
        Sdk().ShouldTrackNetworkState(true);
        // With the manual viewer the test closes the advert itself, so it can look at the screen
        // while the advert is up.
        Sdk().Control().viewing.viewer = AdViewer::Manual;
        Sdk().Init("4a0c6e52f", kUnits);
        ASSERT_TRUE(RunUntil(E(), [&] { return Sdk().IsRewardedVideoAvailable(); }));
    }

    void LoadInterstitial() {
        Sdk().LoadInterstitial();
        ASSERT_TRUE(RunUntil(E(), [&] { return Sdk().IsInterstitialReady(); }));
    }

    sdk_test::EventLog log;
    Placement reward;
    // Overwritten by four handlers (rewarded show, interstitial load and show, banner load) and
    // not reset between steps. A check on the code proves something only if it differs from the
    // one before or the event itself was awaited.
    AdError lastError;
    std::vector<ImpressionData> impressions;
};

TEST_F(AdMediationTest, StartsAfterLatencyAndRefusesMalformedKeys) {
    Listen();
    engine::LogCapture capture;
    // Each refused key gives one log line, and neither call blocks the good Init further down.
    Sdk().Init("", kUnits);
    Sdk().Init("key with spaces", kUnits);
    Frames(200);
    EXPECT_FALSE(Sdk().IsInitialised());
    EXPECT_EQ(capture.Count("application key is missing or malformed"), 2);

    Sdk().SetUserId("install-1");
    Sdk().SetConsent(false);
    // The unknown unit is logged and the start goes on without it. Leaving out the interstitial
    // sets up the refused load at the end.
    Sdk().Init("4a0c6e52f", {"rewardedvideo", "offerwall"});
    EXPECT_TRUE(capture.Contains("unknown ad unit 'offerwall'"));
    Frames(30);
    EXPECT_FALSE(Sdk().IsInitialised()) << "starting takes the network's time";
    ASSERT_TRUE(RunUntil(E(), [&] { return Sdk().IsInitialised(); }));
    EXPECT_EQ(log.Count("init"), 1);
    EXPECT_EQ(Sdk().UserId(), "install-1");
    EXPECT_FALSE(Sdk().HasConsent());
    ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("available") == 1; }))
        << "the SDK loads rewarded videos by itself";

    Sdk().LoadInterstitial();
    Frames(120);
    EXPECT_EQ(log.Count("interLoadFailed"), 1) << "only started ad units load";
    EXPECT_EQ(lastError.code, int(AdErrorCode::InvalidRequest));
}

TEST_F(AdMediationTest, RewardedVideoWatchedToItsEndReachesTheRewardPointBeforeClosing) {
    StartSdk();
    Sdk().Control().viewing.viewer = AdViewer::WatchToEnd;
    Sdk().Control().videoLength = 3;
    log.names.clear();
    // At scale 0 anything timed by game time would stand still, so both the countdown and the
    // closing have to run on real time for this test to finish.
    engine::Time::SetTimeScale(0); // what the game does when the advert opens
    Sdk().ShowRewardedVideo("video_revive");
    Frames(2);
    ASSERT_TRUE(AdScreen::Get().IsShowing());
    EXPECT_EQ(AdScreen::Get().Placement(), "video_revive");
    // Sixty frames make one second, so about one second less must be left; the tolerance of 0.05 s
    // is three frames.
    const double left = AdScreen::Get().SecondsLeft();
    Frames(60);
    EXPECT_NEAR(AdScreen::Get().SecondsLeft(), left - 1.0, 0.05) << "the countdown runs in real time";
    ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("closed") == 1; }));

    // Showing uses up the loaded video, so "unavailable" comes first. The reward comes before
    // "closed", so a game that resumes on closing already knows whether to grant it. The next
    // "available" is absent because the run stops at the close.
    const std::vector<std::string> expected = {"unavailable", "opened",   "impression", "started",
                                               "ended",       "rewarded", "closed"};
    EXPECT_EQ(log.names, expected);
    EXPECT_EQ(reward.name, "video_revive");
    EXPECT_EQ(reward.rewardName, Sdk().Control().rewardName);
    EXPECT_EQ(reward.rewardAmount, Sdk().Control().rewardAmount);
    EXPECT_FALSE(AdScreen::Get().IsShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the time scale belongs to the game";
    ASSERT_TRUE(RunUntil(E(), [&] { return Sdk().IsRewardedVideoAvailable(); }))
        << "the next video loads after a close";
}

TEST_F(AdMediationTest, RewardedVideoClosedEarlyGrantsNothing) {
    StartSdk();
    // Ten seconds is long enough for both ways of closing to come before the end; the manual case
    // closes after about one second.
    Sdk().Control().videoLength = 10;
    struct Case {
        AdViewer viewer;
        const char* what;
    };
    for (const Case c : {Case{AdViewer::SkipEarly, "skipped by the simulated viewer"},
                         Case{AdViewer::Manual, "closed with the close button"}}) {
        SCOPED_TRACE(c.what);
        // The round before used up its video, so each round waits until the SDK has loaded
        // another.
        ASSERT_TRUE(RunUntil(E(), [&] { return Sdk().IsRewardedVideoAvailable(); }));
        log.names.clear();
        Sdk().Control().viewing.viewer = c.viewer;
        Sdk().ShowRewardedVideo("video_heal");
        Frames(2);
        ASSERT_TRUE(AdScreen::Get().IsShowing());
        AdScreen::Get().Click();
        if (c.viewer == AdViewer::Manual) {
            Frames(60);
            AdScreen::Get().Close();
        }
        ASSERT_TRUE(RunUntil(
            E(), [&] { return log.Count("closed") == 1; }, 400));
        EXPECT_EQ(log.Count("clicked"), 1);
        EXPECT_EQ(log.Count("ended"), 0);
        EXPECT_EQ(log.Count("rewarded"), 0);
    }
}

TEST_F(AdMediationTest, RewardWithoutClientSideCallbacksGoesToTheServer) {
    StartSdk();
    // Switched off after Init, which shows that the setting still takes effect on a running SDK.
    // The video counts as ended, but the reward event is left out and a log line is written
    // instead.
    Sdk().SetClientSideCallbacks(false);
    Sdk().Control().viewing.viewer = AdViewer::WatchToEnd;
    Sdk().Control().videoLength = 1;
    engine::LogCapture capture;
    Sdk().ShowRewardedVideo("video_x2_daily");
    ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("closed") == 1; }));
    EXPECT_EQ(log.Count("ended"), 1);
    EXPECT_EQ(log.Count("rewarded"), 0);
    EXPECT_TRUE(capture.Contains("server callback"));
}

TEST_F(AdMediationTest, RewardedShowFailuresAreReportedAndShowNothing) {
    // Before the SDK has started.
    Listen();
    // A show before the start answers with a failure event, so a game waiting for an outcome is
    // not left hanging.
    Sdk().ShowRewardedVideo("video_revive");
    Frames(2);
    ASSERT_EQ(log.Count("showFailed"), 1);
    EXPECT_EQ(lastError.code, int(AdErrorCode::NotInitialised));
    log.names.clear();

    // Started by hand, because StartSdk would call Listen again and add every handler a second
    // time.
    Sdk().SetClientSideCallbacks(true);
    Sdk().ShouldTrackNetworkState(true);
    Sdk().Control().viewing.viewer = AdViewer::Manual;
    Sdk().Init("4a0c6e52f", kUnits);
    ASSERT_TRUE(RunUntil(E(), [&] { return Sdk().IsRewardedVideoAvailable(); }));

    // Another advert on screen.
    LoadInterstitial();
    // The interstitial stays up under the manual viewer and keeps the screen occupied for the
    // rewarded show that follows.
    Sdk().ShowInterstitial("inter_ingame");
    Frames(2);
    ASSERT_TRUE(AdScreen::Get().IsShowing());
    Sdk().ShowRewardedVideo("video_revive");
    Frames(2);
    EXPECT_EQ(lastError.code, int(AdErrorCode::ScreenBusy));
    AdScreen::Get().Close();
    EXPECT_TRUE(Sdk().IsRewardedVideoAvailable()) << "a refused show keeps the loaded video";

    // A broken advert: thrown away, and the SDK loads another.
    Sdk().Control().failNextShow = true;
    Sdk().ShowRewardedVideo("video_revive");
    Frames(2);
    EXPECT_EQ(lastError.code, int(AdErrorCode::ShowFailed));
    EXPECT_FALSE(AdScreen::Get().IsShowing());
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
    ASSERT_TRUE(RunUntil(E(), [&] { return Sdk().IsRewardedVideoAvailable(); }));

    // No network.
    Reachability::Get().SetReachable(false);
    Sdk().ShowRewardedVideo("video_revive");
    Frames(2);
    EXPECT_EQ(lastError.code, int(AdErrorCode::NoNetwork));
    // The log was last cleared before Init, so this covers the three refusals since then: busy
    // screen, broken advert and no network.
    EXPECT_EQ(log.Count("opened"), 0);
}

TEST_F(AdMediationTest, NetworkTrackingFollowsReachability) {
    StartSdk();
    log.names.clear();
    // No frame runs between these calls, so the change in availability has to show without waiting
    // for an update.
    Reachability::Get().SetReachable(false);
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
    Reachability::Get().SetReachable(true);
    EXPECT_TRUE(Sdk().IsRewardedVideoAvailable()) << "the video loaded before is still there";
    EXPECT_EQ(log.names, (std::vector<std::string>{"unavailable", "available"}));

    // Without tracking the SDK does not notice, and the show fails instead.
    Sdk().ShouldTrackNetworkState(false);
    Reachability::Get().SetReachable(false);
    EXPECT_TRUE(Sdk().IsRewardedVideoAvailable());
    Sdk().ShowRewardedVideo("video_revive");
    Frames(2);
    EXPECT_EQ(lastError.code, int(AdErrorCode::NoNetwork));
}

TEST_F(AdMediationTest, RewardedLoadFailuresAreRetriedBySdkSpacedAndLoggedOnce) {
    Listen();
    Sdk().SetClientSideCallbacks(true);
    // With a fill rate of 0 no load finds an advert, so the SDK keeps retrying for as long as the
    // test runs.
    Sdk().Control().fillRate = 0;
    Sdk().Control().videoLength = 1;
    engine::LogCapture capture;
    Sdk().Init("4a0c6e52f", kUnits);
    E().RunFor(3600);
    // Waits of 2, 4, 8, 16 and 32 s, then a minute: some sixty loads in an hour.
    EXPECT_NEAR(Sdk().LoadsStarted(AdFormat::RewardedVideo), 63, 3);
    EXPECT_EQ(capture.Count("rewarded videos do not load"), 1) << "one line, not one per retry";
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());

    Sdk().Control().fillRate = 1;
    // After an hour of failures the next retry can be a full minute away, so the limit allows a
    // little more than that.
    ASSERT_TRUE(RunUntil(
        E(), [&] { return Sdk().IsRewardedVideoAvailable(); }, 62 * 60));
    EXPECT_EQ(log.Count("available"), 1);
    EXPECT_EQ(capture.Count("load again after"), 1);

    // The success reset the waits: after the next failure the retry comes after the first wait.
    Sdk().Control().fillRate = 0;
    Sdk().ShowRewardedVideo("video_revive");
    ASSERT_TRUE(RunUntil(
        E(), [&] { return log.Count("closed") == 1; }, 300));
    // This count already includes the load started by the close, so the one added within 3.1 s is
    // the first retry. Had the wait stayed at a minute, there would be none.
    const int loads = Sdk().LoadsStarted(AdFormat::RewardedVideo);
    E().RunFor(1 + 2 + 0.1); // the load's answer, then the first wait
    EXPECT_EQ(Sdk().LoadsStarted(AdFormat::RewardedVideo), loads + 1);
    // The count includes the line from the first hour. A success in between allows one new line
    // for the next run of failures.
    EXPECT_EQ(capture.Count("rewarded videos do not load"), 2);
}

TEST_F(AdMediationTest, AStartWithoutNetworkIsRetriedSpacedAndLoggedOnce) {
    Listen();
    Reachability::Get().SetReachable(false);
    engine::LogCapture capture;
    Sdk().Init("4a0c6e52f", kUnits);
    // Ten minutes is enough for the waits to grow to their longest, so the recovery below is
    // tested at its slowest.
    E().RunFor(600);
    EXPECT_FALSE(Sdk().IsInitialised());
    EXPECT_EQ(capture.Count("no network to start"), 1);
    Reachability::Get().SetReachable(true);
    ASSERT_TRUE(RunUntil(
        E(), [&] { return Sdk().IsInitialised(); }, 61 * 60))
        << "waits stop at a minute";
    // However many attempts were made, the game hears of the start once.
    EXPECT_EQ(log.Count("init"), 1);
}

TEST_F(AdMediationTest, InterstitialLoadsShowsAndCloses) {
    StartSdk();
    LoadInterstitial();
    EXPECT_EQ(log.Count("interReady"), 1);
    log.names.clear();
    Sdk().Control().viewing.viewer = AdViewer::WatchToEnd;
    Sdk().Control().interstitialLength = 2;
    Sdk().ShowInterstitial("inter_end_mission");
    Frames(2);
    EXPECT_FALSE(Sdk().IsInterstitialReady()) << "an interstitial is shown once";
    AdScreen::Get().Click();
    ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("interClosed") == 1; }));
    // "interReady" does not appear again after the close: unlike rewarded videos, interstitials
    // load only when asked.
    EXPECT_EQ(log.names, (std::vector<std::string>{"interOpened", "interShown", "impression", "interClicked",
                                                   "interClosed"}));
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].placement, "inter_end_mission");
    EXPECT_EQ(impressions[0].adUnit, "interstitial");

    // Nothing was loaded since the last show, so this one fails as not ready.
    Sdk().ShowInterstitial("inter_end_mission");
    Frames(2);
    EXPECT_EQ(log.Count("interShowFailed"), 1);
    EXPECT_EQ(lastError.code, int(AdErrorCode::NotReady));
}

TEST_F(AdMediationTest, InterstitialLoadFailuresCarryCodeAndDescription) {
    StartSdk();
    struct Case {
        const char* what;
        // Puts the simulated network into the state that should produce the code beside it.
        std::function<void()> arrange;
        AdErrorCode code;
    };
    const std::vector<Case> cases = {
        {"no fill", [&] { Sdk().Control().fillRate = 0; }, AdErrorCode::NoFill},
        {"server failure", [&] { Sdk().Control().failNextLoad = true; }, AdErrorCode::LoadFailed},
        {"offline", [&] { Reachability::Get().SetReachable(false); }, AdErrorCode::NoNetwork},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the round before arranged, so each case fails for its own reason only.
        Sdk().Control().fillRate = 1;
        Reachability::Get().SetReachable(true);
        c.arrange();
        // Without this the failure logged in the round before would satisfy the wait below at
        // once.
        log.names.clear();
        Sdk().LoadInterstitial();
        ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("interLoadFailed") == 1; }));
        EXPECT_EQ(lastError.code, int(c.code));
        EXPECT_FALSE(lastError.description.empty());
        EXPECT_FALSE(Sdk().IsInterstitialReady());
    }
    Reachability::Get().SetReachable(true);
    Sdk().Control().fillRate = 1;
    LoadInterstitial(); // a failed load leaves the SDK ready to load again
}

TEST_F(AdMediationTest, BannerLoadsHidesAndReportsFailures) {
    StartSdk();
    Sdk().LoadBanner(BannerSize::Standard(), BannerPosition::Bottom);
    ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("bannerLoaded") == 1; }));
    EXPECT_TRUE(Sdk().IsBannerVisible());
    EXPECT_EQ(Sdk().GetBannerPosition(), BannerPosition::Bottom);
    // A banner has no separate show call here, so its impression is recorded by the time it has
    // loaded.
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].adUnit, "banner");
    Sdk().HideBanner();
    EXPECT_FALSE(Sdk().IsBannerVisible());
    // Brings the hidden banner back without another load.
    Sdk().DisplayBanner();
    EXPECT_TRUE(Sdk().IsBannerVisible());

    Sdk().Control().failNextLoad = true;
    Sdk().LoadBanner(BannerSize::Standard(), BannerPosition::Bottom);
    ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("bannerLoadFailed") == 1; }));
    EXPECT_EQ(lastError.code, int(AdErrorCode::LoadFailed));
    EXPECT_TRUE(Sdk().IsBannerVisible()) << "a failed refresh keeps the banner up";
    Sdk().DestroyBanner();
    EXPECT_FALSE(Sdk().IsBannerVisible());
}

TEST_F(AdMediationTest, ImpressionDataCarriesRevenueAndRawRecord) {
    // With a single instance there is no doubt which network serves the advert. Its 4.5 is a price
    // per thousand impressions, so one impression earns 4.5 / 1000 = 0.0045. This is set before
    // the start because the first video loads then.
    Sdk().Control().instances = {{"exchange", "Bidding", 4.5}};
    Sdk().Control().country = "DE";
    StartSdk();
    Sdk().ShowRewardedVideo("video_revive");
    Frames(2);
    ASSERT_EQ(impressions.size(), 1u);
    // Refers into the vector that the impression handler appends to, so no frame should run while
    // it is in use.
    const ImpressionData& d = impressions[0];
    EXPECT_EQ(d.adNetwork, "exchange");
    EXPECT_EQ(d.instanceName, "Bidding");
    EXPECT_EQ(d.adUnit, "rewardedvideo");
    EXPECT_EQ(d.placement, "video_revive");
    EXPECT_EQ(d.country, "DE");
    // The revenue is optional, and the assertion stops the test before an absent value would be
    // read below.
    ASSERT_TRUE(d.revenue.has_value());
    EXPECT_DOUBLE_EQ(*d.revenue, 0.0045);
    EXPECT_FALSE(d.encryptedCPM.empty());
    // The encrypted field must not carry the revenue as readable text.
    EXPECT_EQ(d.encryptedCPM.find("0.0045"), std::string::npos);
    // The parse throws on malformed JSON, which also fails the test.
    const auto raw = nlohmann::json::parse(d.allData);
    EXPECT_EQ(raw["adNetwork"], "exchange");
    EXPECT_DOUBLE_EQ(raw["revenue"].get<double>(), 0.0045);
    EXPECT_NE(d.ToString().find("adNetwork: exchange"), std::string::npos);
}

TEST_F(AdMediationTest, ConsentViewLoadsShowsAndIsAccepted) {
    StartSdk();
    std::vector<std::string> seen;
    Sdk().consentViewLoaded.Add([&](const std::string& t) { seen.push_back("loaded " + t); });
    Sdk().consentViewShown.Add([&](const std::string& t) { seen.push_back("shown " + t); });
    Sdk().consentViewAccepted.Add([&](const std::string& t) { seen.push_back("accepted " + t); });
    Sdk().consentViewFailedToShow.Add(
        [&](const std::string& t, const AdError&) { seen.push_back("showFailed " + t); });
    Sdk().consentViewFailedToLoad.Add(
        [&](const std::string& t, const AdError&) { seen.push_back("loadFailed " + t); });
    // With no answer preset, the prompt stays open until the test answers it.
    Sdk().Control().consentViewAnswer.reset();

    // Shown before any load, so this records the first entry, "showFailed pre".
    Sdk().ShowConsentView("pre");
    Frames(2);
    Sdk().LoadConsentView("pre");
    // Two entries: the refused show above and the finished load.
    ASSERT_TRUE(RunUntil(E(), [&] { return seen.size() == 2; }));
    Sdk().ShowConsentView("pre");
    Frames(2);
    ASSERT_TRUE(PromptScreen::Get().IsOpen());
    EXPECT_EQ(PromptScreen::Get().Current()->choices.size(), 2u);
    // Choice 1, the second of the two, is the one that accepts.
    EXPECT_TRUE(PromptScreen::Get().Answer(1));
    Reachability::Get().SetReachable(false);
    Sdk().LoadConsentView("pre");
    // The show and the acceptance make four entries, and the offline load fails as the fifth.
    ASSERT_TRUE(RunUntil(E(), [&] { return seen.size() == 5; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"showFailed pre", "loaded pre", "shown pre", "accepted pre",
                                              "loadFailed pre"}));
}

TEST_F(AdMediationTest, ApplicationPauseHoldsAnswersUntilResume) {
    Listen();
    Sdk().Init("4a0c6e52f", kUnits);
    // Paused while the start is still waiting for its answer, so the 300 frames below must pass
    // without completing it.
    Sdk().OnApplicationPause(true);
    Frames(300);
    EXPECT_FALSE(Sdk().IsInitialised());
    Sdk().OnApplicationPause(false);
    // The limit is short because the held answer should arrive soon after the resume, without a
    // new start.
    ASSERT_TRUE(RunUntil(
        E(), [&] { return Sdk().IsInitialised(); }, 5));
}

} // namespace
