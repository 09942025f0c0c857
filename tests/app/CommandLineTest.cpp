/*
 * Checks how command-line words become options or an error text. Most tests pass an argument list
 * through Parse and look at the error or the options, while the last one starts the built program
 * through the shell to see its exit code. Each test gets a temporary folder with a data folder and
 * one small save in it, which the refusal cases aim at.
 */
#include "app/CommandLine.h"
#include "engine/core/AtomicFile.h"
#include "tests/support/TestEngine.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The pointers in argv lead straight into the strings of args, so the program name goes in first:
// inserting it later would move the strings and leave the pointers stale.
app::ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "dropcity");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return app::ParseCommandLine(int(argv.size()), argv.data());
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::MakeTempDir("dc-cli");
        data = dir + "/data";
        fs::create_directories(data + "/Save");
        ASSERT_TRUE(engine::WriteFileAtomic(data + "/Save/save", "progress"));
    }
    std::string dir, data;
};

TEST_F(CommandLineTest, BadValuesAreRefusedWithAMessageNamingThem) {
    // A second name for the data folder: recording to alias/Save/save must be refused by where the
    // path leads, not by how it is spelled.
    fs::create_symlink(data, dir + "/alias");
    ASSERT_TRUE(engine::WriteFileAtomic(dir + "/plain-file", "x"));
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--run-for", "inf"}, "--run-for: not a number of seconds from 0 to 1000000000: 'inf'"},
        {{"--run-for", "nan"}, "'nan'"},
        {{"--run-for", "-1"}, "'-1'"},
        {{"--run-for", "1e400"}, "'1e400'"},
        {{"--run-for", "1e300"}, "'1e300'"},
        {{"--run-for", "ten"}, "'ten'"},
        {{"--run-for", ""}, "--run-for: not a number of seconds"},
        {{"--run-for"}, "--run-for needs a value"},
        {{"--seed", "-1"}, "--seed: not a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: not a whole number"},
        {{"--frames", "1.5"}, "--frames: not a frame count"},
        {{"--width", "8"}, "--width: not a size"},
        {{"--ads", "maybe"}, "--ads: unknown value 'maybe'"},
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--data-dir", ""}, "--data-dir: the path is empty"},
        {{"--data-dir", dir + "/plain-file"}, "is not a folder"},
        {{"--record", ""}, "--record: the path is empty"},
        {{"--replay", ""}, "--replay: the path is empty"},
        {{"--record", data + "/Save/save"}, "inside the data folder"},
        {{"--record", data + "/prefs.json"}, "inside the data folder"},
        {{"--record", data + "/log.txt"}, "inside the data folder"},
        {{"--record", data + "/analytics.jsonl"}, "inside the data folder"},
        {{"--record", data}, "inside the data folder"},
        {{"--record", data + "/../data/Save/../prefs.json"}, "inside the data folder"},
        {{"--record", dir + "/alias/Save/save"}, "inside the data folder"},
        {{"--screenshot", data + "/Save/save"}, "--screenshot: "},
        {{"--record", dir + "/a.rec", "--replay", dir + "/./a.rec"}, "is the file read as input"},
        {{"--record", dir + "/a.rec", "--input-script", dir + "/a.rec"}, "is the file read as input"},
    };
    // The case's words follow a sound --data-dir, so a case with its own --data-dir gives the flag
    // twice and expects the second value to be judged. No says text is empty, so an accepted
    // command line fails here too.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const app::ParseResult r = Parse(args);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

TEST_F(CommandLineTest, LongValuesAreQuotedByAShortPrefix) {
    // About a million letters. An error quoting them whole would break the limit of 300
    // characters, and the failure message is cut for the same reason.
    const std::string huge(1 << 20, 'k');
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--" + huge},
                                                 {"--seed", huge},
                                                 {"--run-for", huge},
                                                 {"--consent", huge},
                                                 {"--record", huge}}) {
        const app::ParseResult r = Parse(args);
        EXPECT_FALSE(r.error.empty());
        EXPECT_LT(r.error.size(), 300u) << r.error.substr(0, 300);
    }
}

TEST_F(CommandLineTest, SoundValuesAreTaken) {
    const app::ParseResult r = Parse({"--data-dir", data, "--run-for", "0", "--record", dir + "/session.rec",
                                      "--seed", "18446744073709551615", "--replay", dir + "/other.rec"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.runFor, 0.0);
    // This is 2^64 - 1, the largest 64-bit unsigned value; the refusal test has the next number
    // up.
    EXPECT_EQ(r.options.seed, 18446744073709551615u);
    EXPECT_EQ(Parse({"--data-dir", data, "--run-for", "2.5"}).options.runFor, 2.5);
    EXPECT_EQ(Parse({"--data-dir", data + "-elsewhere", "--record", data + "-elsewhere.rec"}).error, "")
        << "a name that merely begins like the folder is outside it";
}

TEST_F(CommandLineTest, TheGameExitsWithCodeTwoAndLeavesTheSaveAlone) {
    // The second case aims the recording at the save itself, so opening the output before checking
    // its path would already have emptied the file.
    for (const std::string& args : {std::string("--run-for inf"), "--record " + data + "/Save/save"}) {
        SCOPED_TRACE(args);
        const std::string command =
            std::string(DC_DROPCITY_BIN) + " --headless --data-dir " + data + " " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, and WEXITSTATUS has a meaning only once WIFEXITED
        // holds.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(engine::ReadFile(data + "/Save/save"), "progress");
    }
}

} // namespace
