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
#include <stdexcept>

using game::AdManager;
using game::RewardAdStatus;
using game::VelmontAdManager;

namespace {

constexpr int Status(RewardAdStatus s) {
    return static_cast<int>(s);
}

class AdFacadeTest : public services_test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartServices();
        sdk::MediationControl& c = Sdk().Control();
        c.videoLength = 1;
        c.interstitialLength = 1;
        engine::GameObject* source = E().GetAssets().LoadTemplate(content::AdServiceAddress);
        ASSERT_NE(source, nullptr);
        ads = engine::Instantiate(*source)->GetComponent<AdManager>();
        ASSERT_EQ(AdManager::Instance(), ads);
    }

    sdk::AdMediationSdk& Sdk() { return sdk::AdMediationSdk::Get(); }
    sdk::AdScreen& Screen() { return sdk::AdScreen::Get(); }

    // Starts mediation and waits until both full-screen formats are loaded.
    void StartAds() {
        ads->Init();
        ASSERT_TRUE(
            RunUntil([&] { return Sdk().IsRewardedVideoAvailable() && Sdk().IsInterstitialReady(); }));
    }
    // Rewarded videos fail to fill, then fill again: the interstitial (reloaded at once after
    // a failure) is back long before the SDK's own wait to retry the video is over.
    void StartAdsWithOnlyAnInterstitial() {
        Sdk().Control().fillRate = 0;
        ads->Init();
        ASSERT_TRUE(RunUntil([&] { return Sdk().IsInitialised(); }, 300));
        Frames(int(Sdk().Control().loadLatency * 60) + 10);
        Sdk().Control().fillRate = 1;
        ASSERT_TRUE(RunUntil([&] { return Sdk().IsInterstitialReady(); }, 120));
        ASSERT_FALSE(Sdk().IsRewardedVideoAvailable());
    }

    // What the facade and the callback leave behind after one rewarded request.
    struct Outcome {
        int result = -1;
        std::vector<int> granted;
        std::vector<std::string> eventsAtGrant;
        float timeScaleAtGrant = -1;
        std::vector<std::string> events;
    };
    // The events from `from` on, less the impression reports (they follow every advert shown).
    static std::vector<std::string> MonetisationEvents(const std::vector<std::string>& names, size_t from) {
        std::vector<std::string> out;
        for (size_t i = from; i < names.size(); ++i)
            if (names[i] != "ad_impression_mediation") out.push_back(names[i]);
        return out;
    }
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
        RunUntil([&] { return !Screen().IsShowing(); }, 600);
        Frames(5);
        o.events = MonetisationEvents(EventNames(), before);
        if (!o.eventsAtGrant.empty()) o.eventsAtGrant = MonetisationEvents(o.eventsAtGrant, before);
        return o;
    }

    game::PopupDialogCanvas* Dialog() {
        return game::PopupDialogCanvas::Instantiated() ? game::PopupDialogCanvas::Instance() : nullptr;
    }
    std::string DialogText() {
        game::PopupDialogCanvas* d = Dialog();
        return d && d->isShow ? d->text->GetText() : std::string();
    }

    AdManager* ads = nullptr;
};

TEST_F(AdFacadeTest, WithoutNetworkNothingIsShownAndThePlayerReadsNoInternet) {
    StartAds();
    sdk::Reachability::Get().SetReachable(false);
    bool screenOpened = false;
    Sdk().rewardedVideoOpened.Add([&] { screenOpened = true; });
    Sdk().interstitialOpened.Add([&] { screenOpened = true; });

    const Outcome o = RequestReward(game::placements::VideoRevive);
    EXPECT_EQ(o.result, Status(RewardAdStatus::NoInternet));
    EXPECT_EQ(DialogText(), "No Internet!");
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
    EXPECT_EQ(o.events, o.eventsAtGrant);
    EXPECT_EQ(o.timeScaleAtGrant, 1.0f);
    const auto lines = AnalyticsLines();
    const auto watch = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
        return l["event"] == "event_watch_video";
    });
    ASSERT_NE(watch, lines.end());
    EXPECT_EQ((*watch)["params"]["watch_video"], "video_revive");
    const auto impressions = std::count_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
        return l["event"] == "ad_impression_mediation";
    });
    EXPECT_EQ(impressions, 1) << "the shown video reports its revenue once";
}

