/*
 * Checks small UI and animation components on objects built by hand inside a running engine. Each
 * test adds the component, lets a known number of frames or seconds pass, and then reads the
 * visible result: a height, an enabled flag, a playing sound or the time scale. Fields are set
 * before the frame or enabling that uses them, so the order of setup matters. The tween tests use
 * the local height as the measure of progress, and the pose tests do the same with a lid moved by
 * a clip.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "game/world/ButtonAnimOnClick.h"
#include "game/world/OpenCloseAnim.h"
#include "game/world/PlayAnimationOnEnable.h"
#include "game/world/ToggleDisableImage.h"
#include "game/world/TutorialPanel.h"
#include "tests/game/world/WorldTest.h"

using namespace engine;

namespace {

using PanelsTest = testing_support::WorldTest;

// A tween as a designer leaves it: it starts by itself and is thrown away when done.
TweenAnimation& Slide(GameObject& g, float height, float seconds) {
    auto& t = g.AddComponent<TweenAnimation>();
    t.animationType = TweenAnimationType::LocalMove;
    t.endValueV3 = {0, height, 0};
    t.duration = seconds;
    return t;
}

float Height(const GameObject& g) {
    return g.GetTransform().LocalPosition().y;
}

TEST_F(PanelsTest, APanelOpensAndClosesOnlyWhenToldAndAsOftenAsTold) {
    GameObject& panel = GameObject::Create("InfoPanel");
    Slide(panel, 100, 0.5f);
    auto& oc = panel.AddComponent<game::OpenCloseAnim>();
    // A full second is twice the length of the tween, so one that started by itself would already
    // stand at 100.
    E().RunFor(1);
    EXPECT_EQ(Height(panel), 0) << "no start by itself";
    for (int round = 0; round < 2; ++round) {
        oc.Open();
        // 0.6 s outlasts the 0.5 s tween, so the height is read at rest. The second round proves
        // that the tween is still there after it has finished once.
        E().RunFor(0.6);
        EXPECT_NEAR(Height(panel), 100, 1e-3f) << "open, round " << round;
        oc.Close();
        E().RunFor(0.6);
        EXPECT_NEAR(Height(panel), 0, 1e-3f) << "closed, round " << round;
    }

    // Opened in the frame it was made, before its first frame.
    GameObject& fresh = GameObject::Create("GatePanel");
    Slide(fresh, 50, 0.2f);
    fresh.AddComponent<game::OpenCloseAnim>().Open();
    E().RunFor(0.4);
    EXPECT_NEAR(Height(fresh), 50, 1e-3f);

    // Without a tween both calls do nothing.
    auto& bare = GameObject::Create("Bare").AddComponent<game::OpenCloseAnim>();
    bare.Open();
    bare.Close();
}

TEST_F(PanelsTest, EveryClickReplaysTheButtonsTween) {
    GameObject& g = GameObject::Create("Buy");
    auto& button = g.AddComponent<Button>();
    TweenAnimation& bounce = Slide(g, 10, 0.2f);
    // Switched off before the first frame, so the movement measured below can come only from a
    // click.
    bounce.autoPlay = false;
    g.AddComponent<game::ButtonAnimOnClick>();
    Frames(1);
    for (int click = 0; click < 3; ++click) {
        button.Click();
        // Two frames are about 0.033 s of a 0.2 s tween; an even rise would stand near 1.7. A
        // tween that stayed at its end from the click before would read 10 and fail the upper
        // bound.
        Frames(2);
        EXPECT_GT(Height(g), 0) << "click " << click;
        EXPECT_LT(Height(g), 5) << "from the start again, click " << click;
        E().RunFor(0.3);
        EXPECT_NEAR(Height(g), 10, 1e-3f) << "click " << click;
    }
}

class PoseTest : public PanelsTest {
protected:
    // A crate whose lid rises from 0 to 1 over the "Open" state's second; the lid was built
    // at 5, so an unposed lid shows.
    GameObject& Crate(bool disableOnFinish) {
        AnimatorController& c = AnimatorController::Create("Crate");
        // "Shut" holds the lid at -1, a height that "Open" never gives, so a crate posed in the
        // wrong state can be told from an unposed one at 5.
        c.AddState("Shut", AnimationClip::Builder("Shut", 1).Position("Lid", {{0, {0, -1, 0}}}).Build());
        c.AddState(
            "Open",
            AnimationClip::Builder("Open", 1).Position("Lid", {{0, {0, 0, 0}}, {1, {0, 1, 0}}}).Build());
        GameObject& crate = GameObject::Create("Crate");
        GameObject::Create("Lid", crate).GetTransform().SetLocalPosition({0, 5, 0});
        crate.AddComponent<Animator>().controller = &c;
        // Inactive before the component goes on, so that stateName and the flag are set by the
        // time it is first enabled.
        crate.SetActive(false);
        auto& pose = crate.AddComponent<game::PlayAnimationOnEnable>();
        pose.stateName = "Open";
        pose.disableAnimatorOnFinish = disableOnFinish;
        return crate;
    }
    static float Lid(GameObject& crate) { return crate.GetTransform().GetChild(0)->LocalPosition().y; }
};

// Switches an object on from its LateUpdate, after the animators have run.
class LateSwitch : public Component {
public:
    Ref<GameObject> target;
    void LateUpdate() override {
        // Clearing the target makes this a single switch; later frames leave the object as the
        // test sets it.
        if (target) target->SetActive(true);
        target = nullptr;
    }
};

TEST_F(PoseTest, HoldsTheStatesFirstPoseHoweverLateInTheFrameItIsEnabled) {
    GameObject& early = Crate(true);
    early.SetActive(true);
    Frames(1);
    const float first = Lid(early);
    // The lid rises by 1 per second, so one frame of play lifts it by 1/60. The tolerance of a
    // frame and a half accepts a clip that has already advanced once.
    EXPECT_NEAR(first, 0, 1.5f / 60) << "the first pose of \"Open\"";
    EXPECT_FALSE(early.GetComponent<Animator>()->IsEnabled());
    E().RunFor(0.5);
    EXPECT_EQ(Lid(early), first) << "held";

    GameObject& late = Crate(true);
    GameObject::Create("Switch").AddComponent<LateSwitch>().target = &late;
    Frames(1);
    // Exactly 0, with no tolerance: the crate comes on after the animators' turn, so no clip time
    // can have passed in this frame.
    EXPECT_EQ(Lid(late), 0) << "posed though the animators had run";
    EXPECT_FALSE(late.GetComponent<Animator>()->IsEnabled());

    // Enabled again, it is posed again.
    early.SetActive(false);
    // Moved back to its built height, or the pose held from the first enabling would pass for a
    // new one.
    early.GetTransform().GetChild(0)->SetLocalPosition({0, 5, 0});
    early.SetActive(true);
    Frames(1);
    EXPECT_NEAR(Lid(early), 0, 1.5f / 60);

    GameObject& playing = Crate(false);
    playing.SetActive(true);
    E().RunFor(0.5);
    // Half a second into a rise of 1 per second is 0.5; the 0.05 allows for three frames either
    // way.
    EXPECT_NEAR(Lid(playing), 0.5f, 0.05f) << "left animating";
}

TEST_F(PanelsTest, AToggleShowsItsMarkOnlyWhileOnAndClicksOnEveryChange) {
    game::GlobalAudioManager& audio = game::GlobalAudioManager::Instance();
    Frames(1);
    GameObject& g = GameObject::Create("MusicToggle");
    // The toggle starts on, so the first click turns it off, which is why the expected values
    // begin with false.
    auto& toggle = g.AddComponent<Toggle>(true);
    auto& mark = GameObject::Create("Checkmark", g).AddComponent<Image>();
    toggle.graphic = &mark;
    g.AddComponent<game::ToggleDisableImage>();
    for (bool on : {false, true, false}) {
        // The sound of the previous click must have ended, or IsPlaying after the next click would
        // prove nothing.
        E().RunFor(audio.buttonClickAudio->Length() + 0.1);
        ASSERT_FALSE(audio.SingleAudio->IsPlaying());
        toggle.OnPointerClick({});
        EXPECT_EQ(toggle.IsOn(), on);
        EXPECT_EQ(mark.IsEnabled(), on);
        EXPECT_TRUE(audio.SingleAudio->IsPlaying()) << "a click for " << on;
    }
    // The loop ended with the toggle off, so this sets the value it already has.
    toggle.SetIsOn(false);
    E().RunFor(audio.buttonClickAudio->Length() + 0.1);
    EXPECT_FALSE(audio.SingleAudio->IsPlaying()) << "no change, no click";
}

using TutorialTest = testing_support::GameTest;

TEST_F(TutorialTest, AnyPressClosesTheHintAndResumesTheStage) {
    Load("City");
    Frames(3);
    game::ExtraStageManager& stage = *game::ExtraStageManager::Instance();
    GameObject& hint = GameObject::Create("TutorialPanel");
    hint.AddComponent<game::TutorialPanel>();
    hint.SetActive(false);
    auto& input = InputSystem::Get();
    struct Case {
        const char* what;
        DeviceEvent down, up;
    };
    const Case cases[] = {
        {"a key", DeviceEvent::KeyDown(Key::Space), DeviceEvent::KeyUp(Key::Space)},
        {"a mouse button", DeviceEvent::MouseDown(MouseButton::Left),
         DeviceEvent::MouseUp(MouseButton::Left)},
        {"a finger", DeviceEvent::TouchDown(1, {200, 200}), DeviceEvent::TouchUp(1, {200, 200})},
        {"a pad button", DeviceEvent::PadDown(GamepadButton::ButtonSouth),
         DeviceEvent::PadUp(GamepadButton::ButtonSouth)},
        {"a HUD button's key", DeviceEvent::KeyDown(Key::E, kOnScreenDevice),
         DeviceEvent::KeyUp(Key::E, kOnScreenDevice)},
    };
    // Sent once ahead of the cases, so that the pad button in the list belongs to a pad that is
    // already connected.
    input.Queue(DeviceEvent::PadConnected(0));
    for (const Case& c : cases) {
        hint.SetActive(true);
        stage.PauseStage();
        // Five frames without a new press show that neither the enabling nor the release left over
        // from the previous case closes the hint.
        Frames(5);
        EXPECT_TRUE(hint.ActiveSelf()) << "waits for the player: " << c.what;
        EXPECT_FLOAT_EQ(Time::TimeScale(), game::ExtraStageManager::pauseTimeScale);
        input.Queue(c.down);
        Frames(1);
        EXPECT_FALSE(hint.ActiveSelf()) << c.what;
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << c.what;
        // Released before the next case, so no key, button or finger is still held when the hint
        // opens again.
        input.Queue(c.up);
        Frames(2);
    }
}

} // namespace
