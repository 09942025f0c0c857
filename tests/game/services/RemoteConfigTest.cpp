/*
 * Follows remote values from a server document on disk, through fetch and activation, to the
 * floats the game reads. A test writes the document before it starts the services, then runs
 * frames until the keys appear, because the fetch finishes some time after the services are up. A
 * value that is missing, unusable or not yet active must give the default passed by the caller.
 */
#include "engine/core/Log.h"
#include "game/services/TarvikRemoteConfig.h"
#include "kits/sdk/RemoteConfigSdk.h"
#include "tests/game/services/ServicesFixture.h"

using game::TarvikRemoteConfig;

namespace {

class RemoteConfigTest : public services_test::ServicesTest {
protected:
    // Activation is recognised by the key set no longer being empty, so a test that waits for it
    // must write at least one key.
    bool Activated() { return !TarvikRemoteConfig::RemoteKeys()->empty(); }
};

TEST_F(RemoteConfigTest, ValuesAreDefaultsUntilActivatedThenReadWithAPointAsSeparator) {
    WriteRemoteConfig(R"({"time_show_ads_inter_in_game": "30", "time_show_inter_button": "12.5",
                          "as_number": 7, "word": "soon", "comma": "30,5", "empty": "", "huge": "1e60"})");
    StartServices();
    EXPECT_FALSE(Activated()) << "the fetch takes time; a stage started now reads defaults";
    // The server document already says 30, but before activation the caller's 45 must come back.
    EXPECT_EQ(TarvikRemoteConfig::GetFloatConfig("time_show_ads_inter_in_game", 45), 45);

    ASSERT_TRUE(RunUntil([&] { return Activated(); }));
    // Text and plain numbers both convert. "30,5" must give the default 45 and not a partly read
    // 30, and 1e60 is beyond the largest float, about 3.4e38, so it gives 45 as well.
    struct Case {
        const char* key;
        float expected;
    } cases[] = {{"time_show_ads_inter_in_game", 30},
                 {"time_show_inter_button", 12.5f},
                 {"as_number", 7},
                 {"word", 45},
                 {"comma", 45},
                 {"empty", 45},
                 {"huge", 45},
                 {"not_on_the_server", 45}};
    for (const Case& c : cases)
        EXPECT_EQ(TarvikRemoteConfig::GetFloatConfig(c.key, 45), c.expected) << c.key;
}

TEST_F(RemoteConfigTest, AKeyOutsideTheActivatedSetIgnoresTheSdksOwnDefault) {
    WriteRemoteConfig(R"({"time_show_ads_inter_in_game": "30"})");
    // The SDK would answer 99 for this key, but the key is not in the activated document, so the
    // caller's 15 must win.
    sdk::RemoteConfigSdk::Get().SetDefaults({{"time_show_inter_button", "99"}});
    StartServices();
    ASSERT_TRUE(RunUntil([&] { return Activated(); }));
    EXPECT_EQ(TarvikRemoteConfig::GetFloatConfig("time_show_inter_button", 15), 15);
}

TEST_F(RemoteConfigTest, TheDoneCallbackRunsOnceOnTheMainThreadAfterActivation) {
    WriteRemoteConfig(R"({"time_show_ads_inter_in_game": "30"})");
    game::GameService* service = game::GameService::Instance();
    ASSERT_NE(service, nullptr);
    const std::thread::id mainThread = std::this_thread::get_id();
    int calls = 0;
    bool keysSeen = false;
    service->ActionInitServicesDone = [&] {
        ++calls;
        // Sampled inside the callback: checking after the wait could not tell whether the values
        // were active before it ran.
        keysSeen = Activated();
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    };
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    // Extra frames give a wrongly repeated callback the chance to show up in the count.
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(keysSeen);
    EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.Contains("Fetching data..."));
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time"));
}

TEST_F(RemoteConfigTest, AnUnreadableServerDocumentIsLoggedAndLeavesTheDefaults) {
    // Balanced JSON, but nested 100,000 arrays deep; it must end in the same logged failure as
    // plain broken text.
    const std::string deep = "{\"k\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& document : {std::string("{ not json"), deep}) {
        // Only the first characters go into the trace, as the deep document is over 200,000
        // characters long.
        SCOPED_TRACE(document.substr(0, 12));
        RestartServicesEngine();
        WriteRemoteConfig(document);
        engine::LogCapture log;
        StartServices();
        ASSERT_TRUE(RunUntil([&] { return log.Contains("Fetch failed for unknown reason"); }));
        EXPECT_TRUE(log.Contains("Fetch encountered an error."));
        // Frames after the logged failure, so that a late activation would still be noticed.
        Frames(10);
        EXPECT_FALSE(Activated());
        EXPECT_EQ(TarvikRemoteConfig::GetFloatConfig("time_show_ads_inter_in_game", 45), 45);
    }
}

} // namespace
