/*
 * Sends rewarded and interstitial requests through the static facade to a controllable mediation
 * SDK and checks the returned status, the dialog text, the logged events and the grants. The
 * fixture starts the services and instantiates the advert service from its template; a test then
 * sets fill, viewing and lengths on the SDK's control and starts mediation. A request returns its
 * status at once, while the grant arrives later through a callback, so helpers step frames until
 * the advert has closed. Events accumulate in one list, so tests note its size before a request
 * and compare what follows.
 */
#include "engine/core/Time.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacements.h"
#include "game/services/BasicMediationManager.h"
#include "game/services/PopupDialogCanvas.h"
#include "game/services/RewardAdStatus.h"
#include "game/services/SdkManager.h"
#include "game/services/VelmontAdManager.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/AdScreen.h"
#include "kits/sdk/Reachability.h"
#include "tests/game/services/ServicesFixture.h"
#include <algorithm>
#include <fstream>
#include <stdexcept>

using game::AdManager;
using game::RewardAdStatus;
using game::VelmontAdManager;

namespace {

// The facade's answer is held as an int, so the expected enum value is cast before the two are
// compared.
constexpr int Status(RewardAdStatus s) {
    return static_cast<int>(s);
}

class AdFacadeTest : public services_test::ServicesTest {
protected:
    // The services have to run before the advert service is instantiated. Mediation is not started
    // here: a test first arranges fill and settings, then calls Init itself.
    void SetUp() override {
        ServicesTest::SetUp();
        StartServices();
        sdk::MediationControl& c = Sdk().Control();
        // Short adverts finish well inside the frame limits of the waiting helpers, for example
        // 600 frames in RequestReward. Tests that need a longer video raise the length afterwards.
        c.videoLength = 1;
        c.interstitialLength = 1;
        engine::GameObject* source = E().GetAssets().LoadTemplate(content::AdServiceAddress);
        // The template is dereferenced on the next line, so a failed load has to stop the set-up
        // here.
        ASSERT_NE(source, nullptr);
        ads = engine::Instantiate(*source)->GetComponent<AdManager>();
        // The singleton must name this component with no frame run in between, so it has to be set
        // while the object is being instantiated.
        ASSERT_EQ(AdManager::Instance(), ads);
    }

    sdk::AdMediationSdk& Sdk() { return sdk::AdMediationSdk::Get(); }
    sdk::AdScreen& Screen() { return sdk::AdScreen::Get(); }

    // Starts mediation and waits until both full-screen formats are loaded.
    void StartAds() {
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with its next statement.
        ads->Init();
        ASSERT_TRUE(
            RunUntil([&] { return Sdk().IsRewardedVideoAvailable() && Sdk().IsInterstitialReady(); }));
    }
    // Adverts fail to fill, then fill again: the interstitial (retried after two seconds) is
    // back long before the SDK's own wait to retry the video, set long here, is over.
    void StartAdsWithOnlyAnInterstitial() {
        // Fill is turned off before Init so that the first loads of both kinds come back empty.
        Sdk().Control().fillRate = 0;
        Sdk().Control().retryDelay = 60;
        ads->Init();
        ASSERT_TRUE(RunUntil([&] { return Sdk().IsInitialised(); }, 300));
        // Turns the load latency from seconds into frames at 60 a second and adds 10 to spare, so
        // the first loads have failed before fill returns. A latency of 1.5 would give 90 + 10 =
        // 100 frames.
        Frames(int(Sdk().Control().loadLatency * 60) + 10);
        Sdk().Control().fillRate = 1;
        ASSERT_TRUE(RunUntil([&] { return Sdk().IsInterstitialReady(); }, 600));
        // The wait above is at most 600 frames, ten seconds at 60 a second, so the 60-second video
        // retry should still be pending. A loaded video here would make the backup tests take the
        // video path.
        ASSERT_FALSE(Sdk().IsRewardedVideoAvailable());
    }

