/*
 * Runs the player profile against a real save file, Prefs and a simulated clock. The first
 * Profile() call creates the manager and loads the file, so a test that needs a given save writes
 * it before that call or calls LoadGame again. SaveGame and LoadGame carry the profile to and from
 * JSON, and several tests clear the fields in memory between the two so that only the file can
 * restore them. Rules applied while loading, such as the death penalty and the daily gem reset,
 * must give the same answer when the same file is loaded twice.
 */
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraResourceManager.h"
#include "tests/game/core/GameTest.h"
#include <climits>
#include <filesystem>

using namespace engine;
using game::ExtraDataManager;
using game::WeaponSkinType;
using Json = nlohmann::json;

namespace {

class ProfileTest : public testing_support::GameTest {
protected:
    ExtraDataManager& Profile() { return ExtraDataManager::Instance(); }
    // Zero health is what marks the save as a death. The gems and the item are there to show which
    // of them survives the load.
    Json DeadPlayer(int money) {
        return Json{
            {"health", 0.0}, {"money", money}, {"gem", 3}, {"itemList", {{{"id", 11}, {"count", 1}}}}};
    }
};

TEST_F(ProfileTest, FirstStartIsANewProfileUntilTheFirstStageWritesTheFile) {
    // Has to exist before the first Profile() call, which is when the message is logged.
    LogCapture log;
    ExtraDataManager& p = Profile();
    EXPECT_TRUE(log.Contains("No save data"));
    EXPECT_EQ(p.Money(), 0);
    EXPECT_EQ(p.Gem(), 0);
    EXPECT_EQ(p.CurrentModelID(), "Char00");
    EXPECT_TRUE(p.unlockProgressDict.empty());
    EXPECT_TRUE(p.currentDailyQuests.empty());
    EXPECT_FALSE(p.DataExist());
    EXPECT_EQ(&ExtraDataManager::Instance(), &p);

    // Entering a stage writes the file; the profile alone did not, as DataExist() shows above.
    Load("City");
    Frames(1);
    auto save = ReadSave();
    ASSERT_TRUE(save.is_object());
    // ReadSave returns ordered JSON, so this list is the order of the members in the file.
    std::vector<std::string> members;
    for (auto& [key, value] : save.items())
        members.push_back(key);
    EXPECT_EQ(members,
              (std::vector<std::string>{"health", "gem", "money", "lastMap", "modelID", "itemList",
                                        "adjoinPointCurrency", "gemInMap", "modelStatus",
                                        "unlockProgressDict", "currentWeaponSkin", "currentDailyQuests"}));
    EXPECT_EQ(save["money"], 0);
    EXPECT_EQ(save["gem"], 0);
    EXPECT_EQ(save["modelID"], "Char00");
    EXPECT_EQ(save["lastMap"], "City");
    EXPECT_EQ(save["gemInMap"]["City"].size(), 10u);
    EXPECT_EQ(engine::ReadFile(SavePath())->substr(0, 6), "{\n  \"h") << "indented by two spaces";
}

TEST_F(ProfileTest, DeathPenaltyTakesHalfTheSavedMoneyAtMostTenThousandOnEveryLoad) {
    struct Case {
        int saved, expected;
    };
    // The loss is half, rounded down and capped: 25001 would lose 12500 but loses 10000, leaving
    // 15001; 7 loses 3 and keeps 4; 1 loses nothing. A negative balance is left as it is.
    const Case cases[] = {{25001, 15001}, {12000, 6000}, {7, 4}, {1, 1}, {0, 0}, {-40, -40}};
    // Gives the first Profile() call a valid file to load before the cases replace it.
    WriteSave(DeadPlayer(0));
    ExtraDataManager& p = Profile();
    for (const Case& c : cases) {
        WriteSave(DeadPlayer(c.saved));
        p.LoadGame(false);
        EXPECT_EQ(p.Money(), c.expected) << c.saved;
        // The second load starts from the file again: 12000 gives 6000 both times, not 3000.
        p.LoadGame(false); // boot, then stage start: the file's money is reduced, not ours
        EXPECT_EQ(p.Money(), c.expected) << c.saved << " loaded twice";
        ASSERT_TRUE(p.lastSave);
        // A dead player comes back with full health and no items, while the gems are untouched.
        EXPECT_EQ(p.lastSave->health, 100);
        EXPECT_TRUE(p.lastSave->itemList.empty());
        EXPECT_EQ(p.Gem(), 3);
    }
}

TEST_F(ProfileTest, GemDayKeepsTodaysPickupsAndDatesANewDealOnceItIsSaved) {
    // Fixes the date, so that "today" is the same for every case.
    Clock().SetNow({2026, 6, 15, 18, 30, 0});
    // UpdateGemData stores its list under the active scene's name, so the deals below land on
    // "City".
    E().GetScenes().CreateEmptyScene("City");
    const DateTime today = Time::Today();
    struct Case {
        const char* name;
        std::string stored; // empty: no "GemDate" at all
        bool keeps;
    };
    // The lists are kept when the stored date is today or later. An earlier, missing or unreadable
    // date clears them for a new deal.
    const Case cases[] = {
        {"same day", FormatShortDate(today), true},
        {"yesterday", FormatShortDate(today.AddDays(-1)), false},
        {"a week ago", FormatShortDate(today.AddDays(-7)), false},
        {"clock set back", FormatShortDate(today.AddDays(3)), true},
        {"never dealt", "", false},
        {"not a date", "soon", false},
    };
    const Json saved{{"health", 100}, {"gemInMap", {{"City", {1, 2, 3}}, {"Harbour", {4}}}}};
    using Lists = std::map<std::string, std::vector<int>>;
    const Lists savedLists{{"City", {1, 2, 3}}, {"Harbour", {4}}};
    ExtraDataManager& p = Profile();
    for (const Case& c : cases) {
        WriteSave(saved);
        if (c.stored.empty())
            Prefs::Shared().DeleteKey("GemDate");
        else
            Prefs::Shared().SetString("GemDate", c.stored);
        // A list that is not in the file; a load has to replace what is in memory, not merge with
        // it.
        p.gemInMap = {{"Stale", {9}}};
        p.LoadGame(false);
        EXPECT_EQ(p.gemInMap, c.keeps ? savedLists : Lists{}) << c.name;
        p.LoadGame(false); // boot, then stage start: the day is still new until a deal is saved
        EXPECT_EQ(p.gemInMap, c.keeps ? savedLists : Lists{}) << c.name;
        EXPECT_EQ(Prefs::Shared().GetString("GemDate"), c.stored) << c.name << ": a load writes no date";
        if (c.keeps) continue;

        // Puts the new deal in memory. The date is written by the save, so a crash between the two
        // costs no gems: the next start simply deals again.
        p.UpdateGemData({5, 6});
        EXPECT_EQ(Prefs::Shared().GetString("GemDate"), c.stored)
            << c.name << ": not dated before it is saved";
        ASSERT_TRUE(p.SaveGame());
        EXPECT_EQ(Prefs::Shared().GetString("GemDate"), FormatShortDate(today)) << c.name;
        // Now dated today, the deal is kept. Harbour is gone because the earlier load cleared the
        // lists of all maps.
        p.LoadGame(false);
        EXPECT_EQ(p.gemInMap, (Lists{{"City", {5, 6}}})) << c.name;
    }

    // A deal whose save fails stays undated, so the next load still deals again.
    Prefs::Shared().SetString("GemDate", FormatShortDate(today.AddDays(-1)));
    p.LoadGame(false);
    p.UpdateGemData({7});
    // A plain file in place of the folder makes the write fail.
    std::filesystem::remove_all(DataDir() + "/Save");
    ASSERT_TRUE(engine::WriteFileAtomic(DataDir() + "/Save", "a file where the folder should be"));
    EXPECT_FALSE(p.SaveGame());
    EXPECT_EQ(Prefs::Shared().GetString("GemDate"), FormatShortDate(today.AddDays(-1)));
    std::filesystem::remove(DataDir() + "/Save");
    // The deal is still waiting for its date after the failure, so the first save that succeeds
    // writes it.
    ASSERT_TRUE(p.SaveGame());
    EXPECT_EQ(Prefs::Shared().GetString("GemDate"), FormatShortDate(today));
}

TEST_F(ProfileTest, CurrencyAddsStopAtTheIntLimitsAndPricesMayGoBelowZero) {
    ExtraDataManager& p = Profile();
    std::vector<int> raised;
    p.MoneyChanged.Add([&](int v) { raised.push_back(v); });
    p.SetMoney(INT_MAX - 5);
    p.AddMoney(100);
    EXPECT_EQ(p.Money(), INT_MAX);
    p.AddMoney(INT_MAX);
    EXPECT_EQ(p.Money(), INT_MAX);
    // The event is raised for the third call too, although the balance was already at the limit.
    EXPECT_EQ(raised, (std::vector<int>{INT_MAX - 5, INT_MAX, INT_MAX}));
    p.SetMoney(10);
    p.AddMoney(-25); // a caller that did not check the price
    EXPECT_EQ(p.Money(), -15);
    p.SetMoney(INT_MIN + 1);
    // The lower limit works the same way: INT_MIN + 1 - 10 stops at INT_MIN instead of wrapping to
    // a large positive balance.
    p.AddMoney(-10);
    EXPECT_EQ(p.Money(), INT_MIN);
    p.SetGem(INT_MAX);
    p.AddGem(1);
    EXPECT_EQ(p.Gem(), INT_MAX);
    p.AddGem(-7);
    EXPECT_EQ(p.Gem(), INT_MAX - 7);

    // The limit value itself has to survive the file, and adding to it after the load must still
    // stop there.
    p.SetMoney(INT_MAX);
    ASSERT_TRUE(p.SaveGame());
    p.SetMoney(0);
    p.LoadGame(false);
    EXPECT_EQ(p.Money(), INT_MAX);
    p.AddMoney(1);
    EXPECT_EQ(p.Money(), INT_MAX);
}

TEST_F(ProfileTest, RoutePayoutsTreatThePairAsUnorderedAndSurviveTheFile) {
    ExtraDataManager& p = Profile();
    p.SetAdjoinPointCurrency({"City", "Harbour"}, 40);
    EXPECT_EQ(p.GetAdjoinPointCurrency({"Harbour", "City"}), 40);
    // Reading an unknown pair gives 0 and also stores an entry in the order asked.
    EXPECT_EQ(p.GetAdjoinPointCurrency({"City", "Airport"}), 0);
    p.SetAdjoinPointCurrency({"Airport", "City"}, 7); // lands on the (City, Airport) entry just made
    EXPECT_EQ(p.adjoinPointCurrency.size(), 2u);
    // Looked up in the map directly to show that the write reused the existing key order and made
    // no third entry.
    EXPECT_EQ(p.adjoinPointCurrency.at({"City", "Airport"}), 7);
    ASSERT_TRUE(p.SaveGame());
    p.adjoinPointCurrency.clear();
    p.LoadGame(false);
    EXPECT_EQ(p.GetAdjoinPointCurrency({"Harbour", "City"}), 40);
    EXPECT_EQ(p.GetAdjoinPointCurrency({"Airport", "City"}), 7);
}

TEST_F(ProfileTest, GemListEditsApplyToTheActiveMap) {
    E().GetScenes().CreateEmptyScene("City");
    ExtraDataManager& p = Profile();
    // Null means the map has no list yet, which differs from a list with nothing left in it.
    EXPECT_EQ(p.GetGemData(), nullptr);
    p.RemoveGem(3); // a map without a list gets an empty one
    ASSERT_NE(p.GetGemData(), nullptr);
    EXPECT_TRUE(p.GetGemData()->empty());
    // Replaces the whole list. The repeated 4 is there to show what RemoveGem does with
    // duplicates.
    p.UpdateGemData({4, 8, 4, 15});
    p.RemoveGem(99);
    EXPECT_EQ(*p.GetGemData(), (std::vector<int>{4, 8, 4, 15}));
    p.RemoveGem(4);
    EXPECT_EQ(*p.GetGemData(), (std::vector<int>{8, 4, 15})) << "only the first occurrence goes";
}

TEST_F(ProfileTest, SavingOutsideAStageKeepsTheLoadedHealthItemsAndMap) {
    // Written before the first Profile() call, so it is what the profile starts from.
    WriteSave(Json{
        {"health", 55.5}, {"money", 10}, {"lastMap", "Harbour"}, {"itemList", {{{"id", 3}, {"count", 2}}}}});
    ExtraDataManager& p = Profile();
    p.SetMoney(25);
    // No stage is running, so there is no player to read: health, items and map come from the last
    // load, and only the money is new.
    ASSERT_TRUE(p.SaveGame());
    auto save = ReadSave();
    EXPECT_EQ(save["health"], 55.5);
    EXPECT_EQ(save["money"], 25);
    EXPECT_EQ(save["lastMap"], "Harbour");
    EXPECT_EQ(save["itemList"], nlohmann::ordered_json::parse(R"([{"id":3,"count":2}])"));

    // The backup goes too, so that the restarted engine finds no earlier profile.
    std::filesystem::remove(SavePath());
    std::filesystem::remove(SavePath() + ".bak");
    Restart();
    // Profile() is called afresh because p belonged to the engine that Restart replaced.
    ASSERT_TRUE(Profile().SaveGame());
    save = ReadSave();
    EXPECT_EQ(save["health"], 100.0) << "a new profile saved in the menu";
    EXPECT_EQ(save["itemList"], nlohmann::ordered_json::parse(
                                    R"([{"id":0,"count":1},{"id":10,"count":1},{"id":14,"count":16}])"));
}

TEST_F(ProfileTest, CharacterAndPaintChoicesAreCheckedAgainstTheRegistry) {
    ExtraDataManager& p = Profile();
    // The two calls after this one name no registered character, so they must leave the choice as
    // it is.
    p.SetCurrentModelID("Char03");
    p.SetCurrentModelID("NoSuchHero");
    p.SetCurrentModelID("");
    EXPECT_EQ(p.CurrentModelID(), "Char03");
    ASSERT_NE(p.CurrentModel(), nullptr);
    EXPECT_EQ(p.CurrentModel()->itemInfo.ID, "Char03");

    ASSERT_NE(p.GetWeaponSkin(WeaponSkinType::Rifle), nullptr);
    EXPECT_EQ(p.GetWeaponSkin(WeaponSkinType::Rifle)->itemInfo.ID, "RifleClassic") << "lowest ID by default";
    p.SetWeaponSkin(WeaponSkinType::Pistol, "PistolNeon");
    // A rifle paint on the pistol is refused and the neon pistol stays. The unknown ID on the next
    // line is refused as well, but leaves the shotgun an entry without an ID, since it had no
    // paint chosen before.
    p.SetWeaponSkin(WeaponSkinType::Pistol, "RifleNeon");
    p.SetWeaponSkin(WeaponSkinType::Shotgun, "Nothing");
    EXPECT_EQ(p.GetWeaponSkin(WeaponSkinType::Pistol)->itemInfo.ID, "PistolNeon");
    EXPECT_FALSE(p.currentWeaponSkin.at(WeaponSkinType::Shotgun)) << "an entry with no ID";

    ASSERT_TRUE(p.SaveGame());
    auto skins = ReadSave()["currentWeaponSkin"];
    EXPECT_EQ(skins["Pistol"], "PistolNeon");
    EXPECT_EQ(skins["Rifle"], "RifleClassic");
    // An entry without an ID is written as null and, as the comparison below shows, read back as
    // the same empty entry.
    EXPECT_TRUE(skins["Shotgun"].is_null());
    const auto before = p.currentWeaponSkin;
    p.currentWeaponSkin.clear();
    p.LoadGame(false);
    EXPECT_EQ(p.currentWeaponSkin, before);
    EXPECT_EQ(p.CurrentModelID(), "Char03");
}

TEST_F(ProfileTest, UnlockProgressCountsVideosAgainstTheGemPrice) {
    ExtraDataManager& p = Profile();
    // With a price of 250, nine videos are not enough and ten are.
    const game::ShopItem hero{"Char04", 250};
    EXPECT_EQ(p.GetUnlockStatus("Char04"), 0);
    EXPECT_EQ(p.unlockProgressDict.count("Char04"), 1u) << "reading adds the entry";
    p.SetUnlockStatus("Char04", 9);
    EXPECT_FALSE(p.IsUnlocked(hero));
    p.SetUnlockStatus("Char04", 10);
    EXPECT_TRUE(p.IsUnlocked(hero));
    // A price of 0 is met with no progress at all.
    EXPECT_TRUE(p.IsUnlocked({"Free", 0}));
}

TEST_F(ProfileTest, ChangesRaiseTheirEventsAfterTheValueIsStored) {
    ExtraDataManager& p = Profile();
    std::vector<std::string> seen;
    // Records the value passed and the one read back. If the event came before the store, the
    // first entry would be "money 120/0".
    p.MoneyChanged.Add(
        [&](int v) { seen.push_back("money " + std::to_string(v) + "/" + std::to_string(p.Money())); });
    p.GemChanged.Add([&](int v) { seen.push_back("gem " + std::to_string(v)); });
    p.NewPrefValue.Add([&](const std::string& key, int v) {
        seen.push_back(key + " " + std::to_string(v) + "/" + std::to_string(Prefs::Shared().GetInt(key, -1)));
    });
    p.SetMoney(p.Money() + 120);
    p.UpdatePrefValue("SFX", 0);
    // Health above zero keeps the death penalty out, so the 5 arrives whole. Loading raises the
    // money and gem events as well.
    WriteSave(Json{{"health", 80}, {"money", 5}, {"gem", 2}});
    p.LoadGame(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"money 120/120", "SFX 0/0", "money 5/5", "gem 2"}));
}

