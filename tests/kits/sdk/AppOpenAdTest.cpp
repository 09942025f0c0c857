/*
 * Exercises app-open adverts from loading to closing, with the simulated ad service steered
 * through the Control() settings. A load answers through a callback with an advert or an error;
 * showing the advert then reports through its own events, which the fixture gathers into one log
 * plus the last payment and the last error. Answers arrive on a worker thread by default, so the
 * tests that use the fixture's loader first ask for events on the main thread. Pausing the
 * application is checked for both the state notifier and the advert countdown.
 */
#include "engine/core/Application.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/AppOpenAdSdk.h"
#include "kits/sdk/AppStateNotifier.h"
#include "kits/sdk/Reachability.h"
#include "tests/kits/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"
#include <atomic>
#include <thread>

using namespace sdk;
using sdk_test::RunUntil;

namespace {

class AppOpenAdTest : public testing_support::EngineTest {
protected:
    AppOpenAdSdk& Sdk() { return AppOpenAdSdk::Get(); }

    // Turns the callback into a plain return value by running the engine until the answer comes.
    // Call SetRaiseEventsOnMainThread(true) first: the callback writes ordinary locals, which a
    // worker thread must not touch while this loop reads them.
    std::shared_ptr<AppOpenAd> LoadAd() {
        std::shared_ptr<AppOpenAd> ad;
        bool answered = false;
        Sdk().Load("dropcity-app-open-main", AdRequest{},
                   [&](std::shared_ptr<AppOpenAd> a, std::optional<AppOpenError> e) {
                       answered = true;
                       ad = std::move(a);
                       if (e) error = *e;
                   });
        EXPECT_TRUE(RunUntil(E(), [&] { return answered; }));
        return ad;
    }

    // Adverts listened to in one test share the same log and error, and a new failure overwrites
    // the old one. Check error before the next advert is shown.
    void Listen(AppOpenAd& ad) {
        ad.opened.Add(log.Note("opened"));
        ad.impression.Add(log.Note("impression"));
        ad.paid.Add([this](const AdValue& v) {
            log.names.push_back("paid");
            paid = v;
        });
        ad.closed.Add(log.Note("closed"));
        ad.failedToShow.Add([this](const AppOpenError& e) {
            log.names.push_back("failed");
            error = e;
        });
    }

    sdk_test::EventLog log;
    AdValue paid;
    AppOpenError error;
};

TEST_F(AppOpenAdTest, InitialisesLoadsShowsAndReportsRevenue) {
    Sdk().SetRaiseEventsOnMainThread(true);
    Sdk().Control().viewing.viewer = AdViewer::WatchToEnd;
    Sdk().Control().adLength = 2;
    Sdk().Control().ecpm = 7.5;
    bool ready = false;
    Sdk().Initialize([&](const InitializationStatus& s) { ready = s.ready; });
    ASSERT_TRUE(RunUntil(E(), [&] { return ready; }));

    auto ad = LoadAd();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShow());
    EXPECT_NE(ad->ResponseInfo().find("dropcity-app-open-main"), std::string::npos);
    Listen(*ad);
    ad->Show();
    Frames(2);
    EXPECT_TRUE(AdScreen::Get().IsShowing());
    EXPECT_EQ(AdScreen::Get().Format(), AdFormat::AppOpen);
    ASSERT_TRUE(RunUntil(E(), [&] { return log.Count("closed") == 1; }));
    EXPECT_EQ(log.names, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    // An eCPM is the revenue for a thousand impressions, so 7.5 gives 7.5 / 1000 = 0.0075 for one,
    // which is 7500 millionths of the currency unit.
    EXPECT_EQ(paid.valueMicros, 7500);
    EXPECT_EQ(paid.currencyCode, "USD");

    ad->Show();
    Frames(2);
    EXPECT_EQ(error.code, int(AppOpenErrorCode::AlreadyUsed)) << "an app-open advert shows once";
}

TEST_F(AppOpenAdTest, LoadFailuresAnswerWithAnError) {
    Sdk().SetRaiseEventsOnMainThread(true);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string unit;
        AppOpenErrorCode code;
    };
    const std::vector<Case> cases = {
        {"empty unit", [] {}, "", AppOpenErrorCode::InvalidRequest},
        {"offline", [] { Reachability::Get().SetReachable(false); }, "u", AppOpenErrorCode::Network},
        {"no fill", [&] { Sdk().Control().fillRate = 0; }, "u", AppOpenErrorCode::NoFill},
        {"server failure", [&] { Sdk().Control().failNextLoad = true; }, "u", AppOpenErrorCode::Internal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous case changed. Otherwise the offline case would still be in
        // force for the no-fill case, and a fill rate of 0 would carry over into the server
        // failure case.
        Reachability::Get().SetReachable(true);
        Sdk().Control().fillRate = 1;
        c.arrange();
        bool answered = false;
        std::shared_ptr<AppOpenAd> ad;
        std::optional<AppOpenError> e;
        Sdk().Load(c.unit, AdRequest{}, [&](std::shared_ptr<AppOpenAd> a, std::optional<AppOpenError> err) {
            answered = true;
            ad = a;
            e = err;
        });
        ASSERT_TRUE(RunUntil(E(), [&] { return answered; }));
        EXPECT_FALSE(ad);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->code, int(c.code));
        EXPECT_FALSE(e->message.empty());
    }
}

