/*
 * Exercises the platform SDK singletons on a headless engine and checks what they return, log and
 * write to the test's data folder. Calls that answer later give back an operation object, and the
 * tests run frames until it is done before they read its error or result. Switches on the
 * singletons, such as reachability or the simulated player's answer, stay set between steps, so
 * the order of steps inside a test matters. Rumble output is observed by installing a recording
 * motor in place of real devices.
 */
#include "engine/core/AtomicFile.h"
#include "kits/sdk/AttributionSdk.h"
#include "kits/sdk/HapticsSdk.h"
#include "kits/sdk/PromptScreen.h"
#include "kits/sdk/Reachability.h"
#include "kits/sdk/ReviewSdk.h"
#include "kits/sdk/SdkSettings.h"
#include "kits/sdk/TrackingPermission.h"
#include "tests/kits/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace sdk;
using sdk_test::RunUntil;

namespace {

using PlatformSdkTest = testing_support::EngineTest;

TEST_F(PlatformSdkTest, InstallIdIsMadeOnceAndKeptAcrossRuns) {
    const std::string id = AttributionSdk::Get().InstallId();
    // Version 4 layout: 8-4-4-4-12 lower-case hex digits, version digit 4, variant 8 to b.
    ASSERT_EQ(id.size(), 36u) << id;
    // Each dash sits after the earlier groups and dashes: 8, then 8+1+4 = 13, 18 and 23, which
    // leaves indexes 24 to 35 for the last 12 digits.
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-') << id;
        else
            EXPECT_NE(std::string("0123456789abcdef").find(id[i]), std::string::npos) << id;
    }
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    Frames(1);
    // The id is asked for again from the restarted engine, so a match means it was read back from
    // storage rather than made anew.
    RestartEngine();
    EXPECT_EQ(AttributionSdk::Get().InstallId(), id);
}

