// The hero's traversal in the city, through the real loop: jumps and their guards, the glide
// and its landing, the grapple hook's throw, pull and release, its uses and their video, and the
// traversal buttons' displays.
#include "content/files/ContentFiles.h"
#include "content/services/ServicesContent.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/buttons/AbilityButtonUI.h"
#include "game/player/buttons/ActivatibleButton.h"
#include "game/player/buttons/CustomThrowControl.h"
#include "game/player/buttons/JumpButtonUI.h"
#include "game/player/camera/CameraController.h"
#include "game/services/AdManager.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/ThrowManager.h"
#include "kits/character/motor/AnimatorEventReceiver.h"
#include "kits/character/motor/CharacterController.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/AdScreen.h"
#include "kits/sdk/SdkSettings.h"
#include "tests/game/core/GameTest.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::DeviceEvent;
using engine::Key;
using engine::Vector3;

// Blocks built by the tests go on this layer so that the hook can catch on them and the hero's
// ground distance is measured to their tops.
constexpr int kObstacleLayer = 5;

// Every test starts with the hero settled on the street and the camera looking along +z. Obstacles
// are placed relative to that spot, input arrives as queued device events, and results are read
// from the controller, the kit's motor and the buttons. Waits are measured in engine time, with
// the loop stepped frame by frame.
class TraversalTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load("City");
        Frames(3);
        ASSERT_TRUE(P().currentModel);
        E().RunFor(1); // standing on the street
        street = P().GetTransform().Position();
        // A known heading matters because the hook is thrown where the camera looks and the tests
        // build their walls and roofs along +z.
        Look(0, 10);
    }
    game::ExtraPlayerControl& P() { return *game::ExtraStageManager::Instance()->player; }
    kits::CharacterController& Motor() { return *P().kitController; }
    const game::HudActionButtons& Buttons() {
        return game::ExtraStageManager::Instance()->UIControl->actionButtons;
    }
    game::JumpButtonUI& JumpButton() { return *Buttons().jump->GetComponent<game::JumpButtonUI>(); }
    game::AbilityButtonUI& HookButton() { return *Buttons().grapple->GetComponent<game::AbilityButtonUI>(); }

    // One frame down and one frame up. These two frames come on top of whatever waits a test gives
    // between presses.
    void Tap(Key k) {
        engine::InputSystem::Get().Queue(DeviceEvent::KeyDown(k));
        Frames(1);
        engine::InputSystem::Get().Queue(DeviceEvent::KeyUp(k));
        Frames(1);
    }
    // The stick keeps its last value, so a test that pushes it must queue a zero vector to let go.
    void Stick(engine::Vector2 v) { engine::InputSystem::Get().Queue(DeviceEvent::Stick("Movement", v)); }
    // The camera's heading and pitch (degrees, down when positive); yaw 0 looks along +z.
    void Look(float yaw, float pitch) {
        kits::ThirdPersonCamera::Instance()->SetYawPitch(yaw, pitch);
        kits::ThirdPersonCamera::Instance()->Snap();
    }
    // A static block of the city's building layer.
    engine::GameObject& Block(const Vector3& centre, const Vector3& size) {
        auto& g = engine::CreatePrimitive(engine::PrimitiveType::Box, "Fixture");
        g.GetTransform().SetPosition(centre);
        // The primitive is a unit cube, so its scale is its size in metres: a block 1 m deep
        // centred 20 m ahead has its near face at 19.5 m.
        g.GetTransform().SetLocalScale(size);
        g.SetLayer(kObstacleLayer);
        g.AddComponent<engine::BoxCollider>();
        return g;
    }
    void PlaceHero(const Vector3& at) {
        Motor().Teleport(at);
        kits::ThirdPersonCamera::Instance()->Snap();
        // Two frames let the ground distance and the camera follow the jump in position before a
        // test reads them.
        Frames(2);
    }
    // Runs frame by frame until `done` holds; false if it did not within `seconds`.
    template <class F> bool RunUntil(F done, double seconds) {
        const double end = engine::Time::Now() + seconds;
        while (engine::Time::Now() < end) {
            // Tested before the frame is stepped, so a condition that already holds costs no time.
            // Tests that measure how long something took depend on this.
            if (done()) return true;
            Frames(1);
        }
        // One last look, for a condition that came true during the frame that used up the time.
        return done();
    }
    float HorizontalDistance(const Vector3& a, const Vector3& b) {
        return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
    }

    // The hero's position after he has settled, so its height is street level. Block and hero
    // placements are offsets from it.
    Vector3 street{0, 0, 0};
};

