/*
 * Checks the TweenAnimation component by putting it on a UI panel, filling in its public fields
 * and stepping the engine frame by frame. The fixture supplies a canvas and an empty panel. A test
 * sets the fields before it runs any frame, because the component starts its tween from them by
 * itself once frames run. The cases cover manual control through a helper component, the automatic
 * play-once life, the choice of target for a fade or fill, and removal while the tween is still
 * moving.
 */
#include "engine/tween/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Opens and closes a panel with its tween, switching off the designer's auto flags before
// the first frame, as panels do.
class PanelOpener : public Component {
public:
    Ref<TweenAnimation> anim;
    void Start() override {
        anim = GetComponent<TweenAnimation>();
        anim->autoPlay = false;
        anim->autoKill = false;
    }
    // Restart jumps to the start before playing, even mid-way, while PlayBackwards in Close
    // returns from the current place and raises onRewind on arrival.
    void Open() { anim->Restart(); }
    void Close() { anim->PlayBackwards(); }
};

class TweenAnimationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("T");
        RectTransform& root = CreateUIObject("Canvas");
        root.GetGameObject().AddComponent<Canvas>();
        panel = &CreateUIObject("panel", &root);
    }
    // Adding half a frame before the cast rounds to the nearest frame, so 0.25 s gives 15 frames
    // and a product just under 36 still gives 36.
    void RunSeconds(float s) { Frames(int(s * 60 + 0.5f)); }
    RectTransform* panel = nullptr;
};

TEST_F(TweenAnimationTest, APanelOpensForwardClosesBackwardAndReopensFromTheStart) {
    panel->SetAnchoredPosition({-500, 0});
    auto& anim = panel->GetGameObject().AddComponent<TweenAnimation>();
    anim.animationType = TweenAnimationType::AnchorPos;
    anim.endValueV3 = {0, 0, 0};
    anim.duration = 0.5f;
    auto& opener = panel->GetGameObject().AddComponent<PanelOpener>();
    int opened = 0, closed = 0;
    anim.onComplete.Add([&] { ++opened; });
    anim.onRewind.Add([&] { ++closed; });

    RunSeconds(1);
    EXPECT_EQ(panel->AnchoredPosition().x, -500); // auto start was switched off in time
    opener.Open();
    // The tween lasts 30 frames and this runs 36, which leaves a margin for the frame in which it
    // starts.
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 0);
    opener.Close();
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, -500);
    opener.Open();
    RunSeconds(0.25f);
    EXPECT_GT(panel->AnchoredPosition().x, -500);
    EXPECT_LT(panel->AnchoredPosition().x, 0);
    opener.Open(); // restarting mid-way starts over
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, -500);
    RunSeconds(0.6f);
    // Three opens give two completions, because the second was restarted at 0.25 s before it could
    // finish. That restart does not count as a rewind either, so closed stays at 1.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 1);
    anim.Rewind();
    anim.Pause();
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, -500);
}

TEST_F(TweenAnimationTest, AutoStartedAutoKilledAnimationPlaysOnceThenIsSpent) {
    auto& anim = panel->GetGameObject().AddComponent<TweenAnimation>();
    anim.animationType = TweenAnimationType::Scale;
    anim.endValueV3 = {2, 2, 2};
    anim.duration = 0.2f;
    // The end value becomes the starting point: the scale runs from 2 down to the panel's own 1,
    // and half-way through it is still above 1.
    anim.isFrom = true; // pops in from double size
    int done = 0;
    anim.onComplete.Add([&] { ++done; });
    RunSeconds(0.1f);
    EXPECT_GT(panel->LocalScale().x, 1.0f);
    RunSeconds(0.2f);
    EXPECT_EQ(panel->LocalScale(), Vector3(1));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(anim.GetTween(), nullptr);
    // The finished tween has been killed and GetTween gives null, so Restart has nothing left to
    // play and done stays at 1.
    anim.Restart();
    RunSeconds(0.3f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenAnimationTest, FadeFindsTheGroupOrGraphicAndMissingTargetsAreLogged) {
    auto& group = panel->GetGameObject().AddComponent<CanvasGroup>();
    auto& fade = panel->GetGameObject().AddComponent<TweenAnimation>();
    fade.animationType = TweenAnimationType::Fade;
    fade.endValueFloat = 0;
    fade.duration = 0.5f;
    fade.ignoreTimeScale = true;
    // At this scale 0.6 s of real time is 0.6 ms of game time, so alpha can reach 0 only if the
    // fade runs on unscaled time.
    Time::SetTimeScale(0.001);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(group.alpha, 0);

    // The capture starts before the component is added, so it sees the message. The panel has a
    // CanvasGroup but no Image to fill, and two frames must still log the problem just once.
    LogCapture log;
    auto& fill = panel->GetGameObject().AddComponent<TweenAnimation>();
    fill.animationType = TweenAnimationType::FillAmount;
    Frames(2);
    EXPECT_EQ(fill.GetTween(), nullptr);
    EXPECT_EQ(log.Count("nothing of the right kind"), 1);
}

TEST_F(TweenAnimationTest, DestroyingTheComponentStopsItsTween) {
    auto& anim = panel->GetGameObject().AddComponent<TweenAnimation>();
    anim.animationType = TweenAnimationType::LocalMove;
    anim.endValueV3 = {100, 0, 0};
    anim.duration = 1;
    // Ten frames are a sixth of the one-second move, so the tween is still under way when its
    // component is destroyed.
    Frames(10);
    Destroy(anim);
    Frames(1); // the destroy lands at the end of this frame
    // Sampled after the destroy has landed, so a step taken during that last frame is already
    // included.
    const float x = panel->LocalPosition().x;
    EXPECT_GT(x, 0);
    Frames(10);
    EXPECT_EQ(panel->LocalPosition().x, x);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0);
}

} // namespace