TEST_F(PlatformSdkTest, AdRevenueRecordsAreLoggedAndWrittenOrRefused) {
    engine::LogCapture capture;
    AdRevenueRecord good{"exchange",
                         MediationNetworks::AdMediation,
                         0.0045,
                         "USD",
                         {{"country", "DE"}, {"ecpm_payload", "abc"}}};
    EXPECT_TRUE(AttributionSdk::Get().LogAdRevenue(good));
    EXPECT_TRUE(capture.Contains("ad revenue 0.0045 USD from exchange"));
    // Each record breaks one rule: empty network, negative revenue, NaN revenue, and a currency
    // that is not a short code. NaN needs its own case because ordered comparisons with it are
    // false, so a plain "less than zero" check would let it through.
    for (const AdRevenueRecord& bad :
         {AdRevenueRecord{"", "m", 1, "USD", {}}, AdRevenueRecord{"n", "m", -1, "USD", {}},
          AdRevenueRecord{"n", "m", std::nan(""), "USD", {}}, AdRevenueRecord{"n", "m", 1, "dollars", {}}})
        EXPECT_FALSE(AttributionSdk::Get().LogAdRevenue(bad));
    EXPECT_EQ(capture.Count("refused an ad revenue record"), 4);

    std::ifstream in(DataDir() + "/attribution.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(nlohmann::json::parse(l));
    // Five records went in and four were refused, so one line must remain. The assert also stops
    // the test before lines[0] could index an empty vector.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["monetization_network"], "exchange");
    EXPECT_EQ(lines[0]["mediation_network"], "ad_mediation");
    EXPECT_EQ(lines[0]["additional"]["ecpm_payload"], "abc");
    EXPECT_EQ(lines[0]["install_id"], AttributionSdk::Get().InstallId());
}

TEST_F(PlatformSdkTest, ReviewFlowShowsTheDialogUntilThePlayerAnswers) {
    ReviewSdk& review = ReviewSdk::Get();
    // With no simulated answer the dialog waits for the test; the headless default would close it
    // before the checks below.
    review.Control().simulatedStars.reset();
    auto request = review.RequestReviewFlow();
    Frames(5);
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(RunUntil(E(), [&] { return request->IsDone(); }));
    ASSERT_EQ(request->Error(), ReviewErrorCode::NoError);

    auto launch = review.LaunchReviewFlow(request->Result());
    // The dialog opens some frames after the launch call, so Current() may be dereferenced only
    // once IsOpen holds.
    ASSERT_TRUE(RunUntil(E(), [&] { return PromptScreen::Get().IsOpen(); }));
    EXPECT_EQ(PromptScreen::Get().Current()->title, "Rate this game");
    Frames(300);
    EXPECT_FALSE(launch->IsDone()) << "the dialog stays until answered";
    // Choices count from zero, so answer 3 is the fourth star and LastRating gives 4. The launch
    // must be done when Answer returns, as no frame runs before the next check.
    ASSERT_TRUE(PromptScreen::Get().Answer(3));
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(review.LastRating(), 4);

    // Passing the same request result a second time fails, so each launch needs a request of its
    // own.
    auto reused = review.LaunchReviewFlow(request->Result());
    ASSERT_TRUE(RunUntil(E(), [&] { return reused->IsDone(); }));
    EXPECT_EQ(reused->Error(), ReviewErrorCode::InvalidRequest) << "a ticket opens the dialog once";
    EXPECT_STREQ(ReviewErrorName(reused->Error()), "InvalidRequest");
}

TEST_F(PlatformSdkTest, ReviewErrors) {
    ReviewSdk& review = ReviewSdk::Get();
    Reachability::Get().SetReachable(false);
    auto offline = review.RequestReviewFlow();
    ASSERT_TRUE(RunUntil(E(), [&] { return offline->IsDone(); }));
    EXPECT_EQ(offline->Error(), ReviewErrorCode::NetworkUnavailable);
    Reachability::Get().SetReachable(true);

    // Both failure switches act on one call: the later request and launch succeed although the
    // test never resets them.
    review.Control().failNextRequest = true;
    auto failed = review.RequestReviewFlow();
    ASSERT_TRUE(RunUntil(E(), [&] { return failed->IsDone(); }));
    EXPECT_EQ(failed->Error(), ReviewErrorCode::ServiceUnavailable);

    auto ok = review.RequestReviewFlow();
    ASSERT_TRUE(RunUntil(E(), [&] { return ok->IsDone(); }));
    review.Control().failNextLaunch = true;
    auto launch = review.LaunchReviewFlow(ok->Result());
    ASSERT_TRUE(RunUntil(E(), [&] { return launch->IsDone(); }));
    EXPECT_EQ(launch->Error(), ReviewErrorCode::InternalError);
    EXPECT_FALSE(PromptScreen::Get().IsOpen());

    // Headless, the simulated player answers "not now" by default.
    auto again = review.RequestReviewFlow();
    ASSERT_TRUE(RunUntil(E(), [&] { return again->IsDone(); }));
    auto dismissed = review.LaunchReviewFlow(again->Result());
    ASSERT_TRUE(RunUntil(E(), [&] { return dismissed->IsDone(); }));
    // Dismissing the dialog is a normal end, not an error. What sets it apart from a rating is
    // that LastRating stays empty.
    EXPECT_EQ(dismissed->Error(), ReviewErrorCode::NoError);
    EXPECT_FALSE(review.LastRating().has_value());
}

TEST_F(PlatformSdkTest, TrackingPromptDoesNotExistOnThisPlatform) {
    auto& tracking = TrackingPermission::Get();
    EXPECT_FALSE(tracking.HasPrompt());
    // An empty optional equals no enum value, so the comparison below also fails if the callback
    // never runs.
    std::optional<TrackingAuthorization> answer;
    tracking.Request([&](TrackingAuthorization a) { answer = a; });
    Frames(2);
    EXPECT_EQ(answer, TrackingAuthorization::NotApplicable);
    EXPECT_FALSE(PromptScreen::Get().IsOpen());
}

// Stores each feel it is given and reports one device reached, the number that later appears as
// devicesReached. The rumble system owns this object through a unique_ptr, so the log is a
// borrowed pointer to the test's vector, which must stay alive while rumbles can arrive.
class CountingRumble : public engine::RumbleMotors {
public:
    explicit CountingRumble(std::vector<engine::RumbleFeel>* felt) : felt(felt) {}
    int Rumble(const engine::RumbleFeel& feel) override {
        felt->push_back(feel);
        return 1;
    }
    std::vector<engine::RumbleFeel>* felt;
};

TEST_F(PlatformSdkTest, HapticsAreRecordedAndReachTheRumbleMotors) {
    HapticsSdk& haptics = HapticsSdk::Get();
    engine::RumbleSystem& rumble = engine::RumbleSystem::Get();
    EXPECT_FALSE(rumble.HasMotors()) << "headless runs only record";
    haptics.Play(HapticPattern::MediumImpact);
    std::vector<engine::RumbleFeel> felt;
    rumble.SetMotors(std::make_unique<CountingRumble>(&felt));
    // The frame moves the clock on between the two plays; the strict time comparison below depends
    // on it.
    Frames(1);
    haptics.Play(HapticPattern::HeavyImpact);
    ASSERT_EQ(haptics.Played().size(), 2u);
    EXPECT_EQ(haptics.Played()[0].pattern, HapticPattern::MediumImpact);
    EXPECT_EQ(haptics.Played()[0].devicesReached, 0);
    EXPECT_EQ(haptics.Played()[1].pattern, HapticPattern::HeavyImpact);
    EXPECT_EQ(haptics.Played()[1].devicesReached, 1);
    EXPECT_GT(haptics.Played()[1].time, haptics.Played()[0].time);
    // The medium impact was played before the motors were set, so felt holds just the heavy one:
    // felt[0] belongs to Played()[1].
    ASSERT_EQ(felt.size(), 1u);
    EXPECT_GT(felt[0].lowFrequency, FeelOf(HapticPattern::MediumImpact).lowFrequency)
        << "a heavy impact is stronger than a medium one";

    // With the two earlier plays this makes 1002, far above the 256 records that may be kept, so
    // old entries must be dropped.
    for (int i = 0; i < 1000; ++i)
        haptics.Play(HapticPattern::Selection);
    EXPECT_LE(haptics.Played().size(), 256u) << "the record keeps the recent patterns only";
}

TEST_F(PlatformSdkTest, ReachabilityIsOnByDefaultAndSwitchable) {
    EXPECT_TRUE(Reachability::IsReachable());
    std::vector<NetworkReachability> seen;
    Reachability::Get().changed.Add([&](NetworkReachability r) { seen.push_back(r); });
    Reachability::Get().SetReachable(false);
    // Repeating the current state raises no event. Three calls therefore give two entries:
    // NotReachable, then the carrier network.
    Reachability::Get().SetReachable(false);
    Reachability::Get().Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsReachable());
    EXPECT_EQ(seen, (std::vector<NetworkReachability>{NetworkReachability::NotReachable,
                                                      NetworkReachability::ReachableViaCarrierDataNetwork}));
}