    // What the facade and the callback leave behind after one rewarded request.
    struct Outcome {
        // Stays at -1 until the facade has answered.
        int result = -1;
        std::vector<int> granted;
        // Copied inside the callback, so it holds what had been logged by the moment of the grant
        // and leaves out whatever came later.
        std::vector<std::string> eventsAtGrant;
        // Stays at -1 when the callback never runs.
        float timeScaleAtGrant = -1;
        std::vector<std::string> events;
    };
    // The events from `from` on, less the impression reports (they follow every advert shown).
    static std::vector<std::string> MonetisationEvents(const std::vector<std::string>& names, size_t from) {
        // With the names {a, ad_impression_mediation, b} and a start of 1, the result is {b}. A
        // start at or past the end gives an empty list.
        std::vector<std::string> out;
        for (size_t i = from; i < names.size(); ++i)
            if (names[i] != "ad_impression_mediation") out.push_back(names[i]);
        return out;
    }
    // Makes one request and follows it to the close of its advert, so the outcome covers both the
    // immediate answer and anything granted during the viewing. The event count is taken first,
    // which keeps the events of the test's own set-up out of the result.
    Outcome RequestReward(std::string_view placement, bool isAutoLog = true) {
        const size_t before = EventNames().size();
        Outcome o;
        o.result = VelmontAdManager::ShowAdsReward(
            [&o, this](int x) {
                o.granted.push_back(x);
                o.eventsAtGrant = EventNames();
                o.timeScaleAtGrant = engine::Time::TimeScale();
            },
            placement, isAutoLog);
        Frames(3); // a show request opens the advert at the next frame
        // When the request was refused nothing is showing, so this wait ends at once; otherwise it
        // lasts until the advert closes.
        RunUntil([&] { return !Screen().IsShowing(); }, 600);
        Frames(5);
        o.events = MonetisationEvents(EventNames(), before);
        // The snapshot holds the full list of names since the start, so it is cut at the same
        // index as the final list and the two can be compared directly.
        if (!o.eventsAtGrant.empty()) o.eventsAtGrant = MonetisationEvents(o.eventsAtGrant, before);
        return o;
    }

    // A rewarded request whose grants land in `paid`, which outlives the request.
    static int Request(std::string_view placement, std::vector<int>& paid) {
        return VelmontAdManager::ShowAdsReward([&paid](int x) { paid.push_back(x); }, placement);
    }
    // Lets the advert on screen (or about to open) run to its close.
    void RunAdvertToItsEnd() {
        // The advert may still be about to open. Waiting just for a closed screen would then
        // succeed at once, before it had shown. If the show fails, this wait runs out after 30
        // frames and the next one ends immediately.
        RunUntil([&] { return Screen().IsShowing(); }, 30);
        RunUntil([&] { return !Screen().IsShowing(); }, 900);
        // Leaves a few frames for work that follows the close, such as a late grant that a test
        // must notice.
        Frames(5);
    }
    // The start index is held to the size of the list, so the iterator never passes the end: a
    // start of 4 in a list of 3 names counts 0.
    int CountEvents(const std::string& name, size_t from) {
        const std::vector<std::string> names = EventNames();
        return int(
            std::count(names.begin() + std::ptrdiff_t(std::min(from, names.size())), names.end(), name));
    }
    // Settings the build might ship by mistake, loaded over the good ones.
    void LoadSdkSettings(const std::string& json) {
        const std::string path = DataDir() + "/settings.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(path) << json;
        ASSERT_TRUE(sdk::SdkSettings::Load(path));
    }

    // Returns null while no dialog has been instantiated. Instantiated is asked first, so Instance
    // is called just when there is a dialog to return.
    game::PopupDialogCanvas* Dialog() {
        return game::PopupDialogCanvas::Instantiated() ? game::PopupDialogCanvas::Instance() : nullptr;
    }
    // Gives an empty string both when there is no dialog and when it is hidden, so a test
    // comparing with "" checks that the player sees no message, even if old text remains in a
    // hidden dialog.
    std::string DialogText() {
        game::PopupDialogCanvas* d = Dialog();
        return d && d->isShow ? d->text->GetText() : std::string();
    }