TEST_F(ProfileTest, AutosaveRunsEveryMinuteOfRealTimeOnlyDuringAStage) {
    ExtraDataManager& p = Profile();
    p.SetMoney(11);
    E().RunFor(70);
    EXPECT_FALSE(p.DataExist()) << "no stage, no autosave";

    Load("City");
    Frames(2);
    // Set after the stage has begun, so it is the autosave and not the save at stage start that
    // has to write it.
    p.SetMoney(12);
    Time::SetTimeScale(0.001); // a paused stage still autosaves on real time
    // 66 real seconds are only 0.066 s of game time at this scale, so a timer on game time would
    // not fire.
    E().RunFor(66);
    EXPECT_EQ(ReadSave()["money"], 12);
    p.SetMoney(13);
    // 96 s into the stage: the first autosave is past and the second, near 120 s, is still to
    // come. The 35 s below take it to 131 s.
    E().RunFor(30);
    EXPECT_EQ(ReadSave()["money"], 12) << "at most once a minute";
    E().RunFor(35);
    EXPECT_EQ(ReadSave()["money"], 13);
}

TEST_F(ProfileTest, LenientFormsReadAsDefaults) {
    // The explicit std::string picks the text overload of WriteSave; a bare literal could convert
    // to JSON just as well.
    WriteSave(std::string(R"({
      "health": 42,
      "money": 9,
      "currentDailyQuests": null,
      "unlockProgressDict": null,
      "currentWeaponSkin": {"Pistol": null, "Flamethrower": "Hot", "RPG": "RPGNeon"},
      "gemInMap": {"City": null},
      "somethingNew": {"x": 1}
    })"));
    ExtraDataManager& p = Profile();
    EXPECT_EQ(p.Money(), 9);
    EXPECT_TRUE(p.currentDailyQuests.empty());
    // The null pistol counts as an entry without an ID, while "Flamethrower" matches no weapon
    // type and is dropped, leaving two.
    EXPECT_EQ(p.currentWeaponSkin.size(), 2u);
    EXPECT_FALSE(p.currentWeaponSkin.at(WeaponSkinType::Pistol));
    EXPECT_EQ(p.currentWeaponSkin.at(WeaponSkinType::RPG), "RPGNeon");
    EXPECT_EQ(p.lastSave->health, 42);
    EXPECT_EQ(p.lastSave->modelID, "");
    EXPECT_EQ(p.CurrentModelID(), "Char00") << "a missing model ID leaves the choice alone";
}

