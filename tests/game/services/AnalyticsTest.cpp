/*
 * Checks what reaches the analytics and attribution files, by calling the static logging functions
 * and reading the written JSON lines back. Starting the services is the gate: events sent earlier
 * are dropped, and a failed dependency check keeps everything off. Loops over several cases
 * restart the engine for each one, because the service state would otherwise carry over. Clock,
 * dependency and remote settings have to be in place before the services start.
 */
#include "game/services/Analytics.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/TarvikRemoteConfig.h"
#include "kits/sdk/AdTypes.h"
#include "kits/sdk/DependencyCheck.h"
#include "tests/game/services/ServicesFixture.h"
#include <filesystem>

using game::Analytics;
using game::GameService;

namespace {

// Adds nothing to the shared fixture; the derived type gives these tests a suite name of their
// own.
class AnalyticsTest : public services_test::ServicesTest {};

TEST_F(AnalyticsTest, EventsBeforeTheServicesStartAreDroppedAndCreateNothing) {
    Analytics::LogEventByName("open_quest");
    EXPECT_FALSE(GameService::Instantiated());
    EXPECT_EQ(engine::FindObjectOfType<GameService>(true), nullptr);

    // Asking for the instance creates the service, yet start-up has not finished, so the two
    // events below are dropped just like the one above.
    GameService* service = GameService::Instance();
    ASSERT_NE(service, nullptr);
    Analytics::LogEventByName("mission_failed");
    Analytics::LogEventWatchVideo("video_revive");
    EXPECT_FALSE(service->ServicesInitialized);

    StartServices();
    Analytics::LogEventByName("mission_complete");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"mission_complete"}) << "nothing was queued";
}

TEST_F(AnalyticsTest, StartingTheServicesSetsTheUserProperties) {
    // The expected value is the day of the year: 1 February is 31 + 1 = 32, 1 January is 1, and 31
    // December is 366 in the leap year 2028.
    struct Case {
        engine::DateTime date;
        const char* lastLogin;
    } cases[] = {
        {{2027, 2, 1, 9, 30, 0}, "32"}, {{2027, 1, 1, 0, 0, 1}, "1"}, {{2028, 12, 31, 12, 0, 0}, "366"}};
    for (const Case& c : cases) {
        // Deletes the lines of the previous case before the restart, so that the counts below
        // cover one run.
        std::filesystem::remove(DataDir() + "/analytics.jsonl");
        RestartServicesEngine();
        // The date must be set before the services start, since the last_login property is written
        // during start-up.
        E().GetSimulatedClock()->SetNow(c.date);
        GameService& service = StartServices();
        EXPECT_EQ(service.servicesReady, game::VerifyServices::Done);
        const auto properties = AnalyticsLines("user_property");
        ASSERT_FALSE(properties.empty()) << "the file has the properties as soon as the services start";
        EXPECT_EQ(properties.back()["user"]["last_login"], c.lastLogin);
        Analytics::LogEventByName("open_quest");
        const auto lines = AnalyticsLines();
        // The property lines are not counted as events, so the one event logged above is the only
        // line here.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["user"]["last_login"], c.lastLogin);
        EXPECT_EQ(lines[0]["user"]["app_version"], "20028");
    }
}

TEST_F(AnalyticsTest, WhenTheDependencyCheckFailsTheServicesStayOffForTheRun) {
    // Covers both ways to fail: the check answers that something is missing, or the request fails
    // and there is no status at all.
    struct Case {
        std::optional<sdk::DependencyStatus> status;
        bool failRequest;
        const char* logged;
    } cases[] = {{sdk::DependencyStatus::UnavailableMissing, false, "analytics dependencies unavailable"},
                 {std::nullopt, true, "analytics dependency check failed"}};
    for (const Case& c : cases) {
        RestartServicesEngine();
        // The stored value is 30 and the default passed at the end is 45, so reading 45 proves
        // that the stored value was not used.
        WriteRemoteConfig(R"({"time_show_ads_inter_in_game": "30"})");
        // The outcome is forced before the service exists, because creating it is what sets the
        // check going.
        sdk::DependencyCheck::Get().Control().forcedStatus = c.status;
        sdk::DependencyCheck::Get().Control().failRequest = c.failRequest;
        engine::LogCapture log;
        GameService* service = GameService::Instance();
        ASSERT_TRUE(RunUntil([&] { return service->servicesReady != game::VerifyServices::Verifying; }));
        // Another 120 frames show that the error state lasts and that no later attempt turns the
        // services on.
        Frames(120);
        EXPECT_EQ(service->servicesReady, game::VerifyServices::Error);
        EXPECT_FALSE(service->ServicesInitialized);
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        Analytics::LogEventByName("mission_complete");
        EXPECT_TRUE(AnalyticsLines().empty());
        EXPECT_EQ(game::TarvikRemoteConfig::GetFloatConfig("time_show_ads_inter_in_game", 45), 45);
    }
}

