#include "content/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIControl.h"
#include "game/ui/PauseMenuUI.h"
#include "game/ui/UIFocusUtility.h"
#include "tests/app/ClientFixture.h"

using namespace engine;
using client_tests::ClientTest;

namespace {

// The tutorial spotlight as the player sees it: the HUD drawn by the real renderer.
class SpotlightDrawTest : public ClientTest {
protected:
    bool IsWhite(Vector2 p) const {
        const Color c = ColorAt(int(p.x), int(p.y));
        return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
    }
    // Whether any pixel on the row from x0 to x1 (or the column from y0 to y1) is white.
    bool WhiteOnRow(float x0, float x1, float y) const {
        for (float x = x0; x <= x1; x += 1)
            if (IsWhite({x, y})) return true;
        return false;
    }
    bool WhiteOnColumn(float x, float y0, float y1) const {
        for (float y = y0; y <= y1; y += 1)
            if (IsWhite({x, y})) return true;
        return false;
    }
};

} // namespace

TEST_F(SpotlightDrawTest, TheFocusedButtonStaysVisibleInsideItsRing) {
    game::UIControl& hud = content::BuildHud(nullptr);
    hud.LoadingVisual(false);
    Frames(1);
    engine::Button& pause =
        *hud.GetTransform().Find("PauseMenu")->GetComponent<game::PauseMenuUI>()->pauseButton;
    auto& rect = static_cast<RectTransform&>(pause.GetTransform());
    hud.uIFocusUtility->Focus(pause, true, true, false);
    Frames(1);
    Render();
    const Rect r = rect.ScreenRect();
    // Inside the button, off its label: the button's own dark face, not a white block.
    EXPECT_FALSE(IsWhite({r.x + r.width * 0.15f, r.y + r.height * 0.5f}));
    EXPECT_FALSE(IsWhite({r.x + r.width * 0.5f, r.y + r.height * 0.15f}));
    // The ring is drawn round it: white just outside its left and bottom edges.
    const Rect ring = static_cast<RectTransform&>(hud.uIFocusUtility->ring->GetTransform()).ScreenRect();
    EXPECT_TRUE(WhiteOnRow(ring.x, r.x - 1, r.y + r.height * 0.5f));
    EXPECT_TRUE(WhiteOnColumn(r.x + r.width * 0.5f, ring.y, r.y - 1));
}
