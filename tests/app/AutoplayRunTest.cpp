// The headless autoplay as `dropcity --headless --autoplay` runs it, and the hero's line of
// the run's account.
#include "app/autoplay/AutoplayDirector.h"
#include "app/autoplay/RunAccount.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "game/core/ExtraDataManager.h"
#include "tests/support/TestEngine.h"
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// "  topic:     key number, key number\n", the values starting in one column; a number may
// carry its unit.
bool HasAccountForm(const std::string& line) {
    // "  hero:" takes 7 characters and 6 blanks to reach this column; "  traversal:" takes 12 and
    // a single blank.
    constexpr size_t kValueColumn = 13;
    const size_t colon = line.find(':');
    // The emptiness test must come before back(), and the size test before the value column is
    // indexed. A colon before index 3 would leave no letter for the topic.
    if (line.rfind("  ", 0) != 0 || line.empty() || line.back() != '\n' || colon == std::string::npos ||
        colon < 3 || colon >= kValueColumn || line.size() <= kValueColumn || line[kValueColumn] == ' ')
        return false;
    for (size_t i = 2; i < colon; ++i)
        if (!std::islower(static_cast<unsigned char>(line[i]))) return false;
    for (size_t i = colon + 1; i < kValueColumn; ++i)
        if (line[i] != ' ') return false;
    // The length leaves out the closing newline, so the last pair ends with its number or unit.
    std::istringstream pairs(line.substr(kValueColumn, line.size() - kValueColumn - 1));
    std::string pair;
    int count = 0;
    while (std::getline(pairs, pair, ',')) {
        // Each pair after the first must keep the blank that follows its comma; the first pair's
        // start was settled by the column check.
        if (count++ > 0 && (pair.empty() || pair[0] != ' ')) return false;
        // A key of one or more lowercase words, then the number.
        std::istringstream words(pair);
        std::string word, unit;
        int keyWords = 0;
        bool number = false;
        while (!number && words >> word) {
            char* end = nullptr;
            std::strtod(word.c_str(), &end);
            // A word counts as a number only if strtod consumed it whole. "5x" stops at the x, is
            // then tried as a key word and fails on its digit.
            number = end && *end == '\0';
            if (number) break;
            for (char c : word)
                if (!std::islower(static_cast<unsigned char>(c))) return false;
            ++keyWords;
        }
        // In "walked m" both words pass as key words and the pair runs out without a number, so it
        // is refused here.
        if (!number || keyWords == 0) return false;
        // After the number at most one word may follow, and it must be a known unit: "23.4 m"
        // passes, "23.4 m far" does not.
        if (words >> unit && ((unit != "m" && unit != "km/h") || words >> unit)) return false;
    }
    // A line with nothing but its newline at the value column yields no pairs and is refused.
    return count > 0;
}

// Each line is checked twice, for its exact text and for the shared form. The distances pin the
// rounding to one decimal: 23.44 gives 23.4 and 10.06 gives 10.1.
TEST(RunAccountTest, TheHeroLineHasTheAccountsForm) {
    struct Case {
        app::HeroCounts hero;
        const char* line;
    };
    const Case cases[] = {
        {{}, "  hero:      walked 0.0 m, jumps 0, shots 0, hits 0\n"},
        {{23.44, 2, 5, 3}, "  hero:      walked 23.4 m, jumps 2, shots 5, hits 3\n"},
        {{10.06, 1, 1, 0}, "  hero:      walked 10.1 m, jumps 1, shots 1, hits 0\n"},
        {{12345.678, 140, 2000, 1999}, "  hero:      walked 12345.7 m, jumps 140, shots 2000, hits 1999\n"},
    };
    for (const Case& c : cases) {
        const std::string line = app::HeroLine(c.hero);
        EXPECT_EQ(line, c.line);
        EXPECT_TRUE(HasAccountForm(line)) << line;
    }
    app::TraversalCounts traversal;
    traversal.doubleJumps = 1;
    traversal.hookThrows = 2;
    traversal.hookPulls = 1;
    traversal.climbs = 1;
    traversal.glides = 1;
    traversal.highest = 18.24;
    EXPECT_EQ(
        app::TraversalLine(traversal),
        "  traversal: double jumps 1, hook throws 2, hook pulls 1, climbs 1, glides 1, highest 18.2 m\n");
    EXPECT_TRUE(HasAccountForm(app::TraversalLine(traversal))) << app::TraversalLine(traversal);
    // For the save line only the form is checked here, not the wording.
    game::SaveStore::Tally save;
    save.written = 5;
    save.backedUp = 4;
    EXPECT_TRUE(HasAccountForm(app::SaveLine(save))) << app::SaveLine(save);
    // Here "walked" begins at index 8, so the scan for blanks between colon and value column meets
    // its w and refuses the line.
    EXPECT_FALSE(HasAccountForm("  hero: walked 1.0 m\n")) << "values start in their column";
    EXPECT_FALSE(HasAccountForm("  hero:      walked m, jumps 2\n"));
}

// Distances and speeds are rounded to whole numbers, 411.6 to 412 and 61.4 to 61, and the speed
// brings in the km/h unit.
TEST(RunAccountTest, TheVehiclesLineHasTheAccountsForm) {
    struct Case {
        app::VehicleCounts counts;
        const char* line;
    } cases[] = {
        {{}, "  vehicles:  entered 0, driven 0 m, top speed 0 km/h, destroyed 0\n"},
        {{1, 411.6, 61.4, 1}, "  vehicles:  entered 1, driven 412 m, top speed 61 km/h, destroyed 1\n"},
        {{12, 20512.2, 199.5, 7},
         "  vehicles:  entered 12, driven 20512 m, top speed 200 km/h, destroyed 7\n"},
    };
    for (const Case& c : cases) {
        const std::string line = app::VehiclesLine(c.counts);
        EXPECT_EQ(line, c.line);
        EXPECT_TRUE(HasAccountForm(line)) << line;
    }
}

