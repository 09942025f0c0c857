/*
 * Checks which values a recording may hold, how long error messages may grow and which files the
 * recorder agrees to write to. The parsing tests wrap one bad value in otherwise valid text, so a
 * refusal can be tied to that value, and match only a fragment of the message. The file test works
 * on real files in the engine's data folder and uses POSIX pipes and hard links, so it needs a
 * system that has them.
 */
#include "engine/core/AtomicFile.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputScript.h"
#include "tests/support/TestEngine.h"
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The header text must end with a newline, or the frames marker would run into its last line.
// Recording("date 0\n") gives four lines: the format line, date 0, frames and f 0.1.
std::string Recording(const std::string& header, const std::string& frames = "f 0.1\n") {
    return "dropcity-input-recording 1\n" + header + "frames\n" + frames;
}

TEST(RecordingValuesTest, HeaderValuesOutsideWhatASessionCanHoldAreRefused) {
    // Several rows sit just past a limit: 253402300800 is the first second of the year 10000, and
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold. 1e300 is a finite number
    // and must be refused all the same.
    const struct {
        std::string header, frames, says;
    } bad[] = {
        {"date -1\n", "", "date \"-1\" is not a time in seconds from 1970 to 9999"},
        {"date 253402300800\n", "", "from 1970 to 9999"},
        {"date 9223372036854775807\n", "", "from 1970 to 9999"},
        {"date 99999999999999999999\n", "", "from 1970 to 9999"},
        {"start 1e300\n", "", "start \"1e300\" is not a clock reading"},
        {"start inf\n", "", "is not a clock reading"},
        {"", "f 1e300\n", "a frame line is \"f CLOCK\""},
        {"", "f nan\n", "a frame line is \"f CLOCK\""},
        {"seed 18446744073709551616\n", "", "seed \"18446744073709551616\" is not a whole number"},
        {"seed -1\n", "", "is not a whole number"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.header + c.frames);
        std::string error, warning;
        EXPECT_FALSE(InputRecording::Parse(Recording(c.header, c.frames), error, warning));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The edges themselves, and the largest seed a command line can give, read back.
    InputRecording r;
    // 2^64 - 1, and below it the last second of the year 9999 in UTC.
    r.seed = 18446744073709551615u;
    r.date = 253402300799;
    r.startClock = 12.5;
    std::string error, warning;
    // A frame line is appended straight to the header, so FormatHeader has to end with the frames
    // marker.
    auto back = InputRecording::Parse(r.FormatHeader() + "f 13\n", error, warning);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->date, r.date);
    ASSERT_TRUE(InputRecording::Parse(Recording("date 0\n"), error, warning)) << error;
}

TEST(RecordingValuesTest, MessagesQuoteOnlyAShortPrefixOfHugeInput) {
    const std::string huge(1 << 20, 'z');
    std::string manyWords;
    for (int i = 0; i < 100000; ++i)
        manyWords += " w";
    // The huge text stands in turn as a value, a header word and a key name. The last case is long
    // through its 100000 short words, so shortening each word alone would not keep the message
    // small.
    const std::string recordings[] = {
        Recording("date " + huge + "\n"),
        Recording(huge + " 1\n"),
        Recording("", "f 0.1\nkey down " + huge + "\n"),
        Recording("", "f 0.1\nkey down" + manyWords + "\n"),
    };
    for (const auto& text : recordings) {
        std::string error, warning;
        EXPECT_FALSE(InputRecording::Parse(text, error, warning));
        // The printed text is cut too, so that a failure here does not put a megabyte into the
        // log.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
        EXPECT_NE(error.find("recording line"), std::string::npos);
    }
    for (const std::string& script : {huge + " key down w\n", "1 key down " + huge + "\n"}) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(script, error));
        EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
        EXPECT_NE(error.find("input script line 1"), std::string::npos);
    }
}

using RecorderFileTest = testing_support::EngineTest;

TEST_F(RecorderFileTest, OnlyAPlainFileWithOneNameIsWrittenTo) {
    std::string error;
    // A pipe is refused at once rather than waited on.
    const std::string pipe = DataDir() + "/pipe.rec";
    // Opening a pipe for writing normally blocks until something reads from it, so a recorder that
    // simply opened the path would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_FALSE(InputRecorder::Create(pipe, E(), {}, error));
    EXPECT_NE(error.find("pipe.rec"), std::string::npos) << error;

    EXPECT_FALSE(InputRecorder::Create(DataDir(), E(), {}, error));

    // A second name of the save would empty the save with it.
    const std::string save = DataDir() + "/save-copy";
    ASSERT_TRUE(WriteFileAtomic(save, "progress"));
    const std::string link = DataDir() + "/linked.rec";
    // Both names now lead to the same file contents, so truncating linked.rec would truncate the
    // save.
    ASSERT_EQ(::link(save.c_str(), link.c_str()), 0);
    EXPECT_FALSE(InputRecorder::Create(link, E(), {}, error));
    EXPECT_NE(error.find("hard links"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(save), "progress");

    // An earlier recording is replaced whole.
    const std::string old = DataDir() + "/old.rec";
    // The old contents are long, so any tail left behind the new header would make the parse below
    // fail.
    ASSERT_TRUE(WriteFileAtomic(old, std::string(10000, 'o')));
    auto recorder = InputRecorder::Create(old, E(), {}, error);
    ASSERT_TRUE(recorder) << error;
    // The recorder is destroyed before the file is read, so nothing it might still hold is missing
    // from it.
    recorder.reset();
    std::string warning;
    EXPECT_TRUE(InputRecording::Parse(ReadFile(old).value_or(""), error, warning)) << error;
}

} // namespace
