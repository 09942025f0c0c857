/*
 * Drives the analytics SDK through its singleton and judges it by what landed in analytics.jsonl
 * in the data folder. Events and user property changes share that file as separate JSON lines, so
 * the first fixture reads it back from disk and picks out one kind at a time. The tests cover line
 * content, rejected input, the collection switch, session counting across pauses and a
 * half-written last line. A second fixture clears the data folder path, which leaves events
 * nowhere to go.
 */
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "kits/sdk/AnalyticsSdk.h"
#include "tests/kits/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace sdk;

namespace {

class AnalyticsTest : public testing_support::EngineTest {
protected:
    // The lines of one kind: "event", or "user_property" for the property changes.
    std::vector<nlohmann::json> Lines(const char* kind = "event") {
        // Tests call this straight after logging, with no frame run in between, so a record must
        // be readable on disk by the time the SDK call returns. Records come back in file order,
        // which the index checks rely on.
        std::vector<nlohmann::json> out;
        std::ifstream in(DataDir() + "/analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            nlohmann::json j = nlohmann::json::parse(line); // throws on a line that is not whole
            if (j.contains(kind)) out.push_back(std::move(j));
        }
        return out;
    }
    AnalyticsSdk& Sdk() { return AnalyticsSdk::Get(); }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithTypedParametersAndUserProperties) {
    Sdk().SetUserProperty("last_login", "32");
    Sdk().SetUserProperty("app_version", "20028");
    Sdk().LogEvent("mission_complete");
    Sdk().LogEvent("ad_impression_mediation", {{"ad_platform", "mediation"},
                                               {"value", 0.0045},
                                               {"count", 3},
                                               {"note", "quote \" and\nnewline"},
                                               {"bad_utf8", std::string("\xff\xfe")}});
    Sdk().SetUserProperty("app_version", "");
    Sdk().LogEvent("Char01 unlocked");

    // Four property calls in this test give three lines: two first values and one removal. If this
    // repeat were written too, the count below would be four.
    Sdk().SetUserProperty("last_login", "32"); // unchanged: no new line

    const auto properties = Lines("user_property");
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties[0]["user_property"], "last_login");
    EXPECT_EQ(properties[0]["value"], "32");
    EXPECT_EQ(properties[1]["user"]["app_version"], "20028");
    EXPECT_EQ(properties[2]["value"], "") << "a removal is reported too";
    EXPECT_FALSE(properties[2]["user"].contains("app_version"));

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "mission_complete");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[0]["user"]["last_login"], "32");
    EXPECT_EQ(lines[0]["session"], 1);
    EXPECT_TRUE(lines[0]["time"].is_string());

    const auto& p = lines[1]["params"];
    EXPECT_EQ(p["ad_platform"], "mediation");
    EXPECT_TRUE(p["value"].is_number_float());
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0045);
    EXPECT_TRUE(p["count"].is_number_integer());
    EXPECT_EQ(p["note"], "quote \" and\nnewline");
    EXPECT_TRUE(p["bad_utf8"].is_string());
    // Written order has to be checked on the raw text, because nlohmann::json sorts object keys by
    // name when it parses. The substring ends at the newline, so keys of the next event cannot
    // match.
    const std::string raw = *engine::ReadFile(DataDir() + "/analytics.jsonl");
    const size_t at = raw.find("ad_impression_mediation");
    const std::string impression = raw.substr(at, raw.find('\n', at) - at);
    EXPECT_LT(impression.find("\"ad_platform\""), impression.find("\"value\""))
        << "parameters keep the order they were given";
    EXPECT_FALSE(lines[2]["user"].contains("app_version")) << "an empty value removes the property";
    EXPECT_EQ(lines[2]["event"], "Char01 unlocked");
}

TEST_F(AnalyticsTest, BadInputIsDroppedWithALogLine) {
    engine::LogCapture capture;
    Sdk().LogEvent("");
    // A bad parameter does not cost the event. The unnamed one is left out, while NaN, for which
    // JSON has no number, keeps its key and reads back as null.
    Sdk().LogEvent("ok", {{"", 1}, {"nan", std::nan("")}});
    Sdk().SetUserProperty("", "x");
    Sdk().SetSessionTimeoutDuration(-5);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]["params"].contains(""));
    EXPECT_TRUE(lines[0]["params"]["nan"].is_null());
    // Five inputs above are faulty: the empty event name, the empty parameter name, the NaN, the
    // empty property name and the negative timeout.
    EXPECT_GE(capture.Lines().size(), 5u);
    EXPECT_DOUBLE_EQ(Sdk().SessionTimeout(), 30 * 60);
}

TEST_F(AnalyticsTest, CollectionOffWritesNothing) {
    Sdk().SetAnalyticsCollectionEnabled(false);
    Sdk().LogEvent("open_quest");
    EXPECT_TRUE(Lines().empty());
    Sdk().SetAnalyticsCollectionEnabled(true);
    Sdk().LogEvent("open_quest");
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsTest, OnlyTimeInTheBackgroundEndsASession) {
    Sdk().SetSessionTimeoutDuration(60);
    Sdk().LogEvent("a");
    Frames(120 * 60); // two quiet minutes in front of the player
    Sdk().LogEvent("b");
    engine::Application::SetPaused(true);
    // At 60 frames to the second this is 30 seconds away, under the 60 second timeout, so session
    // 1 goes on. The later pause of 61 * 60 frames is 61 seconds, just past the limit, and starts
    // session 2.
    Frames(30 * 60);
    engine::Application::SetPaused(false);
    Sdk().LogEvent("c");
    engine::Application::SetPaused(true);
    Frames(61 * 60);
    engine::Application::SetPaused(false);
    Frames(1);
    Sdk().LogEvent("d");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["session"], 1);
    EXPECT_EQ(lines[2]["session"], 1);
    EXPECT_EQ(lines[3]["session"], 2);
}

TEST_F(AnalyticsTest, LineCutShortByACrashIsClosedBeforeTheNextOne) {
    StopEngine();
    ASSERT_TRUE(
        engine::WriteFileAtomic(DataDir() + "/analytics.jsonl", "{\"event\":\"a\"}\n{\"event\":\"cut sh"));
    StartEngine();
    Sdk().LogEvent("after_crash");
    std::ifstream in(DataDir() + "/analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // The old whole line, the fragment and the new event. Without a newline added first, the new
    // event would be glued to the fragment and lost with it. Lines() cannot be used here, since it
    // throws on the fragment.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "after_crash");
}

class AnalyticsWithoutDataFolderTest : public testing_support::EngineTest {
    void Configure(engine::EngineConfig& c) override { c.dataDir.clear(); }
};

TEST_F(AnalyticsWithoutDataFolderTest, EventsAreDroppedWithOneWarning) {
    engine::LogCapture capture;
    AnalyticsSdk::Get().LogEvent("a");
    AnalyticsSdk::Get().LogEvent("b");
    EXPECT_EQ(capture.Count("no data folder"), 1);
    EXPECT_TRUE(AnalyticsSdk::Get().FilePath().empty());
}

} // namespace