// Counts both signals across a run of presses. A double jump raises onJump as well as
// doubleJumped, which is why the third step expects two jumps and one double.
TEST_F(TraversalTest, JumpTimingGuards) {
    int jumps = 0, doubles = 0;
    auto c1 = Motor().onJump.Connect([&] { ++jumps; });
    auto c2 = P().doubleJumped.Connect([&] { ++doubles; });
    ASSERT_TRUE(P().doubleJumpAvailable) << "standing on the street arms the jumps";
    // Presses one after another, each after a wait, with the jumps counted so far.
    struct Step {
        const char* what;
        double waitBefore;
        int jumps, doubles;
        bool armedAfter;
    } steps[] = {
        {"a ground jump", 0, 1, 0, true},
        {"too soon after the ground jump for the double jump", 0.05, 1, 0, true},
        {"the double jump, 0.3 s on", 0.3, 2, 1, false},
        {"spent: a third press in the air does nothing", 0.05, 2, 1, false},
        {"landed: armed again, a ground jump", 1.5, 3, 1, true},
    };
    for (const Step& s : steps) {
        // The waits add up: the double jump's press comes 0.05 s and then 0.3 s after the ground
        // jump, plus the frames used by the taps.
        E().RunFor(s.waitBefore);
        Tap(Key::Space);
        EXPECT_EQ(jumps, s.jumps) << s.what;
        EXPECT_EQ(doubles, s.doubles) << s.what;
        // A press refused for coming too soon leaves the double jump armed; only making the double
        // jump spends it, and landing arms it again.
        EXPECT_EQ(P().doubleJumpAvailable, s.armedAfter) << s.what;
    }
    // Lets the last step's jump land, so the next press is a ground jump.
    E().RunFor(1.5);
    // Too tired for a double jump: the ground jump costs no stamina, the double jump is refused.
    Motor().SpendStamina(Motor().Stamina() - Motor().JumpStamina() + 1);
    // He now has one point less than a jump costs. With 100 stamina and a cost of 30, 71 would be
    // spent and 29 left.
    Tap(Key::Space);
    E().RunFor(0.35);
    // The 0.35 s wait is past the timing guard shown above, so only the lack of stamina can refuse
    // this press.
    Tap(Key::Space);
    EXPECT_EQ(jumps, 4);
    EXPECT_EQ(doubles, 1);
    // A refusal for stamina does not use up the double jump.
    EXPECT_TRUE(P().doubleJumpAvailable);
    EXPECT_FLOAT_EQ(JumpButton().cover->FillAmount(), 1) << "covered: no jump can be made";
}

