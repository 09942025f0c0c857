/*
 * Exercises how preferences are loaded, kept and written, by placing chosen text, a folder or a
 * pipe at prefs.json and then reading both the Prefs values and the files on disk. Loading happens
 * as the engine starts, so a test that wants its content loaded stops the engine, changes the file
 * and starts it again. Changes made through Prefs reach the disk at the end of a frame or at
 * shutdown, hence the Frames calls before the file is read.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "tests/support/TestEngine.h"
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using namespace engine;
using nlohmann::json;
using testing_support::EngineTest;

namespace {

namespace fs = std::filesystem;

class PrefsFileTest : public EngineTest {
protected:
    std::string PrefsPath() { return DataDir() + "/prefs.json"; }
    // Restarts the engine on `text` as the preferences file.
    void StartOn(const std::string& text) {
        // The stop comes first because shutdown may still write unsaved changes, which would
        // replace the text if it were already in place.
        StopEngine();
        ASSERT_TRUE(WriteFileAtomic(PrefsPath(), text));
        StartEngine();
    }
    // A file that cannot be read stands as the JSON value null; parsing an empty text would throw
    // instead.
    json FileJson() { return json::parse(ReadFile(PrefsPath()).value_or("null")); }
};

TEST_F(PrefsFileTest, OddValuesAreClampedOrKeptAndSurviveTheNextSave) {
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1. 18446744073709551615 is 2^64
    // - 1 and does not fit a signed 64-bit integer either. 1e300 is finite as a double but far
    // beyond the range of a float.
    const json original = json::parse(R"({
        "over": 4294967297, "under": -4294967297, "unsigned": 18446744073709551615,
        "far": 1e300, "farBelow": -1e300, "tenth": 0.1, "plain": 7, "name": "x",
        "list": [1, [2, {"k": false}]], "flag": true, "nested": {"a": {"b": 1}}, "none": null
    })");
    StartOn(original.dump());
    Prefs& p = Prefs::Shared();
    EXPECT_EQ(p.GetInt("over"), INT_MAX) << "4294967297 must not wrap to 1";
    EXPECT_EQ(p.GetInt("under"), INT_MIN);
    EXPECT_EQ(p.GetInt("unsigned"), INT_MAX);
    EXPECT_EQ(p.GetFloat("far"), std::numeric_limits<float>::max()) << "not infinity";
    EXPECT_EQ(p.GetFloat("farBelow"), -std::numeric_limits<float>::max());
    EXPECT_EQ(p.GetInt("plain"), 7);
    EXPECT_TRUE(p.HasKey("list"));
    EXPECT_EQ(p.GetInt("flag", 3), 3) << "a kind the store does not read gives the default";

    // Changing one key brings a write of the whole file, which shows what becomes of the keys
    // nobody touched.
    p.SetInt("plain", 8);
    Frames(1);
    const json written = FileJson();
    for (const char* kept : {"list", "flag", "nested", "none", "name"})
        EXPECT_EQ(written[kept], original[kept]) << kept << " is written back as it was";
    // The clamped value is what goes to disk: after this save the file holds 2147483647 and the
    // larger number is gone.
    EXPECT_EQ(written["over"], INT_MAX);
    EXPECT_EQ(written["far"].get<float>(), std::numeric_limits<float>::max());
    // Widening 0.1f to a double gives about 0.100000001, so this equality holds only if the float
    // was written as the short text 0.1.
    EXPECT_EQ(written["tenth"].get<double>(), 0.1) << "a float is written in its shortest form";
    EXPECT_EQ(written["plain"], 8);

    RestartEngine();
    EXPECT_EQ(Prefs::Shared().GetInt("over"), INT_MAX);
    EXPECT_FLOAT_EQ(Prefs::Shared().GetFloat("tenth"), 0.1f);
    Prefs::Shared().SetInt("plain", 9);
    Frames(1);
    EXPECT_EQ(FileJson()["nested"], original["nested"]) << "kept through a second load and save";
}

TEST_F(PrefsFileTest, EachClampOrKeptValueIsLoggedByName) {
    StopEngine();
    ASSERT_TRUE(WriteFileAtomic(PrefsPath(), R"({"over": 4294967297, "far": 1e300, "flag": true, "ok": 1})"));
    // The load happens as the engine starts, so its lines are read from the log file.
    StartEngine();
    StopEngine();
    const std::string text = ReadFile(DataDir() + "/log.txt").value_or("");
    // The line quotes the number as it stood in the file, not the value it was clamped to.
    EXPECT_NE(text.find("\"over\" is 4294967297"), std::string::npos) << text;
    EXPECT_NE(text.find("\"far\" is 1e+300"), std::string::npos) << text;
    EXPECT_NE(text.find("\"flag\" holds a boolean"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"ok\""), std::string::npos) << "a good value is not mentioned";
    StartEngine();
}

TEST_F(PrefsFileTest, ValuesJsonCannotHoldNeitherVanishNorStopTheWrite) {
    LogCapture log;
    Prefs& p = Prefs::Shared();
    // Stored first so that the two refused values have something to leave in place. 0.5 is exact
    // in binary, so the comparisons can use plain equality.
    p.SetFloat("volume", 0.5f);
    p.SetFloat("volume", std::numeric_limits<float>::infinity());
    p.SetFloat("volume", std::nanf(""));
    EXPECT_EQ(p.GetFloat("volume"), 0.5f) << "not written back as null";
    // One line for infinity and one for NaN.
    EXPECT_EQ(log.Count("only finite numbers"), 2);
    // Bytes that are not UTF-8 made the writer throw at the end of the frame.
    p.SetString("name", "caf\xe9");
    Frames(1);
    EXPECT_FALSE(p.IsDirty());
    RestartEngine();
    EXPECT_EQ(Prefs::Shared().GetFloat("volume"), 0.5f);
    // The byte E9 announces a three-byte UTF-8 sequence, but the string ends there. It is replaced
    // by U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_EQ(Prefs::Shared().GetString("name"), "caf\xef\xbf\xbd") << "a replacement character";
}

TEST_F(PrefsFileTest, BadFilesAreKeptAsideNumberedTenNewest) {
    // Each start meets another bad file; none may replace one kept before it.
    std::vector<std::string> bad = {"{ not json", "[1, 2]", "", "\"text\"",
                                    "{\"k\":" + std::string(100, '[') + std::string(100, ']') + "}"};
    // Fills the list up to twelve: the five entries above and then "garbage 0" to "garbage 6".
    // That is two more than the number of files kept aside, so the oldest ones have to go.
    for (int i = 0; bad.size() < 12; ++i)
        bad.push_back("garbage " + std::to_string(i));
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        StartOn(bad[i]);
        // This matters for the fifth entry, which is well-formed JSON and does hold "k", but with
        // arrays nested 100 deep. It must be refused like the others.
        EXPECT_FALSE(Prefs::Shared().HasKey("k"));
        // The first bad file gets the bare suffix and later ones get rising numbers, so round 11
        // ends in ".corrupt.11". Numbers of deleted files are not used again.
        const std::string aside =
            i == 0 ? PrefsPath() + ".corrupt" : PrefsPath() + ".corrupt." + std::to_string(i);
        EXPECT_EQ(ReadFile(aside), bad[i]);
        StopEngine();
        const std::string log = ReadFile(DataDir() + "/log.txt").value_or("");
        EXPECT_NE(log.find("kept aside as " + aside + ","), std::string::npos)
            << "the line names where it went";
        StartEngine();
    }
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(DataDir()))
        kept += entry.path().filename().string().starts_with("prefs.json.corrupt");
    // Twelve files were set aside, as ".corrupt" and ".corrupt.1" to ".corrupt.11". The ten newest
    // are 2 to 11, so the bare name and number 1 are gone.
    EXPECT_EQ(kept, 10);
    EXPECT_FALSE(fs::exists(PrefsPath() + ".corrupt")) << "the oldest went first";
    EXPECT_FALSE(fs::exists(PrefsPath() + ".corrupt.1"));
    EXPECT_EQ(ReadFile(PrefsPath() + ".corrupt.11"), bad[11]);
}

TEST_F(PrefsFileTest, AFolderOrPipeInPlaceOfTheFileIsSetAsideWithoutWaiting) {
    StopEngine();
    // Makes prefs.json itself a folder with something in it, so that finding "inside" later proves
    // the folder was moved whole.
    fs::create_directories(PrefsPath() + "/inside");
    StartEngine();
    Prefs::Shared().SetInt("music", 1);
    Frames(1);
    EXPECT_TRUE(fs::is_directory(PrefsPath() + ".corrupt/inside")) << "kept, not emptied";
    StopEngine();
    // The frame above wrote a regular prefs.json holding "music". It has to make way for the pipe,
    // and with it goes the only stored copy of that key.
    fs::remove(PrefsPath());
    ASSERT_EQ(::mkfifo(PrefsPath().c_str(), 0644), 0);
    StartEngine(); // a pipe would block a plain open for ever
    // The folder already holds the bare ".corrupt" name, so the pipe gets the next one.
    EXPECT_TRUE(fs::is_fifo(PrefsPath() + ".corrupt.1"));
    EXPECT_FALSE(Prefs::Shared().HasKey("music"));
}

TEST_F(PrefsFileTest, AFailedWriteStaysDirtyAndIsRetriedWithoutFloodingTheLog) {
    Prefs& p = Prefs::Shared();
    p.SetInt("music", 0);
    // Gets a first successful write done, so that the failures below concern only the later
    // change.
    Frames(1);
    // A folder in the file's place makes every replacing rename fail, whoever runs the test.
    fs::remove(PrefsPath());
    fs::create_directories(PrefsPath() + "/blocker");
    LogCapture log;
    p.SetInt("music", 1);
    Frames(1);
    EXPECT_TRUE(p.IsDirty()) << "the change is not forgotten";
    Frames(200);
    EXPECT_TRUE(p.IsDirty());
    // 201 frames have passed since the change. A try in each frame would log about 201 lines,
    // while no retry at all would log one; the bounds of 5 and 10 exclude both.
    EXPECT_LE(log.Count("cannot replace"), 10) << "tries are spaced out";
    EXPECT_GE(log.Count("cannot replace"), 5);

    fs::remove_all(PrefsPath());
    // The number of frames must exceed the longest gap between tries reached so far, or the write
    // would still be pending here.
    Frames(300); // the next try, with no further change
    EXPECT_FALSE(p.IsDirty());
    EXPECT_EQ(FileJson()["music"], 1);
    EXPECT_TRUE(log.Contains("preferences written to"));
}

TEST_F(PrefsFileTest, AChangeLeftUnwrittenAtShutdownGetsALastTry) {
    Prefs& p = Prefs::Shared();
    fs::create_directories(PrefsPath() + "/blocker");
    p.SetInt("music", 1);
    Frames(40); // several failures: the next save point would be skipped
    // No frame runs between clearing the way and stopping the engine, so only the shutdown itself
    // can write the change.
    fs::remove_all(PrefsPath());
    StopEngine();
    EXPECT_EQ(FileJson()["music"], 1);
    StartEngine();
}

} // namespace
