/*
 * Checks files that are appended to up to a size limit. When a line no longer fits, the current
 * file becomes ".1", the former ".1" becomes ".2" and the former ".2" is dropped, so at most three
 * files remain. The first two tests use RotatingFile directly, the other two go through the
 * engine's log, and the results are read back from disk.
 */
#include "engine/core/RotatingFile.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "tests/support/TestEngine.h"
#include <filesystem>
#include <fmt/format.h>
#include <sys/stat.h>

using namespace engine;
using testing_support::EngineTest;

namespace {

namespace fs = std::filesystem;

std::string Text(const std::string& path) {
    return ReadFile(path).value_or("");
}

using RotatingFileTest = EngineTest;

TEST_F(RotatingFileTest, KeepsTheThreeNewestFilesEachWithinItsSize) {
    const std::string path = DataDir() + "/records.jsonl";
    std::string all;
    {
        // The block ends the object's life before the files are measured and read.
        RotatingFile file(path, 100);
        for (int i = 0; i < 60; ++i) {
            const std::string line = fmt::format("line {:03}\n", i); // 9 bytes
            std::string error;
            ASSERT_TRUE(file.Append(line, error)) << error;
            EXPECT_TRUE(error.empty()) << error;
            all += line;
        }
    }
    EXPECT_FALSE(fs::exists(path + ".3"));
    const std::string kept = Text(path + ".2") + Text(path + ".1") + Text(path);
    for (const auto& name : {path, path + ".1", path + ".2"})
        EXPECT_LE(fs::file_size(name), 100u) << name;
    EXPECT_EQ(fs::file_size(path + ".1"), 99u) << "a file fills up to its size, no further";
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(all.substr(all.size() - kept.size()), kept) << "the newest lines, whole and in order";
}

TEST_F(RotatingFileTest, ALastLineCutShortIsEndedAndAPipeIsRefusedAtOnce) {
    const std::string path = DataDir() + "/cut.jsonl";
    ASSERT_TRUE(WriteFileAtomic(path, "{\"a\":1}\n{\"b\""));
    {
        RotatingFile file(path);
        std::string error;
        // The file ends in the middle of a record. Append has to end that line first, or the new
        // record would be glued to the fragment; the fragment itself is kept.
        ASSERT_TRUE(file.Append("{\"c\":3}\n", error));
    }
    EXPECT_EQ(Text(path), "{\"a\":1}\n{\"b\"\n{\"c\":3}\n");

    const std::string pipe = DataDir() + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    RotatingFile file(pipe);
    std::string error;
    EXPECT_FALSE(file.Append("x\n", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(RotatingFileTest, ALogLeftLargeByAnEarlierRunRotatesAtItsFirstLine) {
    StopEngine();
    const std::string log = DataDir() + "/log.txt";
    // With its newline this file is kMaxBytes - 9 bytes long. Nine bytes of room are too few for a
    // log line, so the rotation comes before anything is added and ".1" keeps exactly this size.
    ASSERT_TRUE(WriteFileAtomic(log, std::string(FileRotation::kMaxBytes - 10, 'x') + "\n"));
    ASSERT_TRUE(WriteFileAtomic(log + ".1", "older\n"));
    ASSERT_TRUE(WriteFileAtomic(log + ".2", "oldest\n"));
    StartEngine();
    Log::Info("a line of this run that does not fit");
    EXPECT_EQ(fs::file_size(log + ".1"), FileRotation::kMaxBytes - 9);
    EXPECT_EQ(Text(log + ".2"), "older\n");
    EXPECT_FALSE(fs::exists(log + ".3"));
    EXPECT_NE(Text(log).find("a line of this run"), std::string::npos);
}

TEST_F(RotatingFileTest, TheLogRotatesAsItWritesAndCutsHugeLines) {
    const std::string path = DataDir() + "/small.log";
    E().GetLog().OpenFile(path, 4096);
    // Each line has at least 24 characters, so more than 24000 bytes pass through three files of
    // 4096 and several rotations must happen.
    for (int i = 0; i < 1000; ++i)
        Log::Info("line {} of a long session", i);
    EXPECT_FALSE(fs::exists(path + ".3"));
    EXPECT_LE(fs::file_size(path), 4096u);
    EXPECT_NE(Text(path).find("line 999 of"), std::string::npos);

    Log::Warning("key {}", std::string(1 << 20, 'k'));
    const std::string tail = Text(path);
    EXPECT_LT(tail.size(), 2 * Log::kMaxMessage);
    // The count is of the uncut message: 2^20 = 1048576 letters plus the 4 characters of "key ".
    EXPECT_NE(tail.find("1048580 characters in all"), std::string::npos);
}

} // namespace