TEST_F(AppOpenAdTest, ShowFailsForDestroyedExpiredOrCoveredAdverts) {
    Sdk().SetRaiseEventsOnMainThread(true);
    Sdk().Control().lifetimeSeconds = 10;

    auto destroyed = LoadAd();
    Listen(*destroyed);
    destroyed->Destroy();
    EXPECT_FALSE(destroyed->CanShow());
    destroyed->Show();
    Frames(2);
    EXPECT_EQ(error.code, int(AppOpenErrorCode::Destroyed));

    auto expired = LoadAd();
    Listen(*expired);
    // 11 * 60 frames are 11 seconds, one more than the lifetime set above. The advert runs out
    // while merely loaded, without having been shown.
    Frames(11 * 60);
    EXPECT_FALSE(expired->CanShow());
    expired->Show();
    Frames(2);
    EXPECT_EQ(error.code, int(AppOpenErrorCode::Expired));

    auto covered = LoadAd();
    Listen(*covered);
    // The advert is loaded first and is still fresh, so the occupied screen is the one reason left
    // for it to fail. A 30 second manual advert is sure to outlast the two frames below.
    FullScreenAd other;
    other.duration = 30;
    ASSERT_TRUE(AdScreen::Get().Open(other, AdViewing{AdViewer::Manual, 0}));
    covered->Show();
    Frames(2);
    EXPECT_EQ(error.code, int(AppOpenErrorCode::ScreenBusy));
    EXPECT_EQ(log.Count("opened"), 0);
}

TEST_F(AppOpenAdTest, EventsComeFromAWorkerUnlessToldOtherwise) {
    struct Answer {
        // Atomic because a worker may write these while the main thread polls them. The callback
        // sets answered last, so once it is seen as true, onMain already holds its final value.
        std::atomic<bool> answered{false};
        std::atomic<bool> onMain{false};
    };
    const auto mainThread = std::this_thread::get_id();
    auto load = [&] {
        auto answer = std::make_shared<Answer>(); // outlives the test body if a worker is late
        Sdk().Load("u", AdRequest{},
                   [answer, mainThread](std::shared_ptr<AppOpenAd>, std::optional<AppOpenError>) {
                       answer->onMain = std::this_thread::get_id() == mainThread;
                       answer->answered = true;
                   });
        EXPECT_TRUE(sdk_test::RunUntilWorkersAnswer(E(), [&] { return answer->answered.load(); }));
        return answer->onMain.load();
    };
    // Runs before the setting is touched, so it shows the default. The second call differs from it
    // by that setting alone.
    EXPECT_FALSE(load());
    Sdk().SetRaiseEventsOnMainThread(true);
    EXPECT_TRUE(load());
}

TEST_F(AppOpenAdTest, AppStateFollowsApplicationPause) {
    std::vector<AppState> seen;
    AppStateNotifier::Get().appStateChanged.Add([&](AppState s) { seen.push_back(s); });
    engine::Application::SetPaused(true);
    EXPECT_EQ(AppStateNotifier::Get().Current(), AppState::Background);
    // Pausing twice is one change of state: the list below holds a single Background entry,
    // followed by Foreground.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(AppOpenAdTest, AdvertCountdownStopsInTheBackground) {
    Sdk().SetRaiseEventsOnMainThread(true);
    Sdk().Control().adLength = 5;
    Sdk().Control().viewing.viewer = AdViewer::Manual;
    auto ad = LoadAd();
    ad->Show();
    Frames(2);
    engine::Application::SetPaused(true);
    // Sampled after the pause, so the 120 frames that follow must not take their two seconds off
    // it. After resuming, 60 frames take off one second; the tolerance of 0.05 allows for a drift
    // of three frames.
    const double left = AdScreen::Get().SecondsLeft();
    Frames(120);
    EXPECT_DOUBLE_EQ(AdScreen::Get().SecondsLeft(), left);
    engine::Application::SetPaused(false);
    Frames(60);
    EXPECT_NEAR(AdScreen::Get().SecondsLeft(), left - 1, 0.05);
}

} // namespace
