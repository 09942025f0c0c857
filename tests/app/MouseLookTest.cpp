// Looking around from a desktop: the held mouse's relative motion and the gamepad's right stick
// turn the kit's camera through the hero's fighting input, as the window hands them over.
#include "app/platform/SdlInputMapping.h"
#include "engine/input/DesktopInputMapping.h"
#include "engine/input/InputSystem.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "tests/kits/character/CharacterFixture.h"
#include <SDL2/SDL.h>

using namespace engine;

namespace {

class MouseLookTest : public character_test::CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        E().SetScreenSize(1280, 720);
        hero = &Hero({0, 0, 0});
        camera = &FollowCamera(hero->GetTransform());
        kit = &hero->GetGameObject().AddComponent<kits::ShooterMeleeInput>();
        kit->tpCamera = camera;
        Frames(5);
    }
    void Motion(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        sdl.FeedSdlEvent(&e);
    }
    // The yaw turned over a frame's worth of input, in degrees.
    float Turn(int frames = 1) {
        const float before = camera->Yaw();
        Frames(frames);
        return std::remainder(camera->Yaw() - before, 360.0f);
    }

    app::SdlInputMapping sdl;
    kits::CharacterController* hero = nullptr;
    kits::ThirdPersonCamera* camera = nullptr;
    kits::ShooterMeleeInput* kit = nullptr;
};

} // namespace

TEST_F(MouseLookTest, TheHeldMouseTurnsTheCameraByItsMotionAlone) {
    ASSERT_TRUE(kit->MouseGrabbed()) << "the hero looks with the mouse from the start";
    sdl.SetMouseLocked(true);
    // The camera may take the look a frame after the hero reads it.
    Motion(40, 0);
    const float one = Turn(2);
    EXPECT_GT(one, 1.0f) << "moving right turns the view right";
    // Frame rate does not matter: the same motion over two frames turns as far.
    Motion(20, 0);
    float two = Turn();
    Motion(20, 0);
    two += Turn(2);
    EXPECT_NEAR(two, one, 1e-3f);
    EXPECT_NEAR(Turn(10), 0, 1e-4f) << "a still mouse turns nothing";
    const float pitch = camera->Pitch();
    Motion(0, 30); // SDL's y grows downwards
    Turn(2);
    EXPECT_NE(camera->Pitch(), pitch);
    EXPECT_EQ(InputSystem::Get().GetTouchscreen().TouchCount(), 0);
}

TEST_F(MouseLookTest, AFreedCursorPointsAndTurnsNothing) {
    // The cursor action frees the cursor: the game stops holding the mouse.
    kit->SetLockCameraInput(true);
    kit->LockCursor(true);
    kit->ShowCursor(true);
    EXPECT_FALSE(kit->MouseGrabbed());
    sdl.SetMouseLocked(false);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 300;
    e.motion.y = 200;
    sdl.FeedSdlEvent(&e);
    Frames(1);
    e.motion.x = 700;
    sdl.FeedSdlEvent(&e);
    EXPECT_NEAR(Turn(), 0, 1e-4f);
    // Back to looking.
    kit->SetLockCameraInput(false);
    kit->LockCursor(false);
    kit->ShowCursor(false);
    sdl.SetMouseLocked(true);
    Motion(40, 0);
    EXPECT_GT(Turn(2), 1.0f);
}

TEST_F(MouseLookTest, TheRightStickTurnsTheCameraWhileHeldAndTheLeftStickWalks) {
    engine::DesktopInputMapping& desk = sdl.Desktop();
    desk.PadConnected(0, true);
    desk.PadAxisMoved(0, GamepadAxis::RightX, 1);
    const float second = Turn(60);
    EXPECT_GT(second, 60.0f) << "a full stick turns briskly";
    EXPECT_LT(glm::length(Flat(hero->GetTransform().Position())), 0.05f) << "looking is no walking";
    desk.PadAxisMoved(0, GamepadAxis::RightX, 0);
    Frames(1);
    EXPECT_NEAR(Turn(10), 0, 1e-4f) << "a centred stick stops the turn";
    desk.PadAxisMoved(0, GamepadAxis::LeftY, 1);
    Seconds(1);
    EXPECT_GT(glm::length(Flat(hero->GetTransform().Position())), 2.0f);
}