// With the double jump spent, a press at 3 m or 4.8 m does nothing and one at 6 m or 12 m glides.
// At 9 m with the double jump still armed the press goes to that instead, since it comes before
// gliding.
TEST_F(TraversalTest, HighAboveTheGroundAPressGlidesOnlyPastFiveMetresWithTheDoubleJumpSpent) {
    struct Case {
        float height;
        bool armed;
        bool glides, doubleJumps, glideIcon;
    } cases[] = {
        {3, false, false, false, false}, {4.8f, false, false, false, false}, {6, false, true, false, true},
        {9, true, false, true, false},   {12, false, true, false, true},
    };
    for (const Case& c : cases) {
        PlaceHero(street + Vector3(0, c.height, 0));
        // Set by hand, so a row can combine any height with a spent or an armed double jump
        // without playing the jumps that lead there.
        P().doubleJumpAvailable = c.armed;
        Frames(1); // the probe and the button see the new height
        // The button has to announce what the press will do, so the icon is checked before the
        // tap: FLY exactly in the rows that glide.
        EXPECT_EQ(JumpButton().state == game::JumpButtonUI::State::FLY, c.glideIcon) << c.height;
        if (c.glideIcon) {
            EXPECT_FLOAT_EQ(JumpButton().cover->FillAmount(), 0) << c.height;
        }
        int doubles = 0;
        auto heard = P().doubleJumped.Connect([&] { ++doubles; });
        Tap(Key::Space);
        EXPECT_EQ(P().gliding, c.glides) << c.height;
        EXPECT_EQ(doubles, c.doubleJumps ? 1 : 0) << c.height;
        if (c.glides) {
            // Gliding takes the hero from the kit: its motor and its camera go off and the glide
            // camera comes on. The second press must undo all of it.
            EXPECT_FALSE(Motor().IsEnabled());
            EXPECT_TRUE(P().glideCam->IsEnabled());
            EXPECT_FALSE(kits::ThirdPersonCamera::Instance()->IsEnabled());
            EXPECT_TRUE(Buttons().jump->GetComponent<game::ActivatibleButton>()->IsActive());
            EXPECT_TRUE(P().glider->ActiveSelf());
            // A press while gliding stops the hero dead in the air and hands him back to the kit.
            Stick({0, 1});
            E().RunFor(0.5);
            Stick({0, 0});
            // Without real speed beforehand, the check for a standstill further down would prove
            // nothing.
            ASSERT_GT(glm::length(P().rbody->Velocity()), 4);
            Tap(Key::Space);
            EXPECT_FALSE(P().gliding);
            EXPECT_TRUE(Motor().IsEnabled());
            EXPECT_TRUE(kits::ThirdPersonCamera::Instance()->IsEnabled());
            EXPECT_FALSE(P().glider->ActiveSelf());
            // Only the horizontal speed has to vanish; the vertical part is left out because he
            // begins to fall once the kit has him back.
            EXPECT_LT(std::abs(Motor().Velocity().x) + std::abs(Motor().Velocity().z), 0.01f);
        }
        E().RunFor(3); // down on the street
        // Called for every row, also those that never glided, so a glide left running by a failed
        // expectation cannot spoil the next height.
        P().EndGlide();
    }
}

TEST_F(TraversalTest, AJumpFromATenMetreRoofGlidesAndLands) {
    Block(street + Vector3(0, 5, 13), {6, 10, 6}); // its far edge at z + 16
    // The block's top is at 5 + 10 / 2 = 10 m, so he starts 5 cm above the roof and 2 m short of
    // its far edge.
    PlaceHero(street + Vector3(0, 10.05f, 14));
    E().RunFor(0.5);
    ASSERT_LT(P().GroundDistance, 0.2f) << "on the roof";
    Stick({0, 1});
    E().RunFor(0.25);
    Tap(Key::Space); // off the edge with a ground jump
    E().RunFor(0.35);
    Tap(Key::Space); // the double jump
    ASSERT_FALSE(P().doubleJumpAvailable);
    // A press glides only above 5 m, so the test waits until the drop beyond the roof has opened
    // under him.
    ASSERT_TRUE(RunUntil([&] { return P().GroundDistance > 5; }, 1));
    Tap(Key::Space);
    ASSERT_TRUE(P().gliding);
    E().RunFor(2);
    const Vector3 v = P().rbody->Velocity();
    // After two seconds the fall is still at the fixed glide rate; gravity has not added to it.
    EXPECT_NEAR(v.y, -P().glideFallSpeed, 1e-3f);
    EXPECT_GT(v.z, 0.8f * P().glideSpeed) << "the stick flies the glide forward, up to its speed";
    // It ends half a second after coming within 2 m of the street.
    ASSERT_TRUE(RunUntil([&] { return P().GroundDistance <= 2; }, 10));
    const double near = engine::Time::Now();
    ASSERT_TRUE(RunUntil([&] { return !P().gliding; }, 2));
    EXPECT_NEAR(engine::Time::Now() - near, 0.5, 0.05);
    EXPECT_GT(P().GetTransform().Position().z, street.z + 30) << "well past the roof";
    Stick({0, 0});
    // The glide ends while he may still be above the street, so he gets a second to come down
    // before the ground checks.
    E().RunFor(1);
    EXPECT_TRUE(Motor().IsEnabled());
    EXPECT_TRUE(Motor().IsGrounded());
    EXPECT_TRUE(P().doubleJumpAvailable) << "the landing armed the jumps";
}