    // Set by SetUp to the component on the instantiated object; the fixture does not delete it.
    AdManager* ads = nullptr;
};

TEST_F(AdFacadeTest, WithoutNetworkNothingIsShownAndThePlayerReadsNoInternet) {
    StartAds();
    // The network goes away after both kinds have loaded, so the refusal must come from
    // reachability and not from a lack of adverts.
    sdk::Reachability::Get().SetReachable(false);
    bool screenOpened = false;
    Sdk().rewardedVideoOpened.Add([&] { screenOpened = true; });
    Sdk().interstitialOpened.Add([&] { screenOpened = true; });

    const Outcome o = RequestReward(game::placements::VideoRevive);
    EXPECT_EQ(o.result, Status(RewardAdStatus::NoInternet));
    EXPECT_EQ(DialogText(), "No Internet!");
    // One rewarded request logs both events in this order, the video first and then the
    // interstitial that could have stood in for it.
    EXPECT_EQ(o.events,
              (std::vector<std::string>{"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}));
    EXPECT_TRUE(o.granted.empty());
    EXPECT_FALSE(screenOpened);
}

TEST_F(AdFacadeTest, AWatchedVideoLogsThenGrantsOnceWithPlayResumed) {
    StartAds();
    const Outcome o = RequestReward(game::placements::VideoRevive);
    EXPECT_EQ(o.result, Status(RewardAdStatus::ShowVideoReward));
    EXPECT_EQ(DialogText(), "");
    EXPECT_EQ(o.granted, std::vector<int>{1});
    EXPECT_EQ(o.eventsAtGrant, (std::vector<std::string>{"event_watch_video", "video_revive"}))
        << "both events are logged before the caller grants";
    // Equal lists mean that nothing but the filtered impression report was logged after the grant.
    EXPECT_EQ(o.events, o.eventsAtGrant);
    // Read inside the callback: play has to be running again before the caller grants, not merely
    // by the end of the request.
    EXPECT_EQ(o.timeScaleAtGrant, 1.0f);
    const auto lines = AnalyticsLines();
    const auto watch = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
        return l["event"] == "event_watch_video";
    });
    // The iterator is dereferenced next, so a missing watch event has to end the test here.
    ASSERT_NE(watch, lines.end());
    EXPECT_EQ((*watch)["params"]["watch_video"], "video_revive");
    const auto impressions = std::count_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
        return l["event"] == "ad_impression_mediation";
    });
    EXPECT_EQ(impressions, 1) << "the shown video reports its revenue once";
}

TEST_F(AdFacadeTest, AVideoClosedBeforeItsEndGrantsNothing) {
    StartAds();
    // The viewer leaves at 0.3 of a video of length 5, long before the end that earns the reward.
    Sdk().Control().viewing.viewer = sdk::AdViewer::SkipEarly;
    Sdk().Control().viewing.skipAfter = 0.3;
    Sdk().Control().videoLength = 5;
    const Outcome o = RequestReward(game::placements::VideoHeal);
    // The status says that a video was started. It is returned before the viewing, so it stays the
    // same when the viewer skips and no grant follows.
    EXPECT_EQ(o.result, Status(RewardAdStatus::ShowVideoReward));
    EXPECT_TRUE(o.granted.empty());
    EXPECT_TRUE(o.events.empty());
    // Skipping must bring the time scale back to 1 as well, or play would stay altered after an
    // advert without a reward.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdFacadeTest, WithoutAVideoABackupInterstitialUnderTheSamePlacementGrants) {
    StartAdsWithOnlyAnInterstitial();
    std::string shownPlacement;
    // The placement is read as the interstitial opens, because the screen has closed again by the
    // time RequestReward returns.
    Sdk().interstitialOpened.Add([&] { shownPlacement = Screen().Placement(); });

    const Outcome o = RequestReward(game::placements::VideoX2Daily);
    EXPECT_EQ(o.result, Status(RewardAdStatus::ShowInterstitialReward));
    EXPECT_EQ(shownPlacement, "video_x2_daily");
    EXPECT_EQ(o.granted, std::vector<int>{1});
    // The missing video is logged although the player still gets the reward through the backup.
    EXPECT_EQ(o.events, std::vector<std::string>{"Monetize_no_reward"}) << "no watch event for a backup";
    EXPECT_EQ(DialogText(), "");
    EXPECT_TRUE(RunUntil([&] { return Sdk().IsInterstitialReady(); }, 300)) << "the next one starts loading";

    // The backup mark is spent: a plain interstitial afterwards grants nothing more.
    VelmontAdManager::ShowInterstitial(game::placements::InterEndMission);
    RunUntil([&] { return Screen().IsShowing(); }, 30);
    RunUntil([&] { return !Screen().IsShowing(); }, 300);
    Frames(5);
    EXPECT_EQ(o.granted.size(), 1u);
}