TEST_F(AnalyticsTest, AnImpressionBecomesTheMediationEventAndAnAttributionRecord) {
    StartServices();
    sdk::ImpressionData d;
    d.adNetwork = "exchange";
    d.adUnit = "rewardedvideo";
    d.instanceName = "Bidding";
    d.placement = "video_revive";
    d.country = "US";
    d.revenue = 0.0045;
    d.encryptedCPM = "00ff";
    game::AnalyticsRevenueAds::SendEvent(d);
    sdk::ImpressionData noRevenue = d;
    // Empties the optional revenue. This differs from a revenue of 0: the impression is skipped
    // with a log message.
    noRevenue.revenue.reset();
    engine::LogCapture log;
    game::AnalyticsRevenueAds::SendEvent(noRevenue);
    EXPECT_TRUE(log.Contains("without revenue"));

    const auto lines = AnalyticsLines();
    // Two impressions were sent and one line was written, so the one without revenue left no
    // event.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "ad_impression_mediation");
    const nlohmann::json& p = lines[0]["params"];
    // Reading sorts the keys; the raw line keeps the order they were written in.
    std::ifstream in(DataDir() + "/analytics.jsonl");
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    const char* expectedOrder[] = {"ad_platform", "ad_source", "ad_unit_name", "currency",
                                   "value",       "placement", "country_code", "ad_format"};
    // Each search starts where the previous name was found, so a name that stands earlier in the
    // line is not found and the test fails on the order.
    size_t at = 0;
    for (const char* name : expectedOrder) {
        const size_t found = raw.find(std::string("\"") + name + "\"", at);
        ASSERT_NE(found, std::string::npos) << name << " missing or out of order";
        at = found;
    }
    EXPECT_EQ(p["ad_platform"], "mediation");
    EXPECT_EQ(p["ad_source"], "exchange");
    EXPECT_EQ(p["ad_unit_name"], "rewardedvideo");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0045);
    EXPECT_EQ(p["placement"], "video_revive");
    EXPECT_EQ(p["country_code"], "US");
    // The format is taken from the instance name, while the ad unit fills ad_unit_name. The
    // attribution record below uses the same instance name as its ad_type.
    EXPECT_EQ(p["ad_format"], "Bidding");

    game::AnalyticsRevenueAds::SendEventRevenueAOA(0.0021);
    std::vector<nlohmann::json> records;
    std::ifstream attribution(DataDir() + "/attribution.jsonl");
    for (std::string line; std::getline(attribution, line);)
        records.push_back(nlohmann::json::parse(line));
    // One record comes from the first impression and one from the app-open revenue; the impression
    // without revenue adds none here either.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["monetization_network"], "exchange");
    EXPECT_DOUBLE_EQ(records[0]["revenue"].get<double>(), 0.0045);
    EXPECT_EQ(records[0]["currency"], "USD");
    EXPECT_EQ(records[0]["additional"], (nlohmann::json{{"country", "US"},
                                                        {"ad_unit", "rewardedvideo"},
                                                        {"ad_type", "Bidding"},
                                                        {"placement", "video_revive"},
                                                        {"ecpm_payload", "00ff"}}));
    EXPECT_EQ(records[1]["monetization_network"], "appopenads");
    EXPECT_DOUBLE_EQ(records[1]["revenue"].get<double>(), 0.0021);
    // App-open revenue is sent as a bare amount, so its record has no country, unit or placement
    // to carry.
    EXPECT_TRUE(records[1]["additional"].empty());
}

} // namespace
