// The save file as a player's device holds it over time: members damaged one by one, files
// cut short or replaced by garbage, the backup of the last good save, leftovers of crashes.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraStageManager.h"
#include "tests/game/core/GameTest.h"
#include <algorithm>
#include <climits>
#include <filesystem>

using namespace engine;
using game::ExtraDataManager;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The first Profile() call after a Restart() reads the save from disk. Tests therefore put their
// files and prefs in place first and touch the profile last.
class SavePathTest : public testing_support::GameTest {
protected:
    ExtraDataManager& Profile() { return ExtraDataManager::Instance(); }
    // Boot, main menu, a tap on play, into the city.
    void Play() {
        // A failed ASSERT in this helper returns from Play() only; the calling test carries on
        // with its next line.
        E().GetScenes().LoadScene(0);
        ASSERT_TRUE(RunUntilTappable("PlayButton"));
        ASSERT_TRUE(TapUI("PlayButton"));
        E().RunFor(16);
        ASSERT_EQ(E().GetScenes().ActiveSceneName(), "City");
    }
    // Call it after Restart() and before the first Profile(), so the profile finds today's date
    // already stored when it loads.
    void TodayIsTheGemDay() { Prefs::Shared().SetString("GemDate", FormatShortDate(Time::Today())); }
    // Every member valid and in the form the game writes it.
    static Json Good() {
        // Values differ from the defaults where a lost member should show, such as health 80.0
        // against 100.0 and Char02 against Char00. In nlohmann brace lists, pairs that start with
        // a string form an object, and one more brace level makes an array around it: itemList is
        // an array holding one object.
        return Json{{"health", 80.0},
                    {"gem", 40},
                    {"money", 500},
                    {"lastMap", "City"},
                    {"modelID", "Char02"},
                    {"itemList", {{{"id", 3}, {"count", 2}}}},
                    {"adjoinPointCurrency", {{{"point1", "City"}, {"point2", "Harbour"}, {"value", 30}}}},
                    {"gemInMap", {{"City", {1, 2, 3}}}},
                    {"modelStatus", Json::array()},
                    {"unlockProgressDict", {{"Char03", 2}}},
                    {"currentWeaponSkin", {{"Pistol", "PistolNeon"}, {"Rifle", nullptr}}},
                    {"currentDailyQuests",
                     {{{"trackingStat", "GEM_COLLECTED"},
                       {"description", "Collect 5 gems"},
                       {"requiredAmount", 5},
                       {"moneyReward", 0},
                       {"gemReward", 10},
                       {"claimed", true}}}}};
    }
    std::string Backup() { return SavePath() + ".bak"; }
    void WriteBackup(const Json& j) { ASSERT_TRUE(WriteFileAtomic(Backup(), j.dump(2))); }
    // The files set aside, oldest first, and what each holds.
    std::vector<std::pair<std::string, std::string>> Kept() {
        // The number comes first in the pair so that sorting follows age; the plain name has no
        // number and counts as 0.
        std::vector<std::pair<long, std::string>> found;
        for (auto& entry : fs::directory_iterator(DataDir() + "/Save")) {
            const std::string name = entry.path().filename().string();
            if (name == "save.corrupt") found.emplace_back(0, name);
            // "save.corrupt." is 13 characters long, so "save.corrupt.13" yields 13. Comparing
            // numbers puts 9 before 10, which comparing names would not.
            if (name.rfind("save.corrupt.", 0) == 0) found.emplace_back(std::stol(name.substr(13)), name);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& [n, name] : found)
            out.emplace_back(name, ReadFile(DataDir() + "/Save/" + name).value_or("<unreadable>"));
        return out;
    }
};