TEST_F(AdFacadeTest, WithNothingLoadedThePlayerReadsNoVideoAndThreeEventsAreLogged) {
    Sdk().Control().fillRate = 0;
    ads->Init();
    // Gives mediation time to start and the first loads time to come back without fill before the
    // request is made.
    Frames(150);
    const Outcome o = RequestReward(game::placements::VideoGrapple);
    EXPECT_EQ(o.result, Status(RewardAdStatus::NoVideoNoInterstitialReward));
    EXPECT_EQ(DialogText(), "No Video!");
    EXPECT_EQ(o.events, (std::vector<std::string>{"Monetize_no_reward", "Monetize_no_interstitial",
                                                  "Monetize_no_reward_no_interstitial"}));
    EXPECT_TRUE(o.granted.empty());

    // Turning auto-logging off changes just the events: the status is the same as in the request
    // above.
    const Outcome quiet = RequestReward(game::placements::VideoGrapple, false);
    EXPECT_EQ(quiet.result, Status(RewardAdStatus::NoVideoNoInterstitialReward));
    EXPECT_TRUE(quiet.events.empty()) << "without auto-logging no Monetize_ event is sent";
}

TEST_F(AdFacadeTest, AnInterstitialRequestWithNoneLoadedLogsItWhateverTheCaller) {
    Sdk().Control().fillRate = 0;
    ads->Init();
    Frames(150);
    const size_t before = EventNames().size();
    // This call takes no logging flag, unlike the rewarded one, and its missing advert is logged
    // all the same.
    VelmontAdManager::ShowInterstitial(game::placements::InterRespawn);
    Frames(5);
    EXPECT_EQ(MonetisationEvents(EventNames(), before), std::vector<std::string>{"Monetize_no_interstitial"});
    EXPECT_EQ(DialogText(), "") << "a missing interstitial shows no message";
    EXPECT_FALSE(Screen().IsShowing());
}

TEST_F(AdFacadeTest, BeforeMediationStartsRequestsAnswerNothingLoaded) {
    // Init has not been called, and the facade must still answer with the ordinary status for
    // nothing loaded. The callback itself reports a failure, so a grant made during the call
    // cannot go unnoticed.
    EXPECT_EQ(VelmontAdManager::ShowAdsReward([](int) { ADD_FAILURE() << "granted"; }, "video_heal"),
              Status(RewardAdStatus::NoVideoNoInterstitialReward));
    EXPECT_EQ(DialogText(), "No Video!");
    EXPECT_FALSE(ads->ShowBanner(0));
}

