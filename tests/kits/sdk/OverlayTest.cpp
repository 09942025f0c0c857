/*
 * Tests the on-screen side of the SDK: the advert cover, the dialogs for consent and review, and
 * the banner strip. Each test starts a flow through its SDK, runs frames until SdkOverlay has
 * built the widgets, then taps them through the EventSystem and checks what the SDK reports. Taps
 * take effect at once, whereas showing and hiding widgets is checked after a further frame.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/ConsentSdk.h"
#include "kits/sdk/PromptScreen.h"
#include "kits/sdk/ReviewSdk.h"
#include "kits/sdk/SdkOverlay.h"
#include "tests/kits/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace sdk;
using sdk_test::RunUntil;

namespace {

class OverlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Game");
    }

    static engine::Vector2 CentreOf(const engine::Component& c) {
        // The cast is unchecked, so pass only components that sit on a UI object with a
        // RectTransform.
        return static_cast<engine::RectTransform&>(c.GetTransform()).ScreenRect().Center();
    }
    // Press and release at the same point make a click. Both are handled inside the call, so
    // callers can check click counters without running a frame.
    void Tap(const engine::Vector2& at) {
        engine::EventSystem::Get().PointerDown(0, at);
        engine::EventSystem::Get().PointerUp(0, at);
    }

    void StartMediation() {
        auto& m = AdMediationSdk::Get();
        m.SetClientSideCallbacks(true);
        // A manual viewer leaves the advert open until the test closes it by tapping.
        m.Control().viewing.viewer = AdViewer::Manual;
        m.Control().videoLength = 15;
        m.Init("4a0c6e52f", {"rewardedvideo", "interstitial", "banner"});
        ASSERT_TRUE(RunUntil(E(), [&] { return m.IsRewardedVideoAvailable(); }));
    }

    const AdvertView& Advert() { return SdkOverlay::Get().Advert(); }
};

TEST_F(OverlayTest, AdvertCoversTheScreenWithACountdownAndACloseButton) {
    StartMediation();
    auto& m = AdMediationSdk::Get();
    // A game button under the advert must not react to taps on the advert.
    auto& gameCanvas = engine::CreateUIObject("GameCanvas").GetGameObject().AddComponent<engine::Canvas>();
    // The game canvas is given a raised sorting order and its button fills the whole canvas. A tap
    // anywhere would reach the button if the advert did not lie above it and take the tap.
    gameCanvas.sortingOrder = 100;
    int gameClicks = 0;
    engine::RectTransform& gameButton = engine::CreateUIObject("Play", &gameCanvas.GetTransform());
    gameButton.Stretch();
    gameButton.GetGameObject().AddComponent<engine::Image>();
    gameButton.GetGameObject().AddComponent<engine::Button>().onClick.Add([&] { ++gameClicks; });

    int rewards = 0, clicks = 0, closes = 0;
    m.rewardedVideoRewarded.Add([&](const Placement&) { ++rewards; });
    m.rewardedVideoClicked.Add([&](const Placement&) { ++clicks; });
    m.rewardedVideoClosed.Add([&] { ++closes; });
    // Games often freeze time while an advert plays. The countdown still has to fall from 15 to 14
    // over the 60 frames below, so it cannot depend on scaled time.
    engine::Time::SetTimeScale(0);
    m.ShowRewardedVideo("video_revive");
    Frames(1);

    ASSERT_NE(Advert().Root(), nullptr);
    EXPECT_TRUE(Advert().Root()->ActiveInHierarchy());
    EXPECT_EQ(Advert().Countdown()->GetText(), "Reward in 15 s");
    Frames(60);
    EXPECT_EQ(Advert().Countdown()->GetText(), "Reward in 14 s");
    const engine::Rect cover =
        static_cast<engine::RectTransform&>(Advert().Root()->GetTransform()).ScreenRect();
    EXPECT_EQ(cover, (engine::Rect{0, 0, 1920, 1080}));

    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameClicks, 0);
    Tap(CentreOf(*Advert().CloseButton()));
    // The closed event has already fired within the tap, but the cover is checked after one more
    // frame. Closing this early, about one second into 15, must not pay the reward.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0) << "closed before its end";
    Frames(1);
    EXPECT_FALSE(Advert().Root()->ActiveInHierarchy());
    Tap({960, 540});
    EXPECT_EQ(gameClicks, 1) << "the game gets its taps back";
}

TEST_F(OverlayTest, AdvertWatchedToItsEndSaysSoAndSurvivesASceneLoad) {
    StartMediation();
    auto& m = AdMediationSdk::Get();
    // Replaces the 15 seconds set by StartMediation before the advert is shown. The 150 frames
    // after the scene load are 2.5 seconds, enough to pass the end, and the manual viewer keeps
    // the finished advert on screen.
    m.Control().videoLength = 2;
    int rewards = 0;
    m.rewardedVideoRewarded.Add([&](const Placement&) { ++rewards; });
    m.ShowRewardedVideo("video_heal");
    Frames(2);
    E().GetScenes().CreateEmptyScene("Elsewhere");
    // The overlay must outlive the scene it was opened in. If it went down with the old scene, the
    // player could not close the advert.
    E().GetScenes().LoadScene("Elsewhere");
    Frames(150);
    ASSERT_TRUE(Advert().Root() && Advert().Root()->ActiveInHierarchy());
    EXPECT_EQ(Advert().Countdown()->GetText(), "Reward earned");
    EXPECT_EQ(rewards, 1);
    Tap(CentreOf(*Advert().CloseButton()));
    Frames(1);
    EXPECT_FALSE(Advert().Root()->ActiveInHierarchy());
}

TEST_F(OverlayTest, ConsentFormIsAnsweredByTappingItsButtons) {
    auto& consent = ConsentSdk::Get();
    consent.Control().simulatedChoice.reset();
    bool updated = false, answered = false;
    consent.RequestConsentInfoUpdate({}, [&](std::optional<FormError>) { updated = true; });
    ASSERT_TRUE(RunUntil(E(), [&] { return updated; }));
    consent.LoadAndShowConsentFormIfRequired([&](std::optional<FormError>) { answered = true; });
    // The form is ready to tap once its three choices, Consent, Do not consent and Close, have
    // become buttons. Index 0 is therefore Consent.
    ASSERT_TRUE(RunUntil(E(), [&] { return SdkOverlay::Get().Dialog().Buttons().size() == 3; }));
    EXPECT_EQ(SdkOverlay::Get().Dialog().Title()->GetText(), "Your privacy");
    Tap(CentreOf(*SdkOverlay::Get().Dialog().Buttons()[0]));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(consent.CanRequestAds());
    Frames(1);
    EXPECT_FALSE(SdkOverlay::Get().Dialog().Root()->ActiveInHierarchy());
}

TEST_F(OverlayTest, ReviewDialogOffersFiveStarsAndNotNow) {
    auto& review = ReviewSdk::Get();
    review.Control().simulatedStars.reset();
    auto request = review.RequestReviewFlow();
    ASSERT_TRUE(RunUntil(E(), [&] { return request->IsDone(); }));
    auto launch = review.LaunchReviewFlow(request->Result());
    // Six buttons are five stars and the refusal. The stars come first, so index 4 is the fifth
    // star and gives a rating of 5.
    ASSERT_TRUE(RunUntil(E(), [&] { return SdkOverlay::Get().Dialog().Buttons().size() == 6; }));
    Tap(CentreOf(*SdkOverlay::Get().Dialog().Buttons()[4]));
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(review.LastRating(), 5);
}

TEST_F(OverlayTest, BannerSitsAtTheBottomAndTakesTaps) {
    StartMediation();
    auto& m = AdMediationSdk::Get();
    int clicks = 0;
    m.bannerClicked.Add([&] { ++clicks; });
    m.LoadBanner(BannerSize::Standard(), BannerPosition::Bottom);
    ASSERT_TRUE(RunUntil(E(), [&] { return SdkOverlay::Get().Banner() != nullptr; }));
    Frames(1);
    auto& strip = static_cast<engine::RectTransform&>(SdkOverlay::Get().Banner()->GetTransform());
    // Screen y grows upwards from the bottom edge, so 0 means the strip touches the bottom. Its
    // centre at 960 is half of the 1920 wide screen.
    EXPECT_FLOAT_EQ(strip.ScreenRect().y, 0);
    EXPECT_FLOAT_EQ(strip.ScreenRect().Center().x, 960);
    Tap(strip.ScreenRect().Center());
    EXPECT_EQ(clicks, 1);
    m.HideBanner();
    Frames(1);
    // Hiding keeps the banner object and deactivates it, which is why Banner() can still be
    // dereferenced here.
    EXPECT_FALSE(SdkOverlay::Get().Banner()->ActiveInHierarchy());
}

} // namespace
