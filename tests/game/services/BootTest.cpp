/*
 * Starts the game from scene 0 on the simulated clock and checks where it ends up for different
 * behaviours of the consent service. The tests set the consent controls first, then call Boot()
 * and let time run, so those settings are in place when the loading manager starts. The main menu
 * must be reached and the loading screen must go even with no consent answer; what the answer
 * decides is whether adverts start. The last test pauses and resumes the application to check when
 * an app-open advert may appear.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/services/AdManager.h"
#include "game/services/boot/AppOpenAdManager.h"
#include "game/services/boot/LoadingStartManager.h"
#include "kits/sdk/AppOpenAdSdk.h"
#include "kits/sdk/ConsentSdk.h"
#include "kits/sdk/SdkSettings.h"
#include "tests/game/core/GameTest.h"

namespace {

using Server = sdk::ConsentControl::Server;

class BootTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A player who agrees, after a short simulated delay, is the starting point; tests change
        // only the controls they are about.
        sdk::ConsentSdk::Get().Control().simulatedChoice = sdk::ConsentChoice::Consent;
        sdk::ConsentSdk::Get().Control().simulatedDelay = 0.2;
    }
    Velmont::LoadingStartManager& Boot() {
        E().GetScenes().LoadScene(0);
        Frames(1);
        auto* boot = Velmont::LoadingStartManager::Instance();
        EXPECT_NE(boot, nullptr);
        return *boot;
    }
};

// One row pairs how the consent server behaves with whether adverts should start and a piece of
// text the log must contain.
struct ConsentCase {
    const char* name;
    Server server;
    bool consentRequired;
    bool adsExpected;
    const char* logged;
};

TEST_F(BootTest, EveryConsentOutcomeReachesTheMainMenu) {
    // A failed update still expects adverts, while a server that never answers expects none.
    // Reaching the menu and losing the loading screen are required in all four rows.
    const ConsentCase cases[] = {
        {"agreed", Server::Ok, true, true, "adverts may be requested"},
        {"not required", Server::Ok, false, true, "adverts may be requested"},
        {"update error", Server::Error, true, true, "consent update failed"},
        {"never consents", Server::Never, true, false, "without adverts"},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        sdk::ConsentSdk::Get().Reset(); // forget the answer the previous case gave
        // Set again in each pass, so that no case depends on what Restart and Reset leave of the
        // choice made in SetUp.
        sdk::ConsentSdk::Get().Control().simulatedChoice = sdk::ConsentChoice::Consent;
        sdk::ConsentSdk::Get().Control().server = c.server;
        sdk::ConsentSdk::Get().Control().consentRequired = c.consentRequired;
        // The capture begins before Boot() so that messages from the very first frame are caught
        // too.
        engine::LogCapture log;
        Velmont::LoadingStartManager& boot = Boot();
        E().RunFor(12);
        EXPECT_EQ(E().GetScenes().ActiveSceneName(), "MainMenu");
        EXPECT_TRUE(boot.LoadingScreenGone());
        EXPECT_EQ(boot.AdsStarted(), c.adsExpected);
        EXPECT_TRUE(log.Contains(c.logged));
        ASSERT_NE(game::AdManager::Instance(), nullptr);
    }
}

TEST_F(BootTest, AConsentStepThatNeverAnswersTimesOutAndALateAnswerStillStartsAdverts) {
    sdk::ConsentSdk::Get().Control().latency = 12; // the update and the form each take this long
    engine::LogCapture log;
    Velmont::LoadingStartManager& boot = Boot();
    // Two steps of 12 s put the answer at 24 s or later. This run has to end before that, as
    // adverts must not have started yet; with the 20 s below the total is consentTimeout + 27,
    // which is past it.
    E().RunFor(boot.consentTimeout + 7);
    EXPECT_TRUE(log.Contains("no consent answer"));
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(boot.LoadingScreenGone());
    EXPECT_FALSE(boot.AdsStarted());
    E().RunFor(20);
    EXPECT_TRUE(boot.AdsStarted()) << "the player's answer, however late, counts";
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "MainMenu");
}

TEST_F(BootTest, LoadingBarFillsThenTheScreenFades) {
    Velmont::LoadingStartManager& boot = Boot();
    // Held as a Ref because the image is destroyed during the test: the Ref then tests false,
    // where a plain pointer would dangle.
    engine::Ref<engine::Image> bar = boot.imgLoading;
    E().RunFor(2.5);
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->FillAmount(), 0.5f);
    EXPECT_LE(bar->FillAmount(), 0.9f);
    E().RunFor(5);
    EXPECT_FALSE(bar) << "the loading screen is destroyed once it has faded";
    EXPECT_TRUE(boot.LoadingScreenGone());
}

TEST_F(BootTest, AppOpenAdvertsOnReturnOnlyOnceTheLoadingScreenIsGone) {
    Velmont::LoadingStartManager& boot = Boot();
    auto& appOpen = game::AppOpenAdManager::Instance();
    E().RunFor(2);
    ASSERT_FALSE(boot.LoadingScreenGone());
    // Advert checks compare against a count read just before the pause, so adverts shown earlier
    // do not matter.
    const int shownBefore = appOpen.shown;
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    E().RunFor(0.5);
    EXPECT_EQ(appOpen.shown, shownBefore) << "no advert over the loading screen on return";

    E().RunFor(20); // the loading screen goes, and any advert of the fade closes
    ASSERT_TRUE(boot.LoadingScreenGone());
    ASSERT_FALSE(appOpen.isShowingAd);
    ASSERT_TRUE(appOpen.appOpenAd) << "a fresh advert was loaded";
    // Read again here, since the fade may have shown an advert of its own during the 20 s.
    const int shown = appOpen.shown;
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    E().RunFor(0.5);
    EXPECT_EQ(appOpen.shown, shown + 1);
    EXPECT_TRUE(appOpen.isShowingAd);
    // A second return while the first advert is still open: the count must stay at shown + 1, not
    // reach shown + 2.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    E().RunFor(0.5);
    EXPECT_EQ(appOpen.shown, shown + 1) << "never two at once";
}

} // namespace
