/*
 * Checks that labels drawn from a component's OnGUI can be read back after the frame, and that
 * each frame's pass replaces the previous list.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/GUI.h"
#include "tests/support/TestEngine.h"
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A status readout in the style of the debug overlays the game draws.
class Status : public Component {
public:
    int count = 0;
    void OnGUI() override {
        // Applies to labels that give no colour of their own; the second one passes red and
        // ignores it.
        GUI::SetColor(Color::Black());
        GUI::Label({10, 30, 200, 20}, fmt::format("Max Vehicles: {}/8", count));
        GUI::Label({10, 100, 200, 20}, "FPS: 60.0", {1, 0, 0, 1});
    }
};

class OverlayTest : public testing_support::EngineTest {};

TEST_F(OverlayTest, LabelsOfTheLastPassAreKeptAndReplacedEachFrame) {
    E().GetScenes().CreateEmptyScene("O");
    Status& s = GameObject::Create("status").AddComponent<Status>();
    Frames(1);
    ASSERT_EQ(GUI::Labels().size(), 2u);
    EXPECT_EQ(GUI::Labels()[0].text, "Max Vehicles: 0/8");
    EXPECT_EQ(GUI::Labels()[0].rect, (Rect{10, 30, 200, 20}));
    EXPECT_EQ(GUI::Labels()[0].color, Color::Black());
    EXPECT_EQ(GUI::Labels()[1].color, (Color{1, 0, 0, 1}));
    s.count = 3;
    Frames(1);
    ASSERT_EQ(GUI::Labels().size(), 2u);
    EXPECT_EQ(GUI::Labels()[0].text, "Max Vehicles: 3/8");
    s.SetEnabled(false);
    Frames(1);
    // A disabled component draws nothing, so the list must be empty and not keep the last frame's
    // labels, and the black it had set must not linger.
    EXPECT_TRUE(GUI::Labels().empty());
    EXPECT_EQ(GUI::GetColor(), Color::White());
}

} // namespace