TEST_F(TraversalTest, GlidingLowOverAnEdgeRestartsTheLandingCountdown) {
    // A roof 9 m up, then the street 11 m below: the countdown started over the roof starts
    // again once the drop opens under the hero.
    Block(street + Vector3(0, 4.5f, 10), {8, 9, 6}); // its far edge at z + 13
    // The roof is at 9 m, so he starts 2.2 m above it, just outside the 2 m that start the
    // countdown, and 2 m from the edge.
    PlaceHero(street + Vector3(0, 11.2f, 11));
    // Started by a direct call, because at this height a jump press would not glide.
    P().StartGlide();
    // Full speed from the start: he must pass the edge before the half second runs out, or the
    // glide would end over the roof.
    P().rbody->SetVelocity({0, 0, P().glideSpeed});
    Stick({0, 1});
    // groundCheckDelay is the time left. A value below 0.5 shows that the countdown is running.
    ASSERT_TRUE(RunUntil([&] { return P().groundCheckDelay < 0.5f; }, 1)) << "within 2 m of the roof";
    ASSERT_TRUE(RunUntil([&] { return P().GroundDistance > 2; }, 2)) << "over the edge";
    Frames(2);
    EXPECT_TRUE(P().gliding);
    // Back at the full half second, so the countdown was restarted and not merely paused.
    EXPECT_FLOAT_EQ(P().groundCheckDelay, 0.5f);
    Stick({0, 0});
}

TEST_F(TraversalTest, AHookThrownAtAWallInRangePullsTheHeroToIt) {
    Block(street + Vector3(0, 15, 20), {14, 30, 1}); // a wall across the street, its face 19.5 m on
    // A negative pitch looks up. Over 19.5 m, 15 degrees raises the line by about 5.2 m on top of
    // the camera's own height, which is why the anchor is expected above 5.
    Look(0, -15);
    std::vector<std::string> events;
    auto heard = P().GetComponent<kits::AnimatorEventReceiver>()->onAnimationEvent.Connect(
        [&](const std::string& name) { events.push_back(name); });
    int arrivals = 0;
    auto arrived = P().hookArrived.Connect([&] { ++arrivals; });
    const int uses = P().grappleUseCount;
    Tap(Key::F);
    // grapplePrep is 1 while aiming, 2 during the throw, and 0 again once the pull begins. From
    // then on a non-zero grappleArchonPoint tells that the hook still holds.
    EXPECT_EQ(P().grapplePrep, 1);
    EXPECT_TRUE(Buttons().grapple->GetComponent<game::ActivatibleButton>()->IsActive());
    Tap(Key::X);
    EXPECT_EQ(P().grapplePrep, 2);
    ASSERT_NE(P().grappleArchonPoint, Vector3(0));
    const Vector3 anchor = P().grappleArchonPoint;
    EXPECT_NEAR(anchor.z, street.z + 19.5f, 0.05f);
    EXPECT_GT(anchor.y, 5);
    // The use is paid at the throw, as soon as an anchor is found, not when the hero arrives.
    EXPECT_EQ(P().grappleUseCount, uses - 1);
    EXPECT_EQ(HookButton().useCount->GetText(), std::to_string(uses - 1));
    // The throw's clip lets the hook go, then pulls.
    ASSERT_TRUE(RunUntil([&] { return P().grapplePrep == 0; }, 1.5));
    // Comparing the whole list checks the order of the two events and that each came once.
    EXPECT_EQ(events, (std::vector<std::string>{"ShootHook", "PullHook"}));
    EXPECT_TRUE(P().grapplingHook->GetGameObject().ActiveSelf());
    Frames(1);
    EXPECT_EQ(P().grapplingHook->GetPosition(1), anchor);
    EXPECT_FALSE(Motor().IsEnabled());
    const double pulled = engine::Time::Now();
    ASSERT_TRUE(RunUntil([&] { return arrivals == 1; }, 3));
    EXPECT_LT(engine::Time::Now() - pulled, 2.0) << "a second or two";
    // The 2 m reach is measured from the rope's start, not from the hero's origin, so the limit
    // here is wider.
    EXPECT_LT(glm::distance(P().GetTransform().Position(), anchor), 3.5f);
    EXPECT_FALSE(P().grapplingHook->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Motor().IsEnabled());
    EXPECT_FALSE(Buttons().grapple->GetComponent<game::ActivatibleButton>()->IsActive());
}

