#include "engine/core/AtomicFile.h"
#include "tests/app/PngImage.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestEngine.h"
#include <filesystem>
#include <gtest/gtest.h>

using namespace client_tests;

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!display.Start(reason)) GTEST_SKIP() << "no display for the window client: " << reason;
        dir = testing_support::MakeTempDir("dc-shot");
    }
    // Runs the game to a screenshot; returns the exit status.
    int Shoot(const std::string& args, const std::string& png) {
        log.clear();
        return RunWithDisplay(display,
                              std::string(DC_DROPCITY_BIN) + " --data-dir " + dir + "/data " + args +
                                  " --screenshot " + png,
                              log);
    }
    XvfbDisplay display;
    std::string dir;
    std::string log;
};

TEST_F(ScreenshotTest, WritesAPictureOfTheRequestedSize) {
    // Landscape as on a desktop, and the tall aspect of a phone held upright.
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{640, 360}, Case{360, 640}}) {
        const std::string png = dir + "/shot-" + std::to_string(c.width) + ".png";
        ASSERT_EQ(
            Shoot("--frames 5 --width " + std::to_string(c.width) + " --height " + std::to_string(c.height),
                  png),
            0)
            << log;
        PngImage img;
        ASSERT_TRUE(PngImage::Load(png, img)) << log;
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.height, c.height);
    }
}

TEST_F(ScreenshotTest, TheGameBootsIntoTheMainMenuAndPicturesIt) {
    const std::string png = dir + "/menu.png";
    ASSERT_EQ(Shoot("--frames 120 --width 800 --height 450", png), 0) << log;
    EXPECT_NE(log.find("scene \"MainMenu\" loaded"), std::string::npos) << log;
    EXPECT_EQ(log.find("scene \"City\" loaded"), std::string::npos) << "nobody pressed play\n" << log;
    EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
    PngImage img;
    ASSERT_TRUE(PngImage::Load(png, img)) << log;
    EXPECT_EQ(img.width, 800);
    EXPECT_EQ(img.height, 450);
    // The sky behind the menu and its panels, buttons and labels: far from a single colour.
    EXPECT_GT(img.DistinctColours(), 100);
    EXPECT_GT(img.Variety(), 0.3);
}

TEST_F(ScreenshotTest, TheGameReachesTheCityAndPicturesIt) {
    const std::string png = dir + "/city.png";
    ASSERT_EQ(Shoot("--autoplay --frames 1500 --width 800 --height 450", png), 0) << log;
    EXPECT_NE(log.find("scene \"City\" loaded"), std::string::npos) << log;
    EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
    // The run says what its last frame drew: the city's buildings, not only the HUD.
    const auto drawn = log.find(" objects drawn");
    ASSERT_NE(drawn, std::string::npos) << log;
    const auto number = log.rfind(' ', drawn - 1);
    EXPECT_GT(std::stoi(log.substr(number + 1, drawn - number - 1)), 10) << log;
    PngImage img;
    ASSERT_TRUE(PngImage::Load(png, img)) << log;
    EXPECT_EQ(img.width, 800);
    EXPECT_EQ(img.height, 450);
    // Lit faces of buildings in several colours, the sky's gradient and the HUD: no colour,
    // not even the street's, covers three quarters of the picture.
    EXPECT_GT(img.DistinctColours(), 30);
    EXPECT_GT(img.Variety(), 0.25);
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsTheRunAndLeavesNoFile) {
    // A folder that cannot exist: its parent is a file.
    const std::string blocker = dir + "/not-a-folder";
    ASSERT_TRUE(engine::WriteFileAtomic(blocker, "x"));
    const std::string png = blocker + "/shot.png";
    EXPECT_NE(Shoot("--frames 2 --width 64 --height 64", png), 0);
    EXPECT_NE(log.find("screenshot:"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(png));
}

} // namespace
