/*
 * Runs tweens on real engine frames and compares the animated values with hand-computed ones
 * part-way, at the end and after control calls. Tweens are made by the Tweens functions, shaped by
 * chained setters and advanced by the frames that RunSeconds steps. A finished tween is dropped by
 * default, so tests that use one after completion turn auto kill off, and tests that watch one
 * disappear hold it in a Ref, which then turns false. Time scale is changed through Time, so that
 * scaled and unscaled tweens can be told apart.
 */
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("T");
        RectTransform& root = CreateUIObject("Canvas");
        root.GetGameObject().AddComponent<Canvas>();
        RectTransform& bar = CreateUIObject("bar", &root);
        image = &bar.GetGameObject().AddComponent<Image>();
        image->type = ImageType::Filled;
        group = &root.GetGameObject().AddComponent<CanvasGroup>();
    }
    // Runs frames until `seconds` of real (unscaled) time have passed at 60 frames a second.
    void RunSeconds(float seconds) { Frames(int(std::lround(seconds * 60))); }

    Image* image = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(TweenTest, ScaledTweensCrawlWhenTheGameIsPausedAndUnscaledOnesDoNot) {
    image->SetFillAmount(0);
    // Held through a Ref because the tween is dropped on completion; the Ref tests false
    // afterwards, where a plain reference would dangle.
    Ref<Tween> bar = &Tweens::FillAmount(*image, 0.9f, 5).SetEase(Ease::OutQuint);
    int revived = 0;
    Image& countdown =
        CreateUIObject("countdown", &image->GetTransform()).GetGameObject().AddComponent<Image>();
    countdown.SetFillAmount(1);
    // Linear from 1 to 0 over 8 real seconds, so it reads 0.5 after 4 s and is finished by 8.1 s.
    Tweens::FillAmount(countdown, 0, 8).SetUnscaled().SetEase(Ease::Linear).OnComplete([&] { ++revived; });
    Tweens::Fade(*group, 0, 2).SetUnscaled();

    Time::SetTimeScale(0.001);
    RunSeconds(4);
    // 4 s of real time are 4 ms of game time: the bar has barely begun.
    EXPECT_GT(image->FillAmount(), 0.0f);
    // 4 ms of a 5 s tween is a progress of 0.0008. OutQuint lifts that to about 0.004, and times
    // 0.9 the bar stands near 0.0036.
    EXPECT_LT(image->FillAmount(), 0.01f);
    EXPECT_NEAR(countdown.FillAmount(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    Time::SetTimeScale(0); // a full-screen advert
    const float frozen = image->FillAmount();
    // Brings real time to 8.1 s, just past the countdown's 8 s, while game time stands still and
    // the bar must keep exactly the same value.
    RunSeconds(4.1f);
    EXPECT_EQ(image->FillAmount(), frozen);
    EXPECT_EQ(countdown.FillAmount(), 0.0f);
    EXPECT_EQ(revived, 1);

    Time::SetTimeScale(1);
    // The bar still needs almost its whole 5 s of game time, so 5.1 s at normal speed finishes it.
    RunSeconds(5.1f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.9f);
    EXPECT_FALSE(bar); // completed and dropped
    EXPECT_EQ(revived, 1);
}

TEST_F(TweenTest, EaseShapesProgressAndPerTweenTimeScaleStretchesIt) {
    image->SetFillAmount(0);
    Tweens::FillAmount(*image, 1, 1).SetEase(Ease::OutQuint);
    float value = -1;
    // At half speed, 0.5 s of frames advances this tween by 0.25 s, giving 2.5 out of 10. It needs
    // 2 s in all to reach 10.
    Tweens::Value(0.0f, 10.0f, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetTimeScale(0.5f);
    RunSeconds(0.5f);
    // OutQuint is 1 - (1 - t)^5, which at t = 0.5 gives 0.96875.
    EXPECT_NEAR(image->FillAmount(), 1 - std::pow(0.5f, 5.0f), 1e-3f);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number, so it relies on the values being contiguous from Linear to
    // InOutBounce. An ease declared after InOutBounce would not be covered until the bound is
    // moved.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(EvaluateEase(Ease(e), 0), 0);
        EXPECT_FLOAT_EQ(EvaluateEase(Ease(e), 1), 1);
        // An inner point catches a formula that is right at both ends but undefined between them,
        // such as a root of a negative number.
        EXPECT_FALSE(std::isnan(EvaluateEase(Ease(e), 0.37f)));
    }
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.5f), 0.5f);
    // OutQuad is 1 - (1 - t)^2, so 0.75 at half time. OutBack on the next line must overshoot 1
    // before it settles.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
}