// Sets an anchor and calls PullHook directly, skipping aim and throw, so the measured time starts
// at the pull. A contact within the first half second does not release the hook; later contacts
// do, and so does coming within 2 m at any time.
TEST_F(TraversalTest, TheHookLetsGoWithinTwoMetresOrOnAContactHalfASecondAfterThePull) {
    struct Case {
        const char* what;
        Vector3 anchor;  // from the rope's start
        float wallAhead; // metres in front of the hero, 0 for none
        double earliest, latest;
        bool reached; // let go within 2 m of the anchor
    } cases[] = {
        {"already within reach", {0, 0.5f, 1.4f}, 0, 0, 0.05, true},
        {"pulled up to the anchor", {0, 6, 8}, 0, 0.4, 1.2, true},
        {"a wall at once: held until half a second", {0, 6, 8}, 0.9f, 0.5, 0.6, false},
        {"a wall later: let go at the contact", {0, 6, 8}, 6, 0.55, 0.8, false},
    };
    for (const Case& c : cases) {
        PlaceHero(street);
        E().RunFor(0.5);
        // 0.5 is half the wall's depth, so its near face stands 1.25 m from the hero's origin for
        // the value 0.9 and 6.35 m for 6.
        engine::GameObject* wall =
            c.wallAhead > 0 ? &Block(street + Vector3(0, 10, c.wallAhead + 0.35f + 0.5f), {14, 20, 1})
                            : nullptr;
        // Turned to face +z before the rope's start is read, since that point turns with him.
        P().GetTransform().SetRotation(engine::QuatIdentity());
        // The offset (0, 0.5, 1.4) is about 1.49 m long, already inside the 2 m reach, while (0,
        // 6, 8) is exactly 10 m.
        const Vector3 anchor = P().grapplingHook->GetTransform().Position() + c.anchor;
        P().grappleArchonPoint = anchor;
        P().PullHook();
        const double pulled = engine::Time::Now();
        EXPECT_TRUE(RunUntil([&] { return P().grappleArchonPoint == Vector3(0); }, 2)) << c.what;
        const double after = engine::Time::Now() - pulled;
        EXPECT_GE(after, c.earliest) << c.what;
        EXPECT_LE(after, c.latest) << c.what;
        const float left = glm::distance(P().grapplingHook->GetTransform().Position(), anchor);
        EXPECT_EQ(left <= 2.3f, c.reached) << c.what << ": " << left << " m left";
        // Removed at once, so the next case does not start with this wall still in the way.
        if (wall) engine::DestroyImmediate(wall);
        E().RunFor(2);
    }
}