TEST_F(AdFacadeTest, TheServiceIsRegisteredOnceAndLeavesTheRegistryWhenDestroyed) {
    game::SdkManager& registry = game::SdkManager::Instance();
    EXPECT_EQ(registry.AdsManager(), static_cast<game::IAdsManager*>(ads));
    EXPECT_EQ(registry.MoreGamesManager(), nullptr);

    engine::GameObject& second = engine::GameObject::Create("SecondAds");
    second.AddComponent<AdManager>();
    // The second component gets one frame in which to remove itself before the singleton and the
    // registry are checked.
    Frames(1);
    EXPECT_EQ(AdManager::Instance(), ads) << "a second advert service removes itself";
    EXPECT_EQ(registry.AdsManager(), static_cast<game::IAdsManager*>(ads));

    // Kinds without a slot, or a service of the wrong kind, leave the registry as it is.
    engine::GameObject& other = engine::GameObject::Create("Other");
    auto& mediation = other.AddComponent<game::BasicMediationManager>();
    registry.RegisterService(game::ServiceType::MORE_GAME, &mediation);
    registry.RegisterService(game::ServiceType::PAYMENT, ads);
    // Unregistering names both the kind and the service. This one is not the service registered
    // for adverts, so the slot must keep its entry.
    registry.UnregisterService(game::ServiceType::ADVERTISEMENT, &mediation);
    EXPECT_EQ(registry.MoreGamesManager(), nullptr);
    EXPECT_EQ(registry.AdsManager(), static_cast<game::IAdsManager*>(ads));

    // Destroying the object at once must clear the singleton and the registry slot without a frame
    // being run. From here on the fixture's pointer refers to a destroyed component and must not
    // be used.
    engine::DestroyImmediate(&ads->GetGameObject());
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(registry.AdsManager(), nullptr);
}

TEST_F(AdFacadeTest, TheUnsupportedCallsSayWhy) {
    // Loading by kind and the back action throw, while the calls below return fixed answers:
    // hiding an interstitial reports false, hiding a banner reports true, and both banner sizes
    // are 1.
    EXPECT_THROW(ads->LoadInterstitial(1, false), std::logic_error);
    EXPECT_THROW(ads->OnBack(), std::logic_error);
    EXPECT_FALSE(ads->HideInterstitial(1));
    EXPECT_TRUE(ads->HideBanner(0));
    EXPECT_EQ(ads->GetBannerHeight(), 1);
    EXPECT_EQ(ads->GetBannerWidth(), 1);
}

