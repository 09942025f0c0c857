/*
 * Checks how the SDK's local files behave at their limits: record files that rotate by size or
 * cannot be written, and settings files that must be refused. The cases use real files, folders
 * and a pipe in the test's data folder, and refusals are recognised by their log text.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "kits/sdk/JsonLinesFile.h"
#include "kits/sdk/SdkSettings.h"
#include "tests/support/TestEngine.h"
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

using namespace sdk;
using testing_support::EngineTest;

namespace {

namespace fs = std::filesystem;

using LocalFilesTest = EngineTest;

TEST_F(LocalFilesTest, RecordsRotateKeepingThreeFilesOfWholeLines) {
    const std::string path = DataDir() + "/analytics.jsonl";
    {
        JsonLinesFile file(path, 256);
        // A record with its newline takes 23 to 25 bytes, so a 256 byte file holds about ten. 200
        // records therefore force many rotations, and the early ones are gone by the end.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(file.Append(fmt::format(R"({{"event":"tick","n":{}}})", i)));
    }
    EXPECT_FALSE(fs::exists(path + ".3"));
    int last = -1;
    // Oldest file first, so the numbers must run on across file borders.
    for (const auto& name : {path + ".2", path + ".1", path}) {
        EXPECT_LE(fs::file_size(name), 256u);
        std::istringstream lines(engine::ReadFile(name).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            const auto record = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(record.is_discarded()) << line;
            // The first surviving number is not known in advance, so it is compared with itself
            // and sets the start; later ones must be exactly one higher.
            EXPECT_EQ(record["n"].get<int>(), last < 0 ? record["n"].get<int>() : last + 1)
                << "in order, none lost";
            last = record["n"].get<int>();
        }
    }
    EXPECT_EQ(last, 199);
}

TEST_F(LocalFilesTest, AFailingRecordFileIsReportedOnceAStreak) {
    const std::string path = DataDir() + "/attribution.jsonl";
    // A folder at the file's own path makes appending fail. Removing it later lets the same object
    // recover.
    fs::create_directories(path);
    engine::LogCapture log;
    JsonLinesFile file(path);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(file.Append("{}"));
    EXPECT_EQ(log.Count("attribution.jsonl"), 1);
    fs::remove(path);
    EXPECT_TRUE(file.Append("{}"));
    EXPECT_EQ(engine::ReadFile(path), "{}\n");
}

TEST_F(LocalFilesTest, SettingsThatCannotBeReadSafelyAreRefusedWithTheReason) {
    const std::string dir = DataDir() + "/settings-folder.json";
    fs::create_directories(dir);
    const std::string pipe = DataDir() + "/settings-pipe.json";
    // Opening a pipe for reading normally waits for a writer, and none exists here, so a loader
    // that just opened it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string deep = DataDir() + "/settings-deep.json";
    ASSERT_TRUE(engine::WriteFileAtomic(deep, "{\"mediation\":" + std::string(100000, '[') +
                                                  std::string(100000, ']') + "}"));
    const std::string big = DataDir() + "/settings-big.json";
    ASSERT_TRUE(engine::WriteFileAtomic(big, std::string(engine::FileCap::kSettings + 1, ' ')));
    const struct {
        std::string path, reason;
    } cases[] = {
        {dir, "is a folder"},
        {pipe, "is not a regular file"},
        {deep, "nests deeper than"},
        {big, "more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        EXPECT_FALSE(SdkSettings::Load(c.path));
        EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines().back());
    }
}

} // namespace