TEST_F(PlatformSdkTest, SettingsComeFromTheShippedFile) {
    // The build stages the shipped files where an install puts them, found from the executable.
    const auto shipped = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                         "../share/dropcity/content/settings.json";
    // Loading a good file first gives Current() known values, which the failing loads below must
    // not disturb.
    ASSERT_TRUE(SdkSettings::Load(shipped.string()));
    const SdkSettings& s = SdkSettings::Current();
    EXPECT_EQ(s.mediationAppKey, "4a0c6e52f");
    EXPECT_EQ(s.mediationAdUnits, (std::vector<std::string>{"rewardedvideo", "interstitial", "banner"}));
    EXPECT_FALSE(s.appOpenAdUnitId.empty());

    engine::LogCapture capture;
    // In order: cut-off JSON, a root that is not an object, no app key, no ad units, an ad unit
    // that is not text, and no appOpen section.
    const std::vector<std::string> broken = {
        "{",
        "[]",
        R"({"mediation": {"adUnits": ["banner"]}, "appOpen": {"adUnitId": "x"}})",
        R"({"mediation": {"appKey": "k", "adUnits": []}, "appOpen": {"adUnitId": "x"}})",
        R"({"mediation": {"appKey": "k", "adUnits": [3]}, "appOpen": {"adUnitId": "x"}})",
        R"({"mediation": {"appKey": "k", "adUnits": ["banner"]}})",
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::WriteFileAtomic(DataDir() + "/settings.json", text));
        EXPECT_FALSE(SdkSettings::Load(DataDir() + "/settings.json"));
    }
    EXPECT_FALSE(SdkSettings::Load(DataDir() + "/absent.json"));
    // Each failed load logs once: six broken texts and the absent file make seven.
    EXPECT_EQ(capture.Count("sdk settings"), int(broken.size()) + 1);
    // Some broken texts carry the app key "k", so a load that applied fields before checking the
    // whole file would show up here.
    EXPECT_EQ(SdkSettings::Current().mediationAppKey, "4a0c6e52f")
        << "a bad file leaves the settings as they were";
}

} // namespace