TEST_F(TraversalTest, AJumpPressWhileSwingingLetsGoAndStopsTheHero) {
    Block(street + Vector3(0, 15, 20), {14, 30, 1});
    Look(0, -15);
    Tap(Key::F);
    Tap(Key::X);
    ASSERT_TRUE(RunUntil([&] { return P().grapplePrep == 0; }, 1.5));
    E().RunFor(0.2);
    // The hook must still hold at this point, or the zero expected after the press could come from
    // an arrival instead.
    ASSERT_NE(P().grappleArchonPoint, Vector3(0));
    Tap(Key::Space);
    EXPECT_EQ(P().grappleArchonPoint, Vector3(0));
    EXPECT_TRUE(Motor().IsEnabled());
    // Not exactly zero, because he starts falling as soon as he is let go.
    EXPECT_LT(glm::length(Motor().Velocity()), 1.0f);
}

// The advert service as the boot scene would have started it, with videos that fill.
class TraversalAdsTest : public TraversalTest {
protected:
    // The settings and the short video length are in place before the service is created and
    // initialised. The last wait matters because a video takes time to become available, and a
    // press before that would have none to show.
    void SetUp() override {
        TraversalTest::SetUp();
        ASSERT_TRUE(sdk::SdkSettings::Load(content::ContentFile("settings.json")));
        sdk::AdMediationSdk::Get().Control().videoLength = 1;
        engine::GameObject* source = E().GetAssets().LoadTemplate(content::AdServiceAddress);
        ASSERT_NE(source, nullptr);
        ads = engine::Instantiate(*source)->GetComponent<game::AdManager>();
        ASSERT_NE(ads, nullptr);
        ads->Init();
        ASSERT_TRUE(RunUntil([] { return sdk::AdMediationSdk::Get().IsRewardedVideoAvailable(); }, 30));
    }
    // Waits for the advert to open and then to close. The five frames after it let the reward
    // reach the counts and the buttons.
    void WatchTheAdvert() {
        ASSERT_TRUE(RunUntil([] { return sdk::AdScreen::Get().IsShowing(); }, 2));
        ASSERT_TRUE(RunUntil([] { return !sdk::AdScreen::Get().IsShowing(); }, 10));
        Frames(5);
    }
    // The advert icon and the count exclude each other, so this holds only when the icon is on and
    // the number is off.
    bool ShowsAdvertIcon(game::AbilityButtonUI& b) {
        return b.adsIcon->GetGameObject().ActiveSelf() && !b.useCount->GetGameObject().ActiveSelf();
    }
    game::AdManager* ads = nullptr;
};

// The count goes 1, still 1 after the throw at the sky, 0 after the one at the wall, and 5 after
// the video.
TEST_F(TraversalAdsTest, TheLastUseGoesThenAVideoBuysFiveAndTheSkyCostsNothing) {
    P().grappleUseCount = 1;
    // The count was written straight into the field, so the button has to be told to show it.
    P().ShowHookUses();
    // At the sky: the throw plays, finds nothing, costs nothing and ends at the hook's release.
    Look(0, -60);
    Tap(Key::F);
    Tap(Key::X);
    EXPECT_EQ(P().grappleArchonPoint, Vector3(0));
    ASSERT_TRUE(RunUntil([&] { return P().grapplePrep == 0; }, 1.5));
    EXPECT_EQ(P().grappleUseCount, 1);
    EXPECT_TRUE(Motor().IsEnabled());
    E().RunFor(0.5);

    Block(street + Vector3(0, 15, 20), {14, 30, 1});
    Look(0, -15);
    Tap(Key::F);
    Tap(Key::X);
    EXPECT_EQ(P().grappleUseCount, 0);
    EXPECT_TRUE(ShowsAdvertIcon(HookButton()));
    // The swing must be over, and the hero back on the ground after the wait below, before the
    // next press is judged.
    ASSERT_TRUE(RunUntil([&] { return P().grappleArchonPoint == Vector3(0); }, 4));
    E().RunFor(2);

    Tap(Key::F); // no uses: the press offers the video instead of aiming
    EXPECT_EQ(P().grapplePrep, 0);
    WatchTheAdvert();
    EXPECT_EQ(P().grappleUseCount, 5);
    EXPECT_FALSE(ShowsAdvertIcon(HookButton()));
    EXPECT_EQ(HookButton().useCount->GetText(), "5");
}