TEST_F(ProfileTest, DailyQuestsRoundTripInTheirMemberOrder) {
    ExtraDataManager& p = Profile();
    // Differing values, with the reward in money for one and gems for the other, would expose two
    // fields swapped on the way.
    p.currentDailyQuests = {{"QUEST_COMPLETED", "Complete 3 missions", 3, 1500, 0, false},
                            {"GEM_COLLECTED", "Collect 5 gems", 5, 0, 10, true}};
    ASSERT_TRUE(p.SaveGame());
    auto quest = ReadSave()["currentDailyQuests"][0];
    std::vector<std::string> members;
    for (auto& [key, value] : quest.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"trackingStat", "description", "requiredAmount",
                                                 "moneyReward", "gemReward", "claimed"}));
    const auto before = p.currentDailyQuests;
    p.currentDailyQuests.clear();
    p.LoadGame(false);
    EXPECT_EQ(p.currentDailyQuests, before);
}

TEST_F(ProfileTest, AFailedWriteIsReportedAndKeepsTheProfile) {
    ExtraDataManager& p = Profile();
    // The data folder has to exist before a file can be put where its Save folder belongs.
    std::filesystem::create_directories(DataDir());
    ASSERT_TRUE(engine::WriteFileAtomic(DataDir() + "/Save", "a file where the folder should be"));
    p.SetMoney(77);
    // Starts just before the failing save, so the lines it holds come from that save.
    LogCapture log;
    EXPECT_FALSE(p.SaveGame());
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(p.Money(), 77);
    std::filesystem::remove(DataDir() + "/Save");
    // With the obstacle gone the same profile saves normally, and the 77 set before the failure
    // reaches the file.
    EXPECT_TRUE(p.SaveGame());
    EXPECT_EQ(ReadSave()["money"], 77);
}

} // namespace