TEST_F(SavePathTest, OneWrongMemberTakesItsDefaultWithALogLineAndEveryOtherMemberIsKept) {
    // One damaged member: found goes into the file, readAs is what the next save must hold, and
    // logged tells whether the damage earns a log line.
    struct Case {
        const char* member;
        Json found;
        Json readAs;
        bool logged = true;
    };
    // A whole number written as 100.0 is accepted silently, while 1.5 is cut to 1 and logged.
    // Numbers out of range go to the nearest limit: 1e10 becomes INT_MAX, and 1e300 the largest
    // float. A wrong type gives the default. Inside lists the damage stays local: in gemInMap,
    // City keeps 3 once and reads 4.0 as 4, while "a", -2 and 4.5 add nothing and Yard is dropped
    // because 9 is no list. A quest's claimed must be a boolean, so 1 reads as false.
    const Case cases[] = {
        {"money", 100.0, 100, false},
        {"money", "100", 0},
        {"money", 1e10, INT_MAX},
        {"money", -1e10, INT_MIN},
        {"money", 3000000000u, INT_MAX},
        {"gem", "7", 0},
        {"gem", 1.5, 1},
        {"health", "full", 100.0},
        {"health", 1e300, 3.4028234663852886e38},
        {"lastMap", 5, ""},
        {"modelID", 7, "Char00"},
        {"itemList", {{"id", 1}}, Json::array()},
        {"itemList", {{{"id", 1}, {"count", "two"}}, 5}, {{{"id", 1}, {"count", 0}}}},
        {"adjoinPointCurrency",
         {{{"point1", "A"}, {"point2", 2}, {"value", 1e12}}},
         {{{"point1", "A"}, {"point2", ""}, {"value", INT_MAX}}}},
        {"gemInMap", "none", Json::object()},
        {"gemInMap", {{"City", {"a", 3, 3, -2, 4.0, 4.5}}, {"Yard", 9}}, {{"City", {3, 4}}}},
        {"unlockProgressDict", {{"Char01", "x"}, {"Char03", 2.0}}, {{"Char03", 2}}},
        {"currentWeaponSkin",
         {{"Pistol", 5}, {"Rifle", "RifleClassic"}},
         {{"Pistol", nullptr}, {"Rifle", "RifleClassic"}}},
        {"currentDailyQuests",
         {{{"requiredAmount", 3}, {"claimed", 1}}, "quest"},
         {{{"trackingStat", ""},
           {"description", ""},
           {"requiredAmount", 3},
           {"moneyReward", 0},
           {"gemReward", 0},
           {"claimed", false}}}},
        {"modelStatus", {1, "x"}, Json::array(), false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.member) + " = " + c.found.dump();
        // Each case gets a fresh engine, so the profile loads this case's file and not the state
        // of the case before.
        Restart();
        TodayIsTheGemDay();
        Json file = Good();
        file[c.member] = c.found;
        WriteSave(file);
        LogCapture log;
        ExtraDataManager& p = Profile();
        // Saving straight after loading writes out what was understood, so one comparison covers
        // every member, the damaged one and its neighbours.
        ASSERT_TRUE(p.SaveGame()) << name;
        Json expected = Good();
        expected[c.member] = c.readAs;
        // Going through text gives a plain Json to compare with, whatever type ReadSave() returns.
        EXPECT_EQ(Json::parse(ReadSave().dump()), expected) << name;
        // The search text has an opening quote but no closing one, so it also matches a longer
        // path that begins with the member. Several bad elements in one member must still give a
        // single match.
        EXPECT_EQ(log.Count("\"" + std::string(c.member)), c.logged ? 1 : 0) << name;
        EXPECT_TRUE(Kept().empty()) << name << ": nothing is set aside";
    }
    Restart();
    TodayIsTheGemDay();
    Json file = Good();
    // Two members differ from the usual form at once: money is accepted as 100, gem falls to 0,
    // and neither affects the other or the rest.
    file["money"] = 100.0;
    file["gem"] = "7";
    WriteSave(file);
    LogCapture log;
    EXPECT_EQ(Profile().Money(), 100);
    EXPECT_EQ(Profile().Gem(), 0);
    EXPECT_EQ(Profile().CurrentModelID(), "Char02");
    EXPECT_EQ(Profile().GetUnlockStatus("Char03"), 2);
    EXPECT_EQ(Profile().currentDailyQuests.size(), 1u);
    ASSERT_EQ(log.Count("\"gem\""), 1);
    EXPECT_TRUE(log.Contains("\"gem\" holds the text \"7\", not a number; read as 0"));

    // A file without its health member costs no death penalty.
    Restart();
    TodayIsTheGemDay();
    Json healthless = Good();
    healthless.erase("health");
    healthless["money"] = 25001;
    WriteSave(healthless);
    EXPECT_EQ(Profile().Money(), 25001);
}

