/*
 * Takes the game from scene 0 through the menu into the city on an empty data folder, on a dead
 * player's save and on an unreadable one. Each test lays out the folder first, makes one run, and
 * then judges it mainly by the save file left on disk.
 */
#include "engine/core/Log.h"
#include "tests/game/core/GameTest.h"
#include <filesystem>

namespace {

// The runs a player's device goes through: start-up on a data folder, the main menu, a tap on
// play, into the city.
class StartUpTest : public testing_support::GameTest {
protected:
    void Run() {
        E().GetScenes().LoadScene(0);
        ASSERT_TRUE(RunUntilTappable("PlayButton"));
        ASSERT_EQ(E().GetScenes().ActiveSceneName(), "MainMenu");
        ASSERT_TRUE(TapUI("PlayButton"));
        E().RunFor(16);
    }
};

TEST_F(StartUpTest, AnEmptyFolderReachesTheCityAndWritesANewSave) {
    Run();
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "City");
    auto save = ReadSave();
    ASSERT_TRUE(save.is_object());
    // In alphabetical order "gem" would come first, so this shows that the keys keep the order in
    // which they were written.
    EXPECT_EQ(save.begin().key(), "health");
    EXPECT_EQ(save["money"], 0);
    EXPECT_EQ(save["gem"], 0);
    EXPECT_EQ(save["modelID"], "Char00");
    EXPECT_EQ(save["lastMap"], "City");
    EXPECT_EQ(save["gemInMap"]["City"].size(), 10u);
}

TEST_F(StartUpTest, ADeadPlayersSaveComesBackWithThePenalty) {
    WriteSave(nlohmann::json{{"health", 0}, {"money", 25001}, {"modelID", "Char02"}});
    Run();
    // One penalty of 10000, although the save is loaded more than once on the way into the city.
    EXPECT_EQ(ReadSave()["money"], 15001);
    EXPECT_EQ(ReadSave()["health"], 100.0);
    EXPECT_EQ(ReadSave()["modelID"], "Char02");
}

TEST_F(StartUpTest, AGarbageSaveIsKeptAsideAndReplacedByAValidOne) {
    WriteSave(std::string("\x01\x02 garbage {"));
    Run();
    // The bytes set aside must equal the original exactly.
    EXPECT_EQ(engine::ReadFile(SavePath() + ".corrupt"), std::string("\x01\x02 garbage {"));
    auto save = ReadSave();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["money"], 0);
    EXPECT_EQ(save["lastMap"], "City");
}

} // namespace