// Plays whole runs of the game in process and compares the director's counts with the printed
// account. Each Run replaces `director`, so counts and references taken from it are to be used
// before the next Run.
class AutoplayRunTest : public testing_support::EngineTest {
protected:
    // What `dropcity --headless --autoplay --seed N --run-for S` does, in this process.
    // Each run starts on a device that never played.
    std::string Run(std::uint64_t seed, double seconds) {
        // The engine stops before its data directory is wiped and starts again only once an empty
        // one stands there, so no save or counter from an earlier run reaches this one.
        StopEngine();
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        StartEngine(seed);
        content::RegisterContent(E());
        // Looked up anew in each run, because the engine has been restarted since the last one.
        director = &E().GetSystem<app::AutoplayDirector>();
        E().GetScenes().LoadScene(0);
        E().RunFor(seconds);
        return app::DescribeRun(E(), director);
    }
    static std::string LineOf(const std::string& account, const char* topic = "  hero:") {
        // The line is returned without its newline, which is why the tests cut the last character
        // off the expected text. A missing topic gives an empty string, which then fails to match
        // that text.
        const size_t at = account.find(topic);
        return at == std::string::npos ? std::string() : account.substr(at, account.find('\n', at) - at);
    }
    static std::string HeroLineOf(const std::string& account) { return LineOf(account); }
    app::AutoplayDirector* director = nullptr;
};

TEST_F(AutoplayRunTest, TheHeroWalksJumpsAndFiresInTheCityAndTheAccountSaysSo) {
    // Forty seconds of engine time must be enough for the hero to walk, jump, fire and hit
    // something; the account is printed with each failure to show how far he got.
    const std::string account = Run(1, 40);
    const app::HeroCounts hero = director->Hero();
    EXPECT_GT(hero.walked, 10) << account;
    EXPECT_GE(hero.jumps, 1) << account;
    EXPECT_GE(hero.shots, 1) << account;
    EXPECT_GE(hero.hits, 1) << "shots at a wall strike it\n" << account;
    EXPECT_EQ(HeroLineOf(account), app::HeroLine(hero).substr(0, app::HeroLine(hero).size() - 1));
    // The city's start saves, and every save after the first keeps the one it replaced.
    const game::SaveStore::Tally& save = game::ExtraDataManager::Instance().SaveCounts();
    EXPECT_GE(save.written, 1) << account;
    // On a wiped device the first save has nothing to replace, so five saves written would mean
    // four backed up.
    EXPECT_EQ(save.backedUp, save.written - 1) << account;
    EXPECT_NE(account.find(app::SaveLine(save)), std::string::npos) << account;
    // The same seed plays the same run.
    const std::string again = Run(1, 40);
    // Only the hero's line has to repeat; the rest of the account is not compared.
    EXPECT_EQ(HeroLineOf(again), HeroLineOf(account));
}

TEST_F(AutoplayRunTest, TheHeroDoubleJumpsHooksUpABuildingGlidesDownAndClimbsOntoARoof) {
    const std::string account = Run(2, 75);
    const app::TraversalCounts& t = director->Traversal();
    EXPECT_GE(t.doubleJumps, 1) << account;
    // The throws and pulls are exact counts: of two throws, only the one at the building finds
    // something to pull him to.
    EXPECT_EQ(t.hookThrows, 2) << "one at the sky, one at the building\n" << account;
    EXPECT_EQ(t.hookPulls, 1) << account;
    EXPECT_GE(t.glides, 1) << account;
    EXPECT_EQ(t.climbs, 1) << "up the corner building's face onto its roof\n" << account;
    EXPECT_GT(t.highest, 10) << account;
    EXPECT_EQ(LineOf(account, "  traversal:"),
              app::TraversalLine(t).substr(0, app::TraversalLine(t).size() - 1));
    // `t` refers into the first run's director, so everything that reads it stands above this
    // second run.
    const std::string again = Run(2, 75);
    EXPECT_EQ(LineOf(again, "  traversal:"), LineOf(account, "  traversal:"));
}

TEST_F(AutoplayRunTest, AfterItsDrillTheHeroTakesAParkedCarDownTheStreetAndGetsOut) {
    // The longer run leaves time for the drill on foot before the hero looks for a car.
    const std::string account = Run(3, 120);
    const app::VehicleCounts& v = director->Vehicles();
    EXPECT_EQ(v.entered, 1) << account;
    // Lower bounds show that the car really travelled, and the upper bound on speed catches a fall
    // being counted as driving.
    EXPECT_GT(v.driven, 200) << account;
    EXPECT_GT(v.topSpeed, 40) << account;
    EXPECT_LT(v.topSpeed, 120) << "a car on the street, not one falling off the map\n" << account;
    // Destroyed is the game's own counter, which a fresh device starts at nothing.
    EXPECT_EQ(v.destroyed, engine::Prefs::Shared().GetInt("VEHICLE_DESTROYED", 0)) << account;
    EXPECT_EQ(LineOf(account, "  vehicles:"),
              app::VehiclesLine(v).substr(0, app::VehiclesLine(v).size() - 1));
    // Carried at the wheel is no walk: the hero line counts what his feet did.
    EXPECT_LT(director->Hero().walked, 400) << account;
    // A second run from the same seed must give the same vehicles line, down to distance and top
    // speed as printed.
    const std::string again = Run(3, 120);
    EXPECT_EQ(LineOf(again, "  vehicles:"), LineOf(account, "  vehicles:"));
}

} // namespace