TEST_F(SavePathTest, OnlyAFileThatIsNotAJsonObjectIsSetAsideAndNoneIsLost) {
    // The list mixes text that does not parse with valid JSON that is still refused: an array, a
    // string, an object holding 100 nested arrays, and 5 MiB of spaces before an empty object.
    const std::string cases[] = {
        "this is not a save file",
        "",
        R"({"health": 100, "money": 50)",
        "[1, 2, 3]",
        "\"money\"",
        "{\"k\":" + std::string(100, '[') + std::string(100, ']') + "}",
        std::string(5 << 20, ' ') + "{}", // larger than a save can be
    };
    // Held in memory only, as a marker: if a broken file changed the profile, 321 would be gone.
    Profile().SetMoney(321);
    std::vector<std::string> written;
    for (int round = 0; round < 2; ++round)
        for (const std::string& text : cases) {
            // A short label keeps the 5 MiB case out of the failure messages.
            const std::string name = text.substr(0, 24);
            WriteSave(text);
            written.push_back(text);
            LogCapture log;
            Profile().LoadGame(false);
            EXPECT_EQ(Profile().Money(), 321) << name << ": nothing is taken from a broken file";
            EXPECT_TRUE(log.Contains("save.corrupt")) << name;
            EXPECT_TRUE(log.Contains("the profile starts new")) << name;
            // Setting aside moves the file away, so the save path is free afterwards.
            EXPECT_FALSE(fs::exists(SavePath())) << name;
        }
    const auto kept = Kept();
    // Two rounds of seven cases write 14 files, named save.corrupt and then .1 to .13. The four
    // oldest go, which leaves .4 to .13, and kept[0] must match written[14 - 10 + 0], the fifth
    // text. Numbers are not reused after the old files are removed.
    ASSERT_EQ(kept.size(), 10u) << "the ten newest";
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].second, written[written.size() - 10 + i]) << kept[i].first;
    EXPECT_EQ(kept.back().first, "save.corrupt.13");
}

TEST_F(SavePathTest, TwoGarbageFilesInARowAreBothKept) {
    // Wrapped in std::string so that it lands in the file as raw text and not as a JSON value.
    WriteSave(std::string("\x01\x02 garbage {"));
    Play();
    EXPECT_EQ(ReadSave()["money"], 0);
    Restart();
    // Overwrites the good save that the first Play() left. The name save.corrupt is already taken,
    // so this text must go to save.corrupt.1.
    WriteSave(std::string("second garbage"));
    Play();
    EXPECT_EQ(Kept(), (std::vector<std::pair<std::string, std::string>>{
                          {"save.corrupt", "\x01\x02 garbage {"}, {"save.corrupt.1", "second garbage"}}));
    EXPECT_TRUE(ReadSave().is_object());
}