TEST_F(TweenTest, CompletionRaisesOnceAcrossLoopsAndLaterCalls) {
    int completed = 0, steps = 0;
    std::vector<float> ends;
    // Auto kill is off because t is used long after it completes. Three legs of 0.5 s take 1.5 s,
    // inside the 2 s run below.
    Tween& t = Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { ends.push_back(v); })
                   .SetLoops(3, LoopType::Yoyo)
                   .SetAutoKill(false)
                   .OnComplete([&] { ++completed; })
                   .OnStepComplete([&] { ++steps; });
    RunSeconds(2);
    EXPECT_EQ(completed, 1);
    // A step is counted for each leg, the last one included, while completion is counted once for
    // the whole run.
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(ends.back(), 1.0f); // three yoyo legs end at the far end
    // Finishing or playing forward a tween that is already complete must not raise completion
    // again. Only the Restart further down makes a second one possible.
    t.Complete();
    t.PlayForward();
    RunSeconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    RunSeconds(2);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, PlayBackwardsRewindsAndRestartRunsFromTheStartAgain) {
    Transform& box = GameObject::Create("box").GetTransform();
    int completed = 0, rewound = 0;
    Tween& t = Tweens::LocalMove(box, {10, 0, 0}, 1)
                   .SetEase(Ease::Linear)
                   .SetAutoKill(false)
                   .OnComplete([&] { ++completed; })
                   .OnRewind([&] { ++rewound; });
    RunSeconds(0.5f);
    EXPECT_NEAR(box.LocalPosition().x, 5, 0.01f);
    // Turns round at 5 and runs back at the same speed: 2.5 after 0.25 s and 0 after 0.5 s. The
    // following 0.5 s run therefore overshoots the start, where the tween must stop by itself and
    // raise one rewind.
    t.PlayBackwards();
    RunSeconds(0.25f);
    EXPECT_NEAR(box.LocalPosition().x, 2.5f, 0.01f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(box.LocalPosition().x, 0);
    EXPECT_EQ(rewound, 1);
    EXPECT_FALSE(t.IsPlaying());
    // Playing forward from the start works without a Restart, and this is the first time the tween
    // reaches its end.
    t.PlayForward();
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(box.LocalPosition().x, 10);
    EXPECT_EQ(completed, 1);
    t.Restart();
    // No frame runs between the call and this check, so Restart has to write the start value
    // itself.
    EXPECT_FLOAT_EQ(box.LocalPosition().x, 0); // back at the start at once
    RunSeconds(0.5f);
    EXPECT_NEAR(box.LocalPosition().x, 5, 0.01f);
    t.Rewind();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(box.LocalPosition().x, 0); // rewound tweens wait, paused
}

TEST_F(TweenTest, DelayLoopsAndIncrementsShapeTheTimeline) {
    Transform& a = GameObject::Create("a").GetTransform();
    // The timeline is a 0.5 s delay and two loops of 1 s, each starting where the last one ended.
    // At 2 s the tween is 1.5 s into its loops, so x is 1 + 0.5; at 2.5 s it ends at 2.
    Tweens::LocalMove(a, {1, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Incremental);
    RunSeconds(0.5f);
    EXPECT_NEAR(a.LocalPosition().x, 0, 1e-4f);
    RunSeconds(1.5f);
    EXPECT_NEAR(a.LocalPosition().x, 1.5f, 0.01f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
}

TEST_F(TweenTest, RotationTakesTheShortWayOrSpinsThroughTheAngles) {
    Transform& fast = GameObject::Create("fast").GetTransform();
    Transform& spin = GameObject::Create("spin").GetTransform();
    // The default mode takes the shorter arc, so 0 to 270 becomes a turn of -90 and a quarter of
    // the way reads 337.5. FastBeyond360 below keeps the full 720, which makes 180 at the same
    // moment.
    Tweens::Rotate(fast, {0, 270, 0}, 1).SetEase(Ease::Linear);
    Tweens::LocalRotate(spin, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    RunSeconds(0.25f);
    EXPECT_NEAR(fast.EulerAngles().y, 360 - 22.5f, 0.1f); // turning -90, not +270
    EXPECT_NEAR(spin.LocalEulerAngles().y, 180, 0.1f);
    RunSeconds(0.25f);
    // Half of 720 is one full turn. DeltaAngle is used because the angle may read just above 0 or
    // just below 360.
    EXPECT_NEAR(DeltaAngle(spin.LocalEulerAngles().y, 0), 0, 0.1f);
    RunSeconds(0.6f);
    EXPECT_NEAR(DeltaAngle(fast.EulerAngles().y, 270), 0, 0.1f);
    EXPECT_NEAR(DeltaAngle(spin.LocalEulerAngles().y, 0), 0, 0.1f);
}

TEST_F(TweenTest, JumpArcsAboveTheLineAndLandsOnTheTarget) {
    Transform& loot = GameObject::Create("loot").GetTransform();
    loot.SetPosition({0, 1, 0});
    float peak = 0;
    // A single hop of height 2 in 0.6 s. Half-way, x is 1.5 and y is the base line of 1 plus 2, so
    // 3.
    Tweens::Jump(loot, {3, 1, 0}, 2, 1, 0.6f).SetEase(Ease::Linear).OnUpdate([&] {
        peak = std::max(peak, loot.Position().y);
    });
    RunSeconds(0.3f);
    EXPECT_NEAR(loot.Position().x, 1.5f, 0.01f);
    EXPECT_NEAR(loot.Position().y, 3, 0.01f);
    RunSeconds(0.4f);
    EXPECT_EQ(loot.Position(), Vector3(3, 1, 0));
    EXPECT_NEAR(peak, 3, 0.01f);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensQuietly) {
    GameObject& box = GameObject::Create("box");
    int completed = 0;
    Ref<Tween> move = &Tweens::Move(box.GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++completed; });
    Ref<Tween> scale = &Tweens::Scale(box.GetTransform(), 2, 1);
    // Ten frames leave both one-second tweens unfinished. The 100 frames after the destroy run
    // past their natural end, so a completion that still fired would show.
    Frames(10);
    Destroy(box);
    Frames(100);
    EXPECT_FALSE(move);
    EXPECT_FALSE(scale);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, KillingByTargetPausingAndIntValues) {
    Transform& plane = GameObject::Create("plane").GetTransform();
    int completed = 0;
    Tweens::LocalMove(plane, {0, 0, 100}, 60).OnComplete([&] { ++completed; });
    // Kills without completing and returns how many tweens were stopped. The second call finds
    // none left, so it returns 0 even though it asks for completion.
    EXPECT_EQ(Tweens::KillTweensOf(plane), 1);
    EXPECT_EQ(Tweens::KillTweensOf(plane, true), 0);
    Tween& finish = Tweens::LocalMove(plane, {0, 0, 100}, 60).OnComplete([&] { ++completed; });
    // With true the tween is completed before it goes: the plane jumps to 100 and the callback
    // runs. A count of 1 also shows that the plain kill above raised nothing.
    EXPECT_EQ(Tweens::KillTweensOf(plane, true), 1);
    EXPECT_EQ(plane.LocalPosition().z, 100);
    EXPECT_EQ(completed, 1);
    (void)finish;

    std::vector<int> shown;
    Tween& count = Tweens::Value(0, 3, 0.5f, [&](int v) {
        // Stores a value only when it differs from the last one, so the list shows the order of
        // distinct numbers and not the number of frames.
        if (shown.empty() || shown.back() != v) shown.push_back(v);
    });
    count.SetEase(Ease::Linear);
    // After 0.1 of 0.5 s the raw value is 3 * 0.2 = 0.6, which shows as 1 because integers are
    // rounded, not truncated. The pause then holds it there for a whole second.
    RunSeconds(0.1f);
    count.Pause();
    RunSeconds(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    count.Play();
    RunSeconds(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