TEST_F(AdFacadeTest, KindZeroShowsNothingAndOnlyRunsTheClosingCallback) {
    StartAds();
    int closed = 0, rewarded = 0;
    // The call answers true although no advert opens. A caller waiting for the close is still
    // released, and the reward callback stays untouched.
    EXPECT_TRUE(ads->ShowInterstitial(
        "", AdManager::NoAd, nullptr, [&] { ++closed; }, nullptr, [&](int) { ++rewarded; }));
    // StartAds has already loaded an interstitial, so the false answer comes from the kind number
    // passed and not from an empty stock.
    EXPECT_FALSE(ads->IsInterstitialLoaded(7));
    Frames(5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(Screen().IsShowing());
}

// The reward of a request that came to nothing is never paid by a later advert, and the next
// video watched pays its own request once, with its events logged once.
TEST_F(AdFacadeTest, ARewardBelongsToTheAdvertOfItsOwnRequest) {
    // One way for a rewarded request to end without a reward, with the status it still returns at
    // the moment of asking.
    struct Case {
        const char* what;
        bool onlyAnInterstitial;
        std::function<void()> arrange;
        RewardAdStatus status;
    };
    const std::vector<Case> cases = {
        {"a backup interstitial fails to show", true, [this] { Sdk().Control().failNextShow = true; },
         RewardAdStatus::ShowInterstitialReward},
        {"a video fails to show", false, [this] { Sdk().Control().failNextShow = true; },
         RewardAdStatus::ShowVideoReward},
        {"a video is skipped", false,
         [this] {
             Sdk().Control().viewing = {sdk::AdViewer::SkipEarly, 0.3};
             Sdk().Control().videoLength = 5;
         },
         RewardAdStatus::ShowVideoReward},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The exchange yields true for the first case and stores false, so the first case uses the
        // engine from SetUp and the later ones restart it.
        if (!std::exchange(first, false)) RestartServicesEngine();
        if (c.onlyAnInterstitial)
            StartAdsWithOnlyAnInterstitial();
        else
            StartAds();
        const size_t from = EventNames().size();
        std::vector<int> paidA, paidB;
        // Runs after loading and just before the request, so that the failure or the skip falls on
        // this request's advert.
        c.arrange();
        EXPECT_EQ(Request(game::placements::VideoRevive, paidA), Status(c.status));
        RunAdvertToItsEnd();
        // Restores normal viewing, since the later video must be watched to its end to pay its own
        // request.
        Sdk().Control().viewing = {};
        Sdk().Control().videoLength = 1;

        ASSERT_TRUE(RunUntil([&] { return Sdk().IsInterstitialReady(); }, 600));
        // A plain interstitial follows the failed request. If the first callback were still held
        // for the next advert to close, it would be paid here.
        VelmontAdManager::ShowInterstitial(game::placements::InterEndMission);
        RunAdvertToItsEnd();
        EXPECT_TRUE(paidA.empty()) << "a plain interstitial pays nobody";

        ASSERT_TRUE(RunUntil([&] { return Sdk().IsRewardedVideoAvailable(); }));
        EXPECT_EQ(Request(game::placements::VideoHeal, paidB), Status(RewardAdStatus::ShowVideoReward));
        RunAdvertToItsEnd();
        // A second plain interstitial after the paid video shows that the reward of that video is
        // not paid again either.
        ASSERT_TRUE(RunUntil([&] { return Sdk().IsInterstitialReady(); }, 600));
        VelmontAdManager::ShowInterstitial(game::placements::InterEndMission);
        RunAdvertToItsEnd();
        EXPECT_TRUE(paidA.empty());
        EXPECT_EQ(paidB, std::vector<int>{1}) << "the watched video pays its own request, once";
        // Across both requests there is one watch event and one event for the second placement.
        // The first placement must not appear, as its advert never earned anything.
        EXPECT_EQ(CountEvents("event_watch_video", from), 1);
        EXPECT_EQ(CountEvents("video_heal", from), 1);
        EXPECT_EQ(CountEvents("video_revive", from), 0);
    }
}

TEST_F(AdFacadeTest, ARewardedRequestWhileAnotherAdvertOpensOrShowsIsRefused) {
    StartAds();
    // A video of length 2 is still on screen when the third request is made.
    Sdk().Control().videoLength = 2;
    const size_t from = EventNames().size();
    std::vector<int> paidA, paidB, paidC;
    EXPECT_EQ(Request(game::placements::VideoRevive, paidA), Status(RewardAdStatus::ShowVideoReward));
    // Made with no frame in between, before the first advert has opened. Checking just the screen
    // would let this request through.
    EXPECT_EQ(Request(game::placements::VideoHeal, paidB),
              Status(RewardAdStatus::NoVideoNoInterstitialReward))
        << "video A is opening";
    EXPECT_EQ(DialogText(), "No Video!");
    ASSERT_TRUE(RunUntil([&] { return Screen().IsShowing(); }, 30));
    EXPECT_EQ(Request(game::placements::VideoGrapple, paidC),
              Status(RewardAdStatus::NoVideoNoInterstitialReward))
        << "video A is on screen";
    RunAdvertToItsEnd();
    // The refused requests must neither replace the first callback nor add to it: the first is
    // paid once and the others receive nothing.
    EXPECT_EQ(paidA, std::vector<int>{1});
    EXPECT_TRUE(paidB.empty());
    EXPECT_TRUE(paidC.empty());
    EXPECT_EQ(CountEvents("event_watch_video", from), 1);
    EXPECT_EQ(CountEvents("video_revive", from), 1);
    EXPECT_EQ(CountEvents("video_heal", from), 0);
}

// An hour without fill, with requests every second: one retry loop per kind, its waits
// doubling to a minute, and the log told only when something changes.
TEST_F(AdFacadeTest, FailedLoadsAreRetriedSpacedInOneLoopPerKind) {
    Sdk().Control().fillRate = 0;
    engine::LogCapture log;
    ads->Init();
    // Two requests a second for an hour make 7200 in all. None may start a load of its own, or the
    // counts below would climb far beyond the retry loop.
    for (int second = 0; second < 3600; ++second) {
        VelmontAdManager::ShowInterstitial(game::placements::InterRespawn);
        VelmontAdManager::ShowAdsReward([](int) {}, game::placements::VideoHeal);
        E().RunFor(1);
    }
    // With waits of 2, 4, 8, 16 and 32 seconds, the sixth load starts after about 62 seconds. The
    // remaining 3538 seconds at one load a minute add about 58, so roughly 64 in all, a little
    // less once load time is counted.
    EXPECT_NEAR(Sdk().LoadsStarted(sdk::AdFormat::Interstitial), 63, 3);
    EXPECT_NEAR(Sdk().LoadsStarted(sdk::AdFormat::RewardedVideo), 63, 3);
    EXPECT_EQ(log.Count("interstitial did not load"), 1);
    EXPECT_LT(log.Lines().size(), 20u);

    Sdk().Control().fillRate = 1;
    // The limit is 62 seconds at 60 frames a second: one full minute of waiting at worst, and two
    // seconds for the load itself.
    ASSERT_TRUE(RunUntil([&] { return Sdk().IsInterstitialReady(); }, 62 * 60));
    EXPECT_EQ(log.Count("interstitial loaded again after"), 1);
}

TEST_F(AdFacadeTest, AMisconfigurationIsOneErrorAtStartNotARetryLoop) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // The third case's text is the beginning of the second's, so it matches whatever reason
        // the log gives after it.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no settings", [this] { withSdkSettings = false; }, "no application key in the build settings"},
        {"no interstitial unit",
         [this] {
             LoadSdkSettings(R"({"mediation": {"appKey": "4a0c6e52f", "adUnits": ["rewardedvideo", "banner"]},
                                 "appOpen": {"adUnitId": "dropcity-app-open-main"}})");
         },
         "interstitial adverts are off: no \"interstitial\" ad unit"},
        {"a key the SDK refuses",
         [this] {
             // An interstitial unit is present here, so the key is the one reason left for
             // interstitials to be off.
             LoadSdkSettings(R"({"mediation": {"appKey": "not a key", "adUnits": ["interstitial"]},
                                 "appOpen": {"adUnitId": "dropcity-app-open-main"}})");
         },
         "interstitial adverts are off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have cleared the flag, so it is set again before the restart.
        withSdkSettings = true;
        RestartServicesEngine();
        c.arrange();
        // The case without settings needs this second restart to apply its flag. Restarting after
        // the other cases could undo the settings they have just loaded.
        if (!withSdkSettings) RestartServicesEngine();
        int failures = 0;
        // Added after the last restart, so that the handler sits on the SDK state that this case
        // uses.
        Sdk().interstitialLoadFailed.Add([&](const sdk::AdError&) { ++failures; });
        engine::LogCapture log;
        ads->Init();
        int failuresAtStart = 0;
        for (int second = 0; second < 120; ++second) {
            // The first five seconds may bring failures from start-up. The count at that point is
            // the baseline, and the requests of the remaining 115 seconds must not raise it.
            if (second == 5) failuresAtStart = failures;
            VelmontAdManager::ShowInterstitial(game::placements::InterRespawn);
            VelmontAdManager::ShowAdsReward([](int) {}, game::placements::VideoHeal);
            E().RunFor(1);
        }
        EXPECT_EQ(log.Count(c.error), 1);
        EXPECT_EQ(Sdk().LoadsStarted(sdk::AdFormat::Interstitial), 0);
        EXPECT_EQ(failures, failuresAtStart) << "after the first answers no load is asked for again";
    }
}

} // namespace