TEST_F(SavePathTest, EverySaveKeepsTheGoodFileItReplacesAsTheBackup) {
    ExtraDataManager& p = Profile();
    p.SetMoney(1);
    ASSERT_TRUE(p.SaveGame());
    EXPECT_FALSE(fs::exists(Backup())) << "nothing to keep yet";
    // The backup trails by one save: this one moves the file with money 1 to the backup and writes
    // money 2.
    p.SetMoney(2);
    ASSERT_TRUE(p.SaveGame());
    EXPECT_EQ(Json::parse(*ReadFile(Backup()))["money"], 1);
    EXPECT_EQ(ReadSave()["money"], 2);

    // A file put in its place behind the profile's back is read before it is kept: garbage is
    // set aside, never made the backup.
    WriteSave(std::string("garbage"));
    p.SetMoney(3);
    ASSERT_TRUE(p.SaveGame());
    EXPECT_EQ(ReadSave()["money"], 3);
    // Still 1, not 2: the file with money 2 was overwritten by the garbage, and garbage does not
    // replace an older good backup.
    EXPECT_EQ(Json::parse(*ReadFile(Backup()))["money"], 1);
    EXPECT_EQ(Kept(), (std::vector<std::pair<std::string, std::string>>{{"save.corrupt", "garbage"}}));
    // Only two members, yet it is a JSON object and therefore counts as readable.
    WriteSave(Json{{"health", 90.0}, {"money", 40}});
    p.SetMoney(4);
    ASSERT_TRUE(p.SaveGame());
    EXPECT_EQ(Json::parse(*ReadFile(Backup()))["money"], 40) << "a readable one is kept";
}

TEST_F(SavePathTest, ATruncatedSaveBesideAGoodBackupLoadsTheBackup) {
    Json backup = Good();
    backup["money"] = 700;
    WriteBackup(backup);
    // Cut inside the modelID text, after a complete money of 9. Loading 700 shows that nothing
    // before the cut is used.
    const std::string truncated = R"({"health": 100, "money": 9, "gem": 4, "modelID": "Ch)";
    WriteSave(truncated);
    LogCapture log;
    Play();
    EXPECT_EQ(Profile().Money(), 700);
    EXPECT_EQ(Profile().CurrentModelID(), "Char02");
    EXPECT_TRUE(log.Contains("loaded the last good save from " + Backup()));
    EXPECT_EQ(Kept(), (std::vector<std::pair<std::string, std::string>>{{"save.corrupt", truncated}}));
    EXPECT_EQ(ReadSave()["money"], 700) << "the city saved the backup's profile";

    // A missing save comes back from the backup too; with neither readable the profile is new.
    Restart();
    fs::remove(SavePath());
    EXPECT_EQ(Profile().Money(), 700);
    Restart();
    WriteSave(std::string("{"));
    // Valid JSON but not an object, so the backup is refused by the same rule as the save itself.
    ASSERT_TRUE(WriteFileAtomic(Backup(), "[]"));
    LogCapture second;
    EXPECT_EQ(Profile().Money(), 0);
    EXPECT_TRUE(second.Contains("the profile starts new"));
    // The three are the truncated save from the first part, the "{" and the "[]".
    EXPECT_EQ(Kept().size(), 3u) << "the backup that could not be read is kept too";
    EXPECT_FALSE(fs::exists(Backup()));
}

TEST_F(SavePathTest, LeftoversOfAnInterruptedWriteBlockNothing) {
    // A folder that merely shares the temporary file's name, with content inside, so clearing
    // leftovers must not remove it.
    fs::create_directories(DataDir() + "/Save/save.tmp/inside");
    ASSERT_TRUE(WriteFileAtomic(DataDir() + "/Save/save.tmp.4242.0", "half a sa"));
    fs::create_directories(SavePath()); // a folder where the save should be
    LogCapture log;
    Play();
    EXPECT_TRUE(ReadSave().is_object());
    EXPECT_FALSE(fs::exists(DataDir() + "/Save/save.tmp.4242.0")) << "a crash's temporary file is cleared";
    EXPECT_TRUE(fs::is_directory(DataDir() + "/Save/save.tmp/inside")) << "what is not ours is left alone";
    // The folder at the save path is moved aside whole, just as a broken file would be, which
    // frees the path for a real save.
    EXPECT_TRUE(fs::is_directory(DataDir() + "/Save/save.corrupt"));
    EXPECT_TRUE(log.Contains("is a folder"));
    Profile().SetMoney(5);
    // Saving twice also covers replacing a file this profile has just written, with the odd
    // folders still around.
    ASSERT_TRUE(Profile().SaveGame());
    ASSERT_TRUE(Profile().SaveGame());
    EXPECT_EQ(ReadSave()["money"], 5);
}

} // namespace
