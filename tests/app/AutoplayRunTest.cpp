// The headless autoplay as `dropcity --headless --autoplay` runs it, and the hero's line of
// the run's account.
#include "app/autoplay/AutoplayDirector.h"
#include "app/autoplay/RunAccount.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/TestEngine.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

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
    }
}

class AutoplayRunTest : public testing_support::EngineTest {
protected:
    // What `dropcity --headless --autoplay --seed N --run-for S` does, in this process.
    // Each run starts on a device that never played.
    std::string Run(std::uint64_t seed, double seconds) {
        StopEngine();
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        StartEngine(seed);
        content::RegisterContent(E());
        director = &E().GetSystem<app::AutoplayDirector>();
        E().GetScenes().LoadScene(0);
        E().RunFor(seconds);
        return app::DescribeRun(E(), director);
    }
    static std::string HeroLineOf(const std::string& account) {
        const size_t at = account.find("  hero:");
        return at == std::string::npos ? std::string() : account.substr(at, account.find('\n', at) - at);
    }
    app::AutoplayDirector* director = nullptr;
};

TEST_F(AutoplayRunTest, TheHeroWalksJumpsAndFiresInTheCityAndTheAccountSaysSo) {
    const std::string account = Run(1, 40);
    const app::HeroCounts hero = director->Hero();
    EXPECT_GT(hero.walked, 10) << account;
    EXPECT_GE(hero.jumps, 1) << account;
    EXPECT_GE(hero.shots, 1) << account;
    EXPECT_GE(hero.hits, 1) << "shots at a wall strike it\n" << account;
    EXPECT_EQ(HeroLineOf(account), app::HeroLine(hero).substr(0, app::HeroLine(hero).size() - 1));
    // The same seed plays the same run.
    const std::string again = Run(1, 40);
    EXPECT_EQ(HeroLineOf(again), HeroLineOf(account));
}

} // namespace