TEST_F(TraversalAdsTest, TheThrowableButtonOffersAVideoWhenNoneAreLeftAndThenShowsFive) {
    engine::GameObject* button = engine::GameObject::Find("AbilityButton");
    ASSERT_NE(button, nullptr);
    auto& uses = *button->GetComponent<game::AbilityButtonUI>();
    auto& thrower = *P().GetComponent<kits::ThrowManager>();
    // The rest depends on starting with none: that is what turns the button's tap into an offer of
    // a video.
    ASSERT_EQ(thrower.currentThrowableCount, 0);
    EXPECT_TRUE(ShowsAdvertIcon(uses));
    ASSERT_TRUE(TapUI("AbilityButton"));
    WatchTheAdvert();
    EXPECT_EQ(thrower.currentThrowableCount, 5);
    // The reward has to supply something to throw as well as the count, or the next tap would have
    // nothing to launch.
    EXPECT_TRUE(thrower.objectToThrow);
    EXPECT_EQ(uses.useCount->GetText(), "5");
    // With throwables the tap throws one, and the count follows.
    ASSERT_TRUE(TapUI("AbilityButton"));
    Frames(3);
    EXPECT_EQ(thrower.currentThrowableCount, 4);
    EXPECT_EQ(uses.useCount->GetText(), "4");
    EXPECT_FALSE(sdk::AdScreen::Get().IsShowing());
}

TEST_F(TraversalTest, TheButtonDisplays) {
    game::JumpButtonUI& jump = JumpButton();
    // The sprite is set on a change of state only: a second call leaves whatever is shown.
    engine::Sprite* marker = jump.flySprite.Get();
    // Plants the fly sprite while the button's state is still the jump one, so any assignment made
    // by the two calls below would replace it and be noticed.
    jump.icon->sprite = marker;
    jump.SwitchIcon(true);
    jump.SwitchIcon(true);
    EXPECT_EQ(jump.icon->sprite.Get(), marker) << "already the jump icon: nothing set";
    jump.SwitchIcon(false);
    EXPECT_EQ(jump.icon->sprite.Get(), jump.flySprite.Get());
    // The same check the other way round: the state is now fly, so the planted jump sprite has to
    // stay.
    jump.icon->sprite = jump.jumpSprite;
    jump.SwitchIcon(false);
    EXPECT_EQ(jump.icon->sprite.Get(), jump.jumpSprite.Get());

    game::AbilityButtonUI& hook = HookButton();
    struct Case {
        int count;
        bool icon;
        const char* text;
    } cases[] = {{0, true, nullptr}, {5, false, "5"}, {-1, true, nullptr}, {12, false, "12"}};
    for (const Case& c : cases) {
        // A count below one is treated as none, so -1 shows the advert icon just as 0 does, while
        // 5 and 12 show their digits.
        hook.UpdateDisplay(c.count);
        EXPECT_EQ(hook.adsIcon->GetGameObject().ActiveSelf(), c.icon) << c.count;
        EXPECT_EQ(hook.useCount->GetGameObject().ActiveSelf(), !c.icon) << c.count;
        if (c.text) {
            EXPECT_EQ(hook.useCount->GetText(), c.text);
        }
    }
    // Blocked for a while, then free again.
    hook.Deactive(1);
    Frames(1);
    EXPECT_TRUE(hook.cover->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hook.activateVisual->IsActive());
    // Runs a tenth of a second past the one-second block, so the cover and the active look must
    // both be gone.
    E().RunFor(1.1);
    EXPECT_FALSE(hook.cover->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hook.activateVisual->IsActive());
}

} // namespace