TEST_F(AdFacadeTest, AVideoClosedBeforeItsEndGrantsNothing) {
    StartAds();
    Sdk().Control().viewing.viewer = sdk::AdViewer::SkipEarly;
    Sdk().Control().viewing.skipAfter = 0.3;
    Sdk().Control().videoLength = 5;
    const Outcome o = RequestReward(game::placements::VideoHeal);
    EXPECT_EQ(o.result, Status(RewardAdStatus::ShowVideoReward));
    EXPECT_TRUE(o.granted.empty());
    EXPECT_TRUE(o.events.empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdFacadeTest, WithoutAVideoABackupInterstitialUnderTheSamePlacementGrants) {
    StartAdsWithOnlyAnInterstitial();
    std::string shownPlacement;
    Sdk().interstitialOpened.Add([&] { shownPlacement = Screen().Placement(); });

    const Outcome o = RequestReward(game::placements::VideoX2Daily);
    EXPECT_EQ(o.result, Status(RewardAdStatus::ShowInterstitialReward));
    EXPECT_EQ(shownPlacement, "video_x2_daily");
    EXPECT_EQ(o.granted, std::vector<int>{1});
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
    Frames(150);
    const Outcome o = RequestReward(game::placements::VideoGrapple);
    EXPECT_EQ(o.result, Status(RewardAdStatus::NoVideoNoInterstitialReward));
    EXPECT_EQ(DialogText(), "No Video!");
    EXPECT_EQ(o.events, (std::vector<std::string>{"Monetize_no_reward", "Monetize_no_interstitial",
                                                  "Monetize_no_reward_no_interstitial"}));
    EXPECT_TRUE(o.granted.empty());

    const Outcome quiet = RequestReward(game::placements::VideoGrapple, false);
    EXPECT_EQ(quiet.result, Status(RewardAdStatus::NoVideoNoInterstitialReward));
    EXPECT_TRUE(quiet.events.empty()) << "without auto-logging no Monetize_ event is sent";
}

TEST_F(AdFacadeTest, AnInterstitialRequestWithNoneLoadedLogsItWhateverTheCaller) {
    Sdk().Control().fillRate = 0;
    ads->Init();
    Frames(150);
    const size_t before = EventNames().size();
    VelmontAdManager::ShowInterstitial(game::placements::InterRespawn);
    Frames(5);
    EXPECT_EQ(MonetisationEvents(EventNames(), before), std::vector<std::string>{"Monetize_no_interstitial"});
    EXPECT_EQ(DialogText(), "") << "a missing interstitial shows no message";
    EXPECT_FALSE(Screen().IsShowing());
}

TEST_F(AdFacadeTest, BeforeMediationStartsRequestsAnswerNothingLoaded) {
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
    Frames(1);
    EXPECT_EQ(AdManager::Instance(), ads) << "a second advert service removes itself";
    EXPECT_EQ(registry.AdsManager(), static_cast<game::IAdsManager*>(ads));

    // Kinds without a slot, or a service of the wrong kind, leave the registry as it is.
    engine::GameObject& other = engine::GameObject::Create("Other");
    auto& mediation = other.AddComponent<game::BasicMediationManager>();
    registry.RegisterService(game::ServiceType::MORE_GAME, &mediation);
    registry.RegisterService(game::ServiceType::PAYMENT, ads);
    registry.UnregisterService(game::ServiceType::ADVERTISEMENT, &mediation);
    EXPECT_EQ(registry.MoreGamesManager(), nullptr);
    EXPECT_EQ(registry.AdsManager(), static_cast<game::IAdsManager*>(ads));

    engine::DestroyImmediate(&ads->GetGameObject());
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(registry.AdsManager(), nullptr);
}

TEST_F(AdFacadeTest, TheUnsupportedCallsSayWhy) {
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
    EXPECT_TRUE(ads->ShowInterstitial(
        "", AdManager::NoAd, nullptr, [&] { ++closed; }, nullptr, [&](int) { ++rewarded; }));
    EXPECT_FALSE(ads->IsInterstitialLoaded(7));
    Frames(5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(Screen().IsShowing());
}

} // namespace
